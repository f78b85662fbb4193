#include "platform/Win32ComPort.h"

#include <chrono>
#include <thread>

#include <windows.h>

#include <QCoreApplication>
#include <QString>

#include "platform/QtText.h"
#include "platform/SystemPorts.h"

namespace qk7 {

namespace {

// A write gives up after 100 ms per byte plus 1000 ms.
constexpr DWORD WriteTimeoutPerByteMs = 100;
constexpr DWORD WriteTimeoutMs = 1000;

// "COM10" and beyond open only by their device path; a path given whole stays as it is.
std::wstring DevicePath(const std::string& name) {
    std::string path = name.starts_with("\\\\.\\") ? name : "\\\\.\\" + name;
    const int size = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), size);
    wide.resize(static_cast<std::size_t>(size - 1));
    return wide;
}

// The system's own words for an error, in its language.
std::string SystemWords(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString words = length ? QString::fromWCharArray(text, static_cast<int>(length)).trimmed()
                                 : QStringLiteral("error %1").arg(error);
    LocalFree(text);
    return FromQStringLossy(words.endsWith(QLatin1Char('.')) ? words.chopped(1) : words);
}

PortFailureKind OpeningFailureKind(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return PortFailureKind::NotPresent;
    case ERROR_ACCESS_DENIED: // Windows opens a COM port for one program at a time
    case ERROR_SHARING_VIOLATION:
        return PortFailureKind::Busy;
    default:
        return PortFailureKind::Other;
    }
}

EComPort Failure(PortFailureKind kind, const std::string& port, const char* what, DWORD error) {
    const std::string words = SystemWords(error);
    return EComPort({kind, port, words, FactsOfPort(port, kind)},
                    std::string(what) + " " + port + ": " + words);
}

} // namespace

Win32ComPort::~Win32ComPort() {
    if (handle_) CloseDevice();
}

void Win32ComPort::ClearBuffer() {
    if (!PurgeComm(handle_, PURGE_RXCLEAR | PURGE_RXABORT)) Fail("Cannot clear the input of");
}

// A piece goes to the driver in one write, not byte by byte: the line then carries it
// without gaps. The write returns once the bytes are out or the timeout has passed.
void Win32ComPort::Write(std::span<const std::uint8_t> bytes) {
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        Fail("Cannot write to");
    if (written != bytes.size()) FailWithout("Cannot write to", "the write timed out");
}

int Win32ComPort::InputCount() {
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(handle_, &errors, &status)) Fail("Cannot read from");
    return static_cast<int>(status.cbInQue);
}

// Polled, not waited for with WaitCommEvent: Wine's does not end when bytes come. Every
// millisecond is a millisecond while the port is open (timeBeginPeriod), and the wait is
// bounded by time, not by a count of sleeps.
void Win32ComPort::WaitForInput(int milliseconds) {
    // The window repaints while a transfer waits, but takes no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (InputCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Win32ComPort::Read(std::uint8_t* buffer, int count) {
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, static_cast<DWORD>(count), &got, nullptr))
        Fail("Cannot read from");
    if (got != static_cast<DWORD>(count))
        FailWithout("Cannot read from", "the connection was lost");
}

bool Win32ComPort::Connected() const {
    return handle_ != nullptr;
}

void Win32ComPort::OpenDevice() {
    // No sharing: a second program (or a second open of ours) is refused.
    HANDLE handle = CreateFileW(DevicePath(portName_).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) FailOpening(GetLastError());
    handle_ = handle;
    Configure();
    // A 1-ms pause would otherwise last a tick of 15.6 ms.
    timeBeginPeriod(1);
}

void Win32ComPort::Configure() {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = CBR_19200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    // Reads return at once with what has arrived; writes are bounded.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.WriteTotalTimeoutMultiplier = WriteTimeoutPerByteMs;
    timeouts.WriteTotalTimeoutConstant = WriteTimeoutMs;
    // Wine's port on a pseudo-terminal has no modem lines and refuses DTR and RTS alone.
    const bool set = SetCommState(handle_, &dcb) || GetLastError() == ERROR_NOT_SUPPORTED;
    if (!set || !SetCommTimeouts(handle_, &timeouts) ||
        !PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR)) {
        const DWORD error = GetLastError();
        CloseHandle(handle_);
        handle_ = nullptr;
        throw Failure(PortFailureKind::Other, portName_, "Cannot open", error);
    }
}

void Win32ComPort::CloseDevice() {
    CloseHandle(handle_);
    handle_ = nullptr;
    timeEndPeriod(1);
}

void Win32ComPort::FailOpening(unsigned long error) {
    throw Failure(OpeningFailureKind(error), portName_, "Cannot open", error);
}

// Whatever failed (adapter pulled, driver gone), the handle is no use any more: close it,
// so the lamp goes out and the next command opens the port afresh.
void Win32ComPort::Fail(const char* what) {
    FailWithout(what, SystemWords(GetLastError()));
}

void Win32ComPort::FailWithout(const char* what, const std::string& reason) {
    if (Connected()) Close();
    throw EComPort({PortFailureKind::LineLost, portName_, reason,
                    FactsOfPort(portName_, PortFailureKind::LineLost)},
                   std::string(what) + " " + portName_ + ": " + reason);
}

} // namespace qk7
