#pragma once

#include "output/TransferFileSystem.h"

namespace vekora::platform {

// The transfer file on Windows: opened without sharing while a record is written, so no
// other program writes into the middle of a record.
class TransferFileWin32 final : public output::TransferFileSystem {
public:
    std::unique_ptr<output::LockedFile> openExisting(const std::string& path,
                                                     output::FileFailure& failure) override;
    output::FileFailure probe(const std::string& path) override;
    bool create(const std::string& path, bool truncate) override;
};

} // namespace vekora::platform
