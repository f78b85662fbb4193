#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

namespace qk7 {

// Thrown once the line has been hung up on purpose.
struct LineHungUp {};

// The unit's end of a pseudo-terminal, at the pace of 19200 baud 8N1: a byte takes
// 10 bits on the wire and counts as arrived only when its last bit would have.
class Line {
public:
    // Keeps the other end open and raw so nothing is echoed and the tool never meets
    // a hang-up before it opens the line; links it at linkPath unless that is empty.
    explicit Line(const std::string& linkPath);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Where the tool opens the line: the link, or else the pseudo-terminal itself.
    const std::string& Path() const;

    // The next byte the tool sent; nullopt after silenceMs without one (-1: wait forever).
    std::optional<std::uint8_t> Receive(int silenceMs);
    // Sends the bytes each in its own write, back to back or with a gap between them;
    // bytes the tool's full input queue cannot take are lost.
    void Send(std::span<const std::uint8_t> bytes, std::chrono::milliseconds gap);
    // The unit is busy this long after the last byte it took before it can answer.
    void Pause(std::chrono::milliseconds duration);

    // From now on counts the bytes in both directions and hangs up after `limit` of
    // them (negative: never), throwing LineHungUp.
    void CountTransfer(int limit);
    void StopCounting();

private:
    using Clock = std::chrono::steady_clock;

    bool WaitForInput(int silenceMs);
    Clock::time_point AnswerFrom() const;
    void CountByte();
    [[noreturn]] void HangUp();

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string linkPath_;

    std::deque<std::uint8_t> received_; // read from the pseudo-terminal, not yet taken
    Clock::time_point receivedAt_;      // when they were read
    Clock::time_point lastArrival_;     // when the last byte taken finished arriving
    Clock::time_point sendingFreeAt_;   // when the last byte sent has left the wire
    Clock::time_point readyAt_;         // when the unit's last pause ended

    int hangUpLimit_ = -1;
    int transferBytes_ = 0;
};

} // namespace qk7
