#include "Line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qk7 {

namespace {

// 1 start bit, 8 data bits, 1 stop bit at 19200 baud.
constexpr std::chrono::nanoseconds ByteTime{10 * 1'000'000'000LL / 19200};

// Waking from a sleep can take a machine some 100 us, a fifth of a byte's time: the
// last stretch before a byte the tool waits for is spun instead, so it comes on time.
// Waits for input are not spun: a spinning process would hold off the kernel worker
// that carries its own bytes over the pseudo-terminal.
constexpr std::chrono::microseconds SpinSpan{300};

void SleepUntilExactly(std::chrono::steady_clock::time_point until) {
    std::this_thread::sleep_until(until - SpinSpan);
    while (std::chrono::steady_clock::now() < until) {
    }
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The master side and the path of its slave; the master is closed again on failure.
int OpenMaster(std::string& slavePath) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0) Fail("cannot open a pseudo-terminal");
    const char* path = nullptr;
    if (grantpt(master) != 0 || unlockpt(master) != 0 || !(path = ptsname(master))) {
        const int error = errno;
        close(master);
        errno = error;
        Fail("cannot open a pseudo-terminal");
    }
    slavePath = path;
    return master;
}

int OpenRawSlave(const std::string& path) {
    const int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) Fail("cannot open " + path);
    termios settings{};
    bool raw = tcgetattr(slave, &settings) == 0;
    if (raw) {
        cfmakeraw(&settings);
        raw = tcsetattr(slave, TCSANOW, &settings) == 0;
    }
    if (!raw) {
        const int error = errno;
        close(slave);
        errno = error;
        Fail("cannot make " + path + " raw");
    }
    return slave;
}

// A stale link from an earlier run is replaced; anything else at the path is kept.
void MakeLink(const std::string& target, const std::string& link) {
    namespace fs = std::filesystem;
    if (fs::is_symlink(fs::symlink_status(link))) fs::remove(link);
    fs::create_symlink(target, link);
}

} // namespace

Line::Line(const std::string& linkPath) {
    master_ = OpenMaster(slavePath_);
    // The destructor does not run for a constructor that throws.
    try {
        slave_ = OpenRawSlave(slavePath_);
        if (!linkPath.empty()) MakeLink(slavePath_, linkPath);
    } catch (...) {
        if (slave_ >= 0) close(slave_);
        close(master_);
        throw;
    }
    this->linkPath_ = linkPath;
}

Line::~Line() {
    if (!linkPath_.empty()) unlink(linkPath_.c_str());
    if (master_ >= 0) close(master_);
    close(slave_);
}

const std::string& Line::Path() const {
    return linkPath_.empty() ? slavePath_ : linkPath_;
}

std::optional<std::uint8_t> Line::Receive(int silenceMs) {
    if (received_.empty() && !WaitForInput(silenceMs)) return std::nullopt;
    lastArrival_ = std::max(receivedAt_, lastArrival_) + ByteTime;
    std::this_thread::sleep_until(lastArrival_);
    const std::uint8_t byte = received_.front();
    received_.pop_front();
    CountByte();
    return byte;
}

bool Line::WaitForInput(int silenceMs) {
    pollfd input{master_, POLLIN, 0};
    // Bytes that were already waiting queued up on the wire behind the last one; only
    // bytes waited for start it afresh. Waiting bytes found after a quiet spell (this
    // program came late to them) arrived no sooner than they are seen: an answer to them
    // must not be scheduled from the last byte of an earlier exchange.
    const int waiting = poll(&input, 1, 0);
    const int ready = waiting != 0 ? waiting : poll(&input, 1, silenceMs);
    if (ready < 0) Fail("cannot wait for the tool");
    if (ready == 0) return false;
    receivedAt_ = waiting > 0 ? std::max(lastArrival_, Clock::now()) : Clock::now();
    std::uint8_t buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count < 0 && errno != EAGAIN) Fail("cannot read from the line");
    received_.insert(received_.end(), buffer, buffer + std::max<ssize_t>(count, 0));
    return !received_.empty();
}

void Line::Pause(std::chrono::milliseconds duration) {
    readyAt_ = AnswerFrom() + duration;
    std::this_thread::sleep_until(readyAt_);
}

// An answer starts the moment its request has arrived (or the unit's pause ended), not
// when this program woke up after it. Only when the program fell behind by more than a
// byte does the answer start later, so the catching up never outruns the line.
Line::Clock::time_point Line::AnswerFrom() const {
    return std::max({lastArrival_, readyAt_, Clock::now() - ByteTime});
}

void Line::Send(std::span<const std::uint8_t> bytes, std::chrono::milliseconds gap) {
    // Scheduled from when the wire is free, not from each wake-up, so sleeping late
    // does not add up over a long answer.
    auto arrival = std::max(AnswerFrom(), sendingFreeAt_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        arrival += i == 0 ? ByteTime : ByteTime + gap;
        // Only the last byte's lateness adds to what the tool waits: the others are
        // scheduled from the wire, not from the wake-up.
        if (i + 1 == bytes.size())
            SleepUntilExactly(arrival);
        else
            std::this_thread::sleep_until(arrival);
        sendingFreeAt_ = arrival;
        if (write(master_, &byte, 1) < 0 && errno != EAGAIN) Fail("cannot write to the line");
        CountByte();
    }
}

void Line::CountTransfer(int limit) {
    hangUpLimit_ = limit;
    transferBytes_ = 0;
    if (limit == 0) HangUp();
}

void Line::StopCounting() {
    hangUpLimit_ = -1;
}

void Line::CountByte() {
    if (hangUpLimit_ >= 0 && ++transferBytes_ >= hangUpLimit_) HangUp();
}

void Line::HangUp() {
    // Closing the master is what the tool sees when a cable is pulled.
    close(master_);
    master_ = -1;
    throw LineHungUp{};
}

} // namespace qk7
