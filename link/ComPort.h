#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

// Every failure of the operating system behind a port operation.
class EComPort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
    virtual std::string PortName() const = 0;
    virtual void SetPortName(const std::string& name) = 0;
};
