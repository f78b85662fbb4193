#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/ComPort.h"
#include "support/VirtualClock.h"

namespace qk7 {

// A serial port with a scripted device behind it, in the virtual time of a VirtualClock.
//
// The device's bytes are put on the line with Deliver: each call is one chunk that the
// port sees whole once the clock has reached its arrival time. Every byte the code under
// test writes is recorded with its time and then handed to onWrite, where a script decides
// what the device answers (FakeUnit plays a control unit; a fuzz target can answer with
// bytes of its input). Misuse by the code under test, such as reading more bytes than are
// waiting or using a closed port, throws std::logic_error so that the test fails loudly.
class FakeDevice : public ComPort {
public:
    explicit FakeDevice(VirtualClock& clock) : clock(clock) {}

    void ClearBuffer() override;
    using ComPort::Write;
    void Write(std::span<const std::uint8_t> bytes) override;
    int InputCount() override;
    // Advances the clock by the time, or less when a chunk arrives before; never by less
    // than pollTickMs.
    void WaitForInput(int milliseconds) override;
    void Read(std::uint8_t* buffer, int count) override;
    bool Connected() const override { return connected; }
    void SetConnected(bool open) override;
    void SetPortName(const std::string& name) { portName = name; }

    // Puts bytes on the line; they arrive as one chunk delayMs from now.
    void Deliver(std::vector<std::uint8_t> bytes, int delayMs = 0);
    // The adapter is pulled: every later operation but closing throws EComPort.
    void HangUp() { hungUp = true; }
    // Bytes that have arrived and not been read or cleared.
    std::vector<std::uint8_t> Waiting();

    // Called after each byte written, with that byte.
    std::function<void(std::uint8_t byte)> onWrite;
    // Opening throws EComPort, as for a missing port or one held by another program.
    bool refuseOpen = false;
    // A wait for input lasts at least this long, as under a coarse system timer.
    int pollTickMs = 0;

    struct WrittenByte {
        std::uint8_t byte;
        std::int64_t at; // virtual ms
    };
    std::vector<WrittenByte> written;
    std::vector<std::uint8_t> WrittenBytes() const;
    std::vector<std::int64_t> clears; // virtual time of each ClearBuffer
    int opens = 0;                    // openings of a closed port
    int closes = 0;                   // closings of an open port
    int polls = 0;                    // InputCount calls

private:
    void CheckUsable() const;
    void Arrive(); // moves the chunks whose time has come into the queue

    VirtualClock& clock;
    std::multimap<std::int64_t, std::vector<std::uint8_t>> inFlight; // same time: in order
    std::deque<std::uint8_t> queue;
    bool connected = false;
    bool hungUp = false;
    std::string portName = "COM1";
};

} // namespace qk7
