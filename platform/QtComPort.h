#pragma once

#include <functional>
#include <string>

#include <QSerialPort>

#include "link/ComPort.h"

namespace qk7 {

// The real serial port on Linux, on Qt SerialPort: 19200 baud, 8N1, no flow control, DTR and
// RTS inactive, opened for exclusive use. Every failure throws EComPort.
class QtComPort : public ComPort {
public:
    QtComPort();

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
    void TakeInInput(int milliseconds);
    void Close();
    void LockDevice();
    void HoldModemLinesInactive();
    EComPort Failure(PortFailureKind kind, const char* what, const QString& reason) const;
    [[noreturn]] void FailOpening();
    [[noreturn]] void Fail(const char* what); // the line lost, with Qt's reason

    QSerialPort port_;
    std::string portName_ = "COM1";
};

} // namespace qk7
