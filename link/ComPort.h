#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "link/Adapters.h"

namespace qk7 {

// Why a port operation failed, as far as the tool can tell the user what to do about it.
enum class PortFailureKind {
    NotPresent,   // no such port (unplugged, mistyped)
    NoPermission, // the user may not use it
    Busy,         // another program holds it
    LineLost,     // it went away or hung up while in use
    Other,
};

// A failure of the port: what kind, which port, and the system's own words for it.
struct PortFailure {
    PortFailureKind kind = PortFailureKind::Other;
    std::string port;
    std::string reason;
    PortFacts facts{}; // what the system tells of the port and itself, to say why
    bool operator==(const PortFailure&) const = default;
};

// Every failure of the operating system behind a port operation.
class EComPort : public std::runtime_error {
public:
    EComPort(PortFailure failure, const std::string& message)
        : std::runtime_error(message), failure_(std::move(failure)) {}
    const PortFailure& Failure() const { return failure_; }

private:
    PortFailure failure_;
};

// The serial port as the transfers use it: 19200 baud, 8N1, no flow control.
class ComPort {
public:
    virtual ~ComPort() = default;
    virtual void ClearBuffer() = 0; // discards the received bytes not yet read
    // Returns when the write has completed; the bytes go out in order.
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
    void Write(std::uint8_t byte) { Write(std::span(&byte, 1)); }
    virtual int InputCount() = 0; // received bytes waiting to be read
    // One poll step: returns as soon as input is waiting, at the latest after milliseconds.
    virtual void WaitForInput(int milliseconds) = 0;
    virtual void Read(std::uint8_t* buffer, int count) = 0; // never waits
    virtual bool Connected() const = 0;
    virtual void SetConnected(bool connected) = 0; // opens or closes; same state: nothing
};

} // namespace qk7
