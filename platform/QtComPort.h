#pragma once

#include <string>

#include <QSerialPort>

#include "platform/NamedPort.h"

namespace qk7 {

// The real serial port on Linux, on Qt SerialPort: 19200 baud, 8N1, no flow control, DTR and
// RTS inactive, opened for exclusive use. Every failure throws EComPort.
class QtComPort : public NamedPort {
public:
    QtComPort();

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
    void TakeInInput(int milliseconds);
    void LockDevice();
    void HoldModemLinesInactive();
    EComPort Failure(PortFailureKind kind, const char* what, const QString& reason) const;
    [[noreturn]] void FailOpening();
    [[noreturn]] void Fail(const char* what); // the line lost, with Qt's reason

    QSerialPort port_;
};

} // namespace qk7
