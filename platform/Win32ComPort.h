#pragma once

#include <string>

#include "platform/NamedPort.h"

namespace qk7 {

// The real serial port on Windows through plain Win32 calls: 19200 baud, 8N1, no flow
// control, DTR and RTS inactive, opened for exclusive use. Reads return at once with what
// the driver holds, so InputCount and Read see every byte that has arrived. Every failure
// throws EComPort.
class Win32ComPort : public NamedPort {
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

private:
    void OpenDevice() override;
    void CloseDevice() override;
    void Configure();
    [[noreturn]] void FailOpening(unsigned long error);
    [[noreturn]] void Fail(const char* what); // the line lost, with the system's reason
    [[noreturn]] void FailWithout(const char* what, const std::string& reason); // the line lost

    void* handle_ = nullptr;
};

} // namespace qk7
