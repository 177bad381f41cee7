/*
 * Appends one record per call to the transfer file and turns each failure into an error line.
 * WriteRecordToFile opens the existing file under an exclusive lock, moves to its end and writes.
 * A failed write cuts the file back to its old length. The lock is released when the file object
 * leaves scope on return. reportError builds the line with TransferErrorLine and writes it only
 * while a result window is set and error display is on.
 */
#include "output/TransferFileWriter.h"

#include "app/StringIds.h"
#include "app/StringTable.h"

namespace vekora::output {
namespace {
// Five blanks separate the four parts of the error line.
constexpr std::string_view kGap = "     ";
} // namespace

std::string TransferErrorLine(const std::string& fileName, FileFailure cause) {
    // Causes other than NotFound and AccessDenied repeat the "Transfer to File" text in the cause
    // position.
    int causeId = app::ids::kTransferToFile;
    if (cause == FileFailure::NotFound) {
        causeId = app::ids::kFileNotFound;
    } else if (cause == FileFailure::AccessDenied) {
        causeId = app::ids::kAccessDenied;
    }
    std::string line = app::LoadLanguageString(app::ids::kError);
    line += kGap;
    line += app::LoadLanguageString(app::ids::kTransferToFile);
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
        // A failed open that set no cause is reported as Other, so the line still names a cause.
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
    // No result window means no line; a missing showErrors callback counts as switched on.
    if (resultWindow_ && (!showErrors_ || showErrors_())) {
        resultWindow_->appendText(TransferErrorLine(fileName, cause));
    }
}

} // namespace vekora::output
