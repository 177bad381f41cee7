#include "output/TransferFileWriter.h"

#include "app/StringTable.h"

namespace vekora::output {
namespace {
constexpr int kErrorText = 1400;          // "Error"
constexpr int kTransferToFileText = 1190; // "Transfer to File"
constexpr int kFileNotFoundText = 1410;
constexpr int kAccessDeniedText = 1411;
constexpr std::string_view kGap = "     ";
} // namespace

std::string TransferErrorLine(const std::string& fileName, FileFailure cause) {
    int causeId = kTransferToFileText;
    if (cause == FileFailure::NotFound) {
        causeId = kFileNotFoundText;
    } else if (cause == FileFailure::AccessDenied) {
        causeId = kAccessDeniedText;
    }
    std::string line = app::LoadLanguageString(kErrorText);
    line += kGap;
    line += app::LoadLanguageString(kTransferToFileText);
    line += kGap;
    line += fileName;
    line += kGap;
    line += app::LoadLanguageString(causeId);
    line += "\r\n";
    return line;
}

TransferFileWriter::TransferFileWriter(TransferFileSystem& files, ResultWindowChannel* resultWindow,
                                       std::function<bool()> showErrors)
    : files_(files), resultWindow_(resultWindow), showErrors_(std::move(showErrors)) {}

int TransferFileWriter::WriteRecordToFile(const std::string& fileName, std::string_view record) {
    FileFailure failure = FileFailure::None;
    const auto file = files_.openExisting(fileName, failure);
    if (!file) {
        reportError(fileName, failure == FileFailure::None ? FileFailure::Other : failure);
        return 0;
    }
    const auto end = file->seekToEnd();
    if (!end) {
        reportError(fileName, FileFailure::Other);
        return 0;
    }
    if (!file->writeAll(record)) {
        // Cut a partial record off again, so the next record does not follow half of this
        // one; the user learns from the error line that this record is missing.
        file->truncate(*end);
        reportError(fileName, FileFailure::Other);
        return 0;
    }
    return 1;
}

void TransferFileWriter::reportError(const std::string& fileName, FileFailure cause) {
    if (resultWindow_ && (!showErrors_ || showErrors_())) {
        resultWindow_->appendText(TransferErrorLine(fileName, cause));
    }
}

} // namespace vekora::output
