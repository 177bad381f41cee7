#pragma once

#include "link/ReceivedLine.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace vekora::link {

// The 64 slots between the reader thread (the only producer) and the main thread
// (the only consumer). Each slot has a full flag, the text and the reception time.
// When every slot is full, put() blocks until the main thread frees one; it holds no
// lock while it waits, and cancelWaits() ends every wait for shutdown.
class LineQueue {
public:
    static constexpr std::size_t kSlotCount = 64;

    // Both indices to 0, every slot empty.
    void reset();

    // Reader thread: stores the line in the slot at the write index, waiting while
    // that slot is full. When `clock` is given, the line's time is read from it once the
    // slot is free, so a line that waited is stamped when it was queued. Returns false
    // (line not stored) once cancelWaits() was called.
    bool put(ReceivedLine line, const std::function<std::int64_t()>& clock = {});

    // Main thread: a copy of the oldest line, or nothing when the slot at the read
    // index is empty. The slot stays full until release().
    std::optional<ReceivedLine> peek() const;
    // Main thread: empties the slot at the read index, advances it and wakes put().
    void release();
    // Main thread: whether the slot at the read index holds a line.
    bool hasLine() const;

    std::size_t size() const;

    // Ends the current and every later wait of put(); used at shutdown.
    void cancelWaits();
    // Allows put() to wait again (after a restart of the threads).
    void allowWaits();

private:
    struct Slot {
        bool full = false;
        ReceivedLine line;
    };

    mutable std::mutex mutex_;
    std::condition_variable slotFree_;
    std::array<Slot, kSlotCount> slots_{};
    std::size_t writeIndex_ = 0; // reader thread only
    std::size_t readIndex_ = 0;  // main thread only
    bool cancelled_ = false;
};

} // namespace vekora::link
