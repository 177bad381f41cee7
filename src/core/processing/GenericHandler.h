#pragma once

#include "processing/GenericFormat.h"
#include "processing/HandlerOutcome.h"
#include "processing/ResponseHandler.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vekora::processing {

// The fields of one generic line. Pieces cut at a separator of the user's own are
// cleaned while they are cut (the clean-up may take the number after a lone sign);
// `cleaned` tells the record builder not to clean them a second time, which would turn
// the blank left of a "+" into nothing and shift the cells.
struct GenericFieldList {
    std::vector<std::string> fields;
    bool cleaned = false;
};

// Cleans one field: dash prefixes and trailing dashes go, blanks are trimmed, a leading
// '/' gets an apostrophe in front and a leading '+' or '=' becomes a blank. Returns
// whether anything is left.
bool NormaliseField(std::string& field);

// Cuts a line into fields. A single blank (or an empty separator) cuts at runs of
// blanks, keeping a sign written apart from its number with the number; any other
// separator cuts at each of its occurrences, and a piece with a leading sign keeps one
// sign with its number and splits off what follows the number (a unit).
GenericFieldList SplitGenericLine(std::string_view line, std::string_view inputSeparator);

// The mode-1 handler for one received line: the identification test, the split, the
// record of cleaned fields joined by the separator with macros before and after and the
// row return. The result is always 1; a line without its identification yields
// nothing at all, a line without fields an empty record. Deliver with
// `format.outputOptions`.
HandlerOutcome HandleGenericLine(std::string_view line, const GenericFormat& format,
                                 const MacroExpansion& expandMacro);

// The response handler of transmitter mode 1 over the engine. It reads the format at
// every line, delivers with the format's own switches, and the toolbar toggles act on
// those switches while it is selected. Macros see the local time at which the line is
// handled.
class GenericHandler final : public ResponseHandler {
public:
    explicit GenericHandler(GenericFormat& format) : format_(format) {}
    int handleLine(ProcessingEngine& engine, std::int64_t receptionTime) override;
    std::int32_t* outputFlag(OutputSwitch which) override;

private:
    GenericFormat& format_;
};

} // namespace vekora::processing
