#pragma once

#include "output/TransferFileSystem.h"

namespace vekora::platform {

// The transfer file on Linux. Names arrive in code page 1252 and are opened as UTF-8.
// While a record is written the file holds an exclusive flock taken without waiting;
// another writer holding one makes the open fail with "access denied". flock is
// advisory: readers (and writers that take no lock) are not kept out.
class TransferFilePosix final : public output::TransferFileSystem {
public:
    std::unique_ptr<output::LockedFile> openExisting(const std::string& path,
                                                     output::FileFailure& failure) override;
    output::FileFailure probe(const std::string& path) override;
    bool create(const std::string& path, bool truncate) override;
};

} // namespace vekora::platform
