/*
 * Implements the ring as a fixed array of slots behind one mutex: put() fills the slot at the
 * write index, and the consumer copies it with peek() and frees it with release(). Each slot's
 * full flag, not the distance between the two indices, tells whether the ring is full or empty.
 * Every call that frees slots or cancels notifies slotFree_, the only condition put() waits on.
 */
#include "link/LineQueue.h"

#include <utility>

namespace vekora::link {

void LineQueue::reset() {
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        slot = Slot{};
    }
    writeIndex_ = 0;
    readIndex_ = 0;
    slotFree_.notify_all();
}

bool LineQueue::put(ReceivedLine line, const std::function<std::int64_t()>& clock) {
    std::unique_lock lock(mutex_);
    // Slots fill and empty in index order, so the slot at the write index is still full only when
    // the ring has wrapped onto an unreleased line.
    slotFree_.wait(lock, [&] { return cancelled_ || !slots_[writeIndex_].full; });
    if (cancelled_) {
        return false;
    }
    Slot& slot = slots_[writeIndex_];
    slot.full = true;
    slot.line = std::move(line);
    // The clock is read after the wait and under the lock, so the time marks when the line entered
    // the slot.
    if (clock) {
        slot.line.time = clock();
    }
    writeIndex_ = (writeIndex_ + 1) % kSlotCount;
    return true;
}

std::optional<ReceivedLine> LineQueue::peek() const {
    std::lock_guard lock(mutex_);
    const Slot& slot = slots_[readIndex_];
    if (!slot.full) {
        return std::nullopt;
    }
    return slot.line;
}

void LineQueue::release() {
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[readIndex_];
        if (!slot.full) {
            return;
        }
        // Assigning a fresh Slot clears the flag and also frees the line's text.
        slot = Slot{};
        readIndex_ = (readIndex_ + 1) % kSlotCount;
    }
    // Notifying after the lock is dropped lets a woken put() take the mutex at once.
    slotFree_.notify_all();
}

bool LineQueue::hasLine() const {
    std::lock_guard lock(mutex_);
    return slots_[readIndex_].full;
}

std::size_t LineQueue::size() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const Slot& slot : slots_) {
        count += slot.full ? 1 : 0;
    }
    return count;
}

void LineQueue::cancelWaits() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    slotFree_.notify_all();
}

void LineQueue::allowWaits() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

} // namespace vekora::link
