/*
 * Sends one record to the enabled output channels. The order of the steps matters because only the
 * file sees the "\r\n" that is appended to the record.
 */
#include "output/DeliverRecord.h"

namespace vekora::output {

void DeliverRecord(std::string& record, const OutputOptions& switches,
                   const OutputChannels& channels) {
    if (switches.transferToWindow == 1 && channels.keystrokes &&
        !channels.keystrokes->foregroundIsOwnWindow()) {
        std::string typed = record;
        if (switches.addCarriageReturn == 1) {
            typed += "[Enter]";
        }
        channels.keystrokes->typeText(typed);
    }
    if (switches.displayInWindow == 1 && channels.resultWindow) {
        channels.resultWindow->appendText(record + "\r\n");
    }
    // With carriage return on, "12.5" is typed as "12.5[Enter]", while the window and the file get
    // "12.5\r\n". A switch value other than 1 counts as off.
    if (switches.addCarriageReturn == 1) {
        record += "\r\n";
    }
    if (switches.transferToFile == 1 && channels.transferFile) {
        channels.transferFile->appendRecord(switches.transferFileName, record);
    }
    if (switches.beep == 1 && channels.beep) {
        channels.beep->beep();
    }
}

} // namespace vekora::output
