#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/ComPort.h"
#include "link/Seams.h"
#include "link/Transfers.h"

namespace qk7 {

// What passed over the line in one transfer, as text for support: a line per event with
// its time in ms from the start on the pause's clock, the bytes each way in hex and as
// text, the steps, the pauses, the waits that ran out, and how it ended. Kept in memory,
// so that writing it costs the line nothing; beyond maxBytes the lines are left out with
// a note, the end never.
class LineTrace {
public:
    static constexpr std::size_t MaxBytes = 256 * 1024;

    LineTrace(const Pause& clock, const std::string& title, std::size_t maxBytes = MaxBytes);

    void Step(const std::string& step);
    void TimedOut(const std::string& waitingFor);
    void Event(const std::string& what); // open, close, clear, a pause
    void Written(std::span<const std::uint8_t> bytes);
    void Received(std::span<const std::uint8_t> bytes);
    void End(const std::string& how);

    const std::string& Text() const { return text_; }

private:
    std::int64_t Elapsed() const;
    void Add(std::int64_t at, const std::string& what);
    // Bytes that went the given way ('W' or 'R'), joined to those before them where
    // they went the same way at the same time.
    void Passed(char direction, std::span<const std::uint8_t> bytes);
    void AddBytes();
    void Line(const std::string& line);

    const Pause& clock_;
    std::int64_t start_;
    std::size_t maxBytes_;
    std::string text_;
    int leftOut_ = 0;
    // Bytes of one direction in a row at one time are one event: a read of one byte at a
    // time would otherwise give a line per byte.
    char direction_ = 0;
    std::int64_t bytesAt_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// The port as it is, with everything that passes noted in the trace.
class TracedPort : public ComPort {
public:
    TracedPort(ComPort& port, LineTrace& trace) : port_(port), trace_(trace) {}

    void ClearBuffer() override;
    using ComPort::Write;
    void Write(std::span<const std::uint8_t> bytes) override;
    int InputCount() override { return port_.InputCount(); }
    void WaitForInput(int milliseconds) override { port_.WaitForInput(milliseconds); }
    void Read(std::uint8_t* buffer, int count) override;
    bool Connected() const override { return port_.Connected(); }
    void SetConnected(bool connected) override;

private:
    ComPort& port_;
    LineTrace& trace_;
};

// The pause as it is, each noted in the trace.
class TracedPause : public Pause {
public:
    TracedPause(Pause& pause, LineTrace& trace) : pause_(pause), trace_(trace) {}
    void Sleep(int milliseconds) override;
    std::int64_t Now() const override { return pause_.Now(); }

private:
    Pause& pause_;
    LineTrace& trace_;
};

// A port and a pause that note in one trace what passes; a transfer's context takes all
// three.
struct TracedLine {
    TracedLine(ComPort& linePort, Pause& linePause, const std::string& title)
        : trace(linePause, title), port(linePort, trace), pause(linePause, trace) {}
    TracedLine(const TracedLine&) = delete; // the port and pause point into it

    LineTrace trace;
    TracedPort port;
    TracedPause pause;
};

// Where the transfer has a trace, it is told.
void TraceStep(LineTrace* trace, const std::string& step);
void TraceTimeOut(LineTrace* trace, const std::string& waitingFor);

// How the transfer ended, in English words for the trace.
std::string EndingWords(const TransferOutcome& outcome);

} // namespace qk7
