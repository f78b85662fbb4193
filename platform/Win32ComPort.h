#pragma once

#include <functional>
#include <string>

#include "link/ComPort.h"

namespace qk7 {

// The real serial port on Windows through plain Win32 calls: 19200 baud, 8N1, no flow
// control, DTR and RTS inactive, opened for exclusive use. Reads return at once with what
// the driver holds, so InputCount and Read see every byte that has arrived. Every failure
// throws EComPort.
class Win32ComPort : public ComPort {
public:
    Win32ComPort() = default;
    ~Win32ComPort() override;
    Win32ComPort(const Win32ComPort&) = delete;
    Win32ComPort& operator=(const Win32ComPort&) = delete;

    void ClearBuffer() override;
    using ComPort::Write;
    void Write(std::span<const std::uint8_t> bytes) override;
    int InputCount() override;
    void WaitForInput(int milliseconds) override;
    void Read(std::uint8_t* buffer, int count) override;
    bool Connected() const override;
    void SetConnected(bool connected) override;
    std::string PortName() const;
    // On an open port: closes it and opens the new one.
    void SetPortName(const std::string& name);

    // Called whenever the port really opens (true) or closes (false).
    std::function<void(bool)> onConnectedChanged;

private:
    void Open();
    void Configure();
    void Close();
    [[noreturn]] void FailOpening(unsigned long error);
    [[noreturn]] void Fail(const char* what); // the line lost, with the system's reason

    void* handle_ = nullptr;
    std::string portName_ = "COM1";
};

} // namespace qk7
