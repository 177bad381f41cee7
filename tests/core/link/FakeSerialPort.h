/*
 * Simulates a serial instrument for the link tests. One FakeDevice holds all shared state under a
 * single mutex: queued incoming chunks, the bytes written, open and live-port counts, and failure
 * switches. Each FakeSerialPort built by the factory locks that same mutex, waits on its condition
 * variable for data or an interrupt, and takes chunks from the front of the queue. The device must
 * already be owned by a shared_ptr before factory() is called, because it uses shared_from_this.
 */
#pragma once

#include "link/SerialPort.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vekora::link::testing {

// The far end of a fake serial line: tests push what the instrument sends (bytes,
// a chunk received during a break, an unplug) and read back what the program wrote.
// Ports made by factory() read from it; each push is delivered as one read.
class FakeDevice : public std::enable_shared_from_this<FakeDevice> {
public:
    // One queued delivery. breakSeen marks bytes received during a break, and lost marks the
    // unplug event, which carries no bytes.
    struct Chunk {
        std::string bytes;
        bool breakSeen = false;
        bool lost = false;
    };

    void send(const std::string& bytes) { push({bytes, false, false}); }
    void sendDuringBreak(const std::string& bytes) { push({bytes, true, false}); }
    // The adapter goes away: the open port reports a loss; opening fails until plugIn().
    void unplug() {
        std::lock_guard lock(mutex);
        present = false;
        // Queues a lost marker so that an open port's next read reports the loss.
        chunks.push_back({"", false, true});
        wake.notify_all();
    }
    // Drops everything still queued, including a lost marker, so a new port starts with no input.
    void plugIn() {
        std::lock_guard lock(mutex);
        present = true;
        chunks.clear();
    }

    PortFactory factory();

    std::size_t pendingChunks() {
        std::lock_guard lock(mutex);
        return chunks.size();
    }
    void setRefuseOpen(bool refuse) {
        std::lock_guard lock(mutex);
        refuseOpen = refuse;
    }
    void setWritesTimeOut(bool timeOut) {
        std::lock_guard lock(mutex);
        writesTimeOut = timeOut;
    }

    std::string written() {
        std::lock_guard lock(mutex);
        return writtenBytes;
    }
    int openCount() {
        std::lock_guard lock(mutex);
        return opens;
    }
    int openPorts() {
        std::lock_guard lock(mutex);
        return livePorts;
    }

    // Guards every field below and also each port's inCall_, interrupted_ and closed_ flags.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Chunk> chunks;
    std::string writtenBytes;
    bool present = true;
    bool refuseOpen = false;
    bool writesTimeOut = false;
    int opens = 0;
    SerialSettings lastSettings;
    // Raised by each successful open and lowered by each port's first close, so it counts ports
    // still open.
    int livePorts = 0;
    // Set when a port was closed while the reader was inside one of its calls.
    bool closedUnderReader = false;

private:
    void push(Chunk chunk) {
        std::lock_guard lock(mutex);
        chunks.push_back(std::move(chunk));
        wake.notify_all();
    }
};

class FakeSerialPort final : public SerialPort {
public:
    explicit FakeSerialPort(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}
    // Closing on destruction keeps livePorts right for ports that are simply dropped.
    ~FakeSerialPort() override { close(); }

    // wait_for releases the mutex while blocked, so a close from another thread can see inCall_
    // set. An interrupt wins over queued data and is reported once, since the flag is reset. The
    // predicate result decides between Readable and Timeout.
    WaitResult waitReadable(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(device_->mutex);
        inCall_ = true;
        const bool woke = device_->wake.wait_for(
            lock, timeout, [&] { return interrupted_ || !device_->chunks.empty(); });
        inCall_ = false;
        if (interrupted_) {
            interrupted_ = false;
            return WaitResult::Interrupted;
        }
        return woke ? WaitResult::Readable : WaitResult::Timeout;
    }

    ReadResult read(char* buffer, std::size_t capacity) override {
        std::lock_guard lock(device_->mutex);
        ReadResult result;
        // A closed port or an empty queue gives a default ReadResult.
        if (closed_ || device_->chunks.empty()) {
            return result;
        }
        FakeDevice::Chunk& chunk = device_->chunks.front();
        if (chunk.lost) {
            result.lost = true;
            return result; // stays queued: the port is gone for good
        }
        // A read smaller than the chunk leaves the rest queued. For example, capacity 4 against
        // "ABCDEF" returns "ABCD", and the next read returns "EF" with the same breakSeen flag.
        const std::size_t count = std::min(capacity, chunk.bytes.size());
        chunk.bytes.copy(buffer, count);
        result.count = count;
        result.breakSeen = chunk.breakSeen;
        chunk.bytes.erase(0, count);
        if (chunk.bytes.empty()) {
            device_->chunks.pop_front();
        }
        return result;
    }

    // The timeout argument is ignored; setWritesTimeOut makes every write fail at once.
    bool write(std::string_view bytes, std::chrono::milliseconds) override {
        std::lock_guard lock(device_->mutex);
        if (closed_ || device_->writesTimeOut) {
            return false;
        }
        device_->writtenBytes.append(bytes);
        return true;
    }

    void interrupt() override {
        std::lock_guard lock(device_->mutex);
        interrupted_ = true;
        device_->wake.notify_all();
    }

    // A second close changes nothing, so livePorts is lowered only once per port.
    bool close() override {
        std::lock_guard lock(device_->mutex);
        if (closed_) {
            return true;
        }
        if (inCall_) {
            device_->closedUnderReader = true;
        }
        closed_ = true;
        --device_->livePorts;
        return true;
    }

    std::string deviceName() const override { return "fake"; }

private:
    std::shared_ptr<FakeDevice> device_;
    bool inCall_ = false;
    bool interrupted_ = false;
    bool closed_ = false;
};

inline PortFactory FakeDevice::factory() {
    // The factory holds only a weak reference, so it never keeps the device alive and returns null
    // once the device is destroyed.
    std::weak_ptr<FakeDevice> self = shared_from_this();
    return [self](const SerialSettings& settings) -> std::unique_ptr<SerialPort> {
        auto device = self.lock();
        if (!device) {
            return nullptr;
        }
        std::lock_guard lock(device->mutex);
        // Every attempt is counted, and its settings recorded, even when the open is then refused.
        ++device->opens;
        device->lastSettings = settings;
        if (!device->present || device->refuseOpen) {
            return nullptr;
        }
        ++device->livePorts;
        return std::make_unique<FakeSerialPort>(device);
    };
}

} // namespace vekora::link::testing
