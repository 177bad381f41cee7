#pragma once

#include "output/OutputChannels.h"

#include <string>

namespace vekora::output {

// Hands one finished record to the channels, in this fixed order: typing into the
// foreground window (not when that window is the program's own; the typed copy ends
// with "[Enter]" when a carriage return is asked for), the result window (record and a
// line break, always), "\r\n" appended to the record itself, the transfer file, the
// beep. Each step runs only when its switch is 1 and its channel is present. The
// caller sees the record with the appended "\r\n".
void DeliverRecord(std::string& record, const OutputOptions& switches,
                   const OutputChannels& channels);

} // namespace vekora::output
