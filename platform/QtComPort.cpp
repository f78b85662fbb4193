#include "platform/QtComPort.h"

#include <cerrno>
#include <cstring>

#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/QtText.h"
#include "platform/SystemPorts.h"

namespace qk7 {

namespace {

// A write gives up after 100 ms per byte plus 1000 ms.
int WriteTimeoutMs(std::size_t bytes) {
    return static_cast<int>(100 * bytes + 1000);
}

// Qt reports a port that another program holds and one the user may not use alike; the
// device's rights tell them apart.
PortFailureKind RefusedOpening(const std::string& path) {
    return access(path.c_str(), R_OK | W_OK) == 0 ? PortFailureKind::Busy
                                                  : PortFailureKind::NoPermission;
}

} // namespace

QtComPort::QtComPort() {
    port_.setBaudRate(QSerialPort::Baud19200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
}

// Each operation clears errno before it calls Qt: Fail tells a hung-up line (end of
// file, no errno) from the rest by it, and an earlier call may have left one behind.
void QtComPort::ClearBuffer() {
    errno = 0;
    if (!port_.clear(QSerialPort::Input)) Fail("Cannot clear the input of");
}

// A piece goes to the driver in one write, not byte by byte: the line then carries it
// without gaps.
void QtComPort::Write(std::span<const std::uint8_t> bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        Fail("Cannot write to");
    // On Unix flush() hands the bytes to the driver at once, saving a poll; what it could
    // not hand over (on Windows all of it) is waited for. The wait reports failure once
    // Qt has handed everything over.
    port_.flush();
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(WriteTimeoutMs(bytes.size()))) Fail("Cannot write to");
}

int QtComPort::InputCount() {
    TakeInInput(0);
    return static_cast<int>(port_.bytesAvailable());
}

void QtComPort::WaitForInput(int milliseconds) {
    // The window repaints while a transfer waits, but takes no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (port_.bytesAvailable() == 0) TakeInInput(milliseconds);
}

// Qt's buffer only takes in what the driver holds when asked to wait; the wait ends as
// soon as bytes come. One that finds nothing leaves a sticky TimeoutError behind.
void QtComPort::TakeInInput(int milliseconds) {
    // A wait on a closed port only times out.
    if (!port_.isOpen())
        throw Failure(PortFailureKind::LineLost, "Cannot read from", "the port is not open");
    errno = 0;
    if (!port_.waitForReadyRead(milliseconds)) {
        if (port_.error() == QSerialPort::TimeoutError)
            port_.clearError();
        else if (port_.error() != QSerialPort::NoError)
            Fail("Cannot read from");
    }
}

void QtComPort::Read(std::uint8_t* buffer, int count) {
    errno = 0;
    if (port_.read(reinterpret_cast<char*>(buffer), count) != count) Fail("Cannot read from");
}

bool QtComPort::Connected() const {
    return port_.isOpen();
}

void QtComPort::OpenDevice() {
    // Port names are the system's own names and paths, in its encoding.
    port_.setPortName(QFile::decodeName(portName_.c_str()));
    // Exclusive use: Qt takes a lock file and sets TIOCEXCL.
    if (!port_.open(QIODevice::ReadWrite)) FailOpening();
    LockDevice();
    HoldModemLinesInactive();
}

void QtComPort::CloseDevice() {
    port_.close();
}

// Qt's lock file goes by the name, and TIOCEXCL does not stop root: a second name for the
// same device (a link) would get through both. A lock on the open device itself holds.
void QtComPort::LockDevice() {
    if (flock(static_cast<int>(port_.handle()), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return;
    const EComPort failure =
        Failure(PortFailureKind::Busy, "Cannot open", QString::fromLocal8Bit(std::strerror(errno)));
    port_.close();
    throw failure;
}

void QtComPort::HoldModemLinesInactive() {
    const bool held = port_.setDataTerminalReady(false) && port_.setRequestToSend(false);
    // A pseudo-terminal has no modem lines and refuses the ioctl; that alone is fine.
    if (!held && port_.error() != QSerialPort::UnsupportedOperationError) {
        const EComPort failure =
            Failure(PortFailureKind::Other, "Cannot open", port_.errorString());
        port_.close();
        throw failure;
    }
    port_.clearError();
}

EComPort QtComPort::Failure(PortFailureKind kind, const char* what, const QString& reason) const {
    const std::string words = FromQStringLossy(reason);
    return EComPort({kind, portName_, words, FactsOfPort(portName_, kind)},
                    std::string(what) + " " + portName_ + ": " + words);
}

void QtComPort::FailOpening() {
    PortFailureKind kind = PortFailureKind::Other;
    if (port_.error() == QSerialPort::DeviceNotFoundError)
        kind = PortFailureKind::NotPresent;
    else if (port_.error() == QSerialPort::PermissionError)
        kind = RefusedOpening(portName_);
    throw Failure(kind, "Cannot open", port_.errorString());
}

void QtComPort::Fail(const char* what) {
    // A hung-up line reads as end of file, which leaves no errno for Qt to name.
    const bool hungUp = errno == 0 && port_.error() == QSerialPort::ReadError;
    const EComPort failure =
        Failure(PortFailureKind::LineLost, what,
                hungUp ? QStringLiteral("the connection was lost") : port_.errorString());
    // Whatever failed (adapter pulled, line hung up), the handle is no use any more: close
    // it, so the lamp goes out and the next command opens the port afresh.
    if (port_.isOpen()) Close();
    throw failure;
}

} // namespace qk7
