/*
 * Simulates the port by moving bytes through two stages: Deliver puts chunks in flight under their
 * arrival time, and Arrive shifts those that are due into the queue that reads take from. Nothing
 * moves by itself when the clock advances, so the methods that look at the queue call Arrive
 * first.
 */
#include "support/FakeDevice.h"

#include <algorithm>
#include <stdexcept>

namespace qk7 {

// The hang-up is tested first, so a lost line gives the EComPort error even on a closed port.
void FakeDevice::CheckUsable() const {
    if (hungUp)
        throw EComPort({PortFailureKind::LineLost, portName, "Input/output error"},
                       "Input/output error");
    if (!connected) throw std::logic_error("port used while closed");
}

void FakeDevice::Arrive() {
    // upper_bound includes chunks due exactly now: at time 20, those for 5 and 20 move and one for
    // 21 stays.
    const auto due = inFlight.upper_bound(clock.Now());
    for (auto chunk = inFlight.begin(); chunk != due; ++chunk)
        queue.insert(queue.end(), chunk->second.begin(), chunk->second.end());
    inFlight.erase(inFlight.begin(), due);
}

void FakeDevice::ClearBuffer() {
    CheckUsable();
    // Without this, bytes already due would survive the clearing; chunks still in flight do
    // survive it.
    Arrive();
    queue.clear();
    clears.push_back(clock.Now());
}

void FakeDevice::Write(std::span<const std::uint8_t> bytes) {
    CheckUsable();
    for (const std::uint8_t byte : bytes) {
        // Recorded before the script runs, so onWrite finds its own byte in the record.
        written.push_back({byte, clock.Now()});
        if (onWrite) onWrite(byte);
    }
}

int FakeDevice::InputCount() {
    CheckUsable();
    ++polls;
    Arrive();
    return static_cast<int>(queue.size());
}

void FakeDevice::WaitForInput(int milliseconds) {
    CheckUsable();
    Arrive();
    if (!queue.empty()) return;
    const std::int64_t until = clock.Now() + milliseconds;
    // At time 100 with a wait of 50 and a chunk due at 120, the sleep is 20, or 30 if pollTickMs
    // is 30.
    const std::int64_t next = inFlight.empty() ? until : std::min(until, inFlight.begin()->first);
    clock.Sleep(std::max(pollTickMs, static_cast<int>(next - clock.Now())));
}

void FakeDevice::Read(std::uint8_t* buffer, int count) {
    CheckUsable();
    Arrive();
    if (count < 0 || static_cast<std::size_t>(count) > queue.size())
        throw std::logic_error("read of more bytes than are waiting");
    std::copy_n(queue.begin(), count, buffer);
    queue.erase(queue.begin(), queue.begin() + count);
}

void FakeDevice::SetConnected(bool open) {
    // Repeating the present state returns early and is not counted. Closing skips CheckUsable, so
    // it works after a hang-up.
    if (open == connected) return;
    if (open && (refuseOpen || hungUp))
        throw EComPort({PortFailureKind::Busy, portName, "Device or resource busy"},
                       "Could not open the port");
    connected = open;
    if (open)
        ++opens;
    else
        ++closes;
}

void FakeDevice::Deliver(std::vector<std::uint8_t> bytes, int delayMs) {
    inFlight.emplace(clock.Now() + delayMs, std::move(bytes));
}

std::vector<std::uint8_t> FakeDevice::Waiting() {
    // No CheckUsable here, so a test can look at the queue after the port is closed.
    Arrive();
    return {queue.begin(), queue.end()};
}

std::vector<std::uint8_t> FakeDevice::WrittenBytes() const {
    std::vector<std::uint8_t> bytes;
    for (const WrittenByte& w : written)
        bytes.push_back(w.byte);
    return bytes;
}

} // namespace qk7
