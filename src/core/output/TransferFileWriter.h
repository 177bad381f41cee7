#pragma once

#include "output/OutputChannels.h"
#include "output/TransferFileSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace vekora::output {

// Appends each record to the transfer file, opening and closing the file per record so
// that other programs can read it between records and nothing is lost at exit. Failures
// become error lines in the result window while "Show Transfer-to-File errors" is on.
class TransferFileWriter final : public TransferFileChannel {
public:
    TransferFileWriter(TransferFileSystem& files, ResultWindowChannel* resultWindow,
                       std::function<bool()> showErrors);

    // 1 when the record was appended; 0 when the file could not be opened, moved to its
    // end or written. A failed write is cut back so that no half record stays behind.
    int WriteRecordToFile(const std::string& fileName, std::string_view record);

    bool appendRecord(const std::string& fileName, const std::string& bytes) override {
        return WriteRecordToFile(fileName, bytes) == 1;
    }

private:
    void reportError(const std::string& fileName, FileFailure cause);

    TransferFileSystem& files_;
    ResultWindowChannel* resultWindow_;
    std::function<bool()> showErrors_;
};

// "Error     Transfer to File     <path>     <cause>\r\n" in the current language.
std::string TransferErrorLine(const std::string& fileName, FileFailure cause);

} // namespace vekora::output
