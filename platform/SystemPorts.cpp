/*
 * Asks Qt for the serial ports and turns each into a PortInfo, and collects what may explain why a
 * port failed. FactsOfPort scans the ports afresh through SystemPorts and finds its port by name,
 * so it must be given the name just as SystemPorts writes it. Outside Windows it can also search
 * /proc for the program that holds the device. What cannot be found out is left empty rather than
 * reported as an error.
 */
#include "platform/SystemPorts.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStringList>

#include "platform/QtText.h"
#include "text/PathText.h"

namespace qk7 {

namespace {

// The two numbers name an adapter only together, so one without the other counts as none.
std::optional<UsbIds> UsbIdsOf(const QSerialPortInfo& info) {
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return std::nullopt;
    return UsbIds{info.vendorIdentifier(), info.productIdentifier()};
}

// What the system knows of the device, one item a line, so a user with two adapters can
// tell them apart.
std::string PortDetails(const QSerialPortInfo& info) {
    // An item the system does not know gets no line, so a reader cannot tell from a line's
    // position what it is; the serial number and the USB ids carry a prefix for that.
    QStringList lines;
    const std::optional<UsbIds> usb = UsbIdsOf(info);
    if (usb && !AdapterChip(*usb).empty())
        lines << QString::fromUtf8(AdapterChip(*usb).data(),
                                   static_cast<qsizetype>(AdapterChip(*usb).size()));
    for (const QString& text : {info.description(), info.manufacturer()})
        if (!text.isEmpty()) lines << text;
    if (!info.serialNumber().isEmpty()) lines << QStringLiteral("S/N ") + info.serialNumber();
    if (usb) lines << QStringLiteral("USB ") + QString::fromStdString(UsbIdText(*usb));
    return FromQStringLossy(lines.join(QLatin1Char('\n')));
}

#ifndef Q_OS_WIN
// Tells only that the program file is there, not that brltty runs.
bool BrlttyInstalled() {
    return std::ranges::any_of(std::array{"/usr/bin/brltty", "/bin/brltty", "/usr/sbin/brltty"},
                               [](const char* path) { return QFileInfo::exists(path); });
}

// Linux tells who holds a device only through each process's open files; those of other
// users' processes are not readable, so root's daemons stay unnamed.
std::optional<PortHolder> HolderOf(const std::string& name) {
    // The links in /proc show the device's real path. A name that is itself a link to
    // "/dev/ttyUSB0" must therefore be resolved first, or it would match nothing.
    std::error_code error;
    const std::filesystem::path device = std::filesystem::canonical(PathFromText(name), error);
    if (error) return std::nullopt;
    // This program may have the device open itself and is not the holder looked for.
    const std::string self = std::to_string(QCoreApplication::applicationPid());
    // Processes come and go meanwhile: what cannot be read is passed over.
    namespace fs = std::filesystem;
    for (fs::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error)) {
        const std::string id = process->path().filename().string();
        // Processes are the entries whose names are all digits; "meminfo" or "self" are passed
        // over. This also means that stol below gets a number.
        if (id == self || id.find_first_not_of("0123456789") != std::string::npos) continue;
        // Separate from the outer error: a process whose files may not be read ends only the inner
        // loop, and the search goes on with the next one.
        std::error_code unreadable;
        for (fs::directory_iterator file(process->path() / "fd", unreadable);
             !unreadable && file != end; file.increment(unreadable)) {
            std::error_code gone;
            // If the link has gone, read_symlink gives an empty path, which never equals the
            // device.
            if (fs::read_symlink(file->path(), gone) != device) continue;
            QFile comm(QString::fromStdString((process->path() / "comm").string()));
            // The holder was found but can no longer be named, most likely because it has just
            // ended.
            if (!comm.open(QIODevice::ReadOnly)) return std::nullopt;
            return PortHolder{comm.readAll().trimmed().toStdString(), std::stol(id)};
        }
    }
    return std::nullopt;
}
#endif

} // namespace

PortFacts FactsOfPort(const std::string& name, [[maybe_unused]] PortFailureKind kind) {
    PortFacts facts;
    for (const PortInfo& port : SystemPorts())
        if (port.name == name) {
            facts.usb = port.usb;
            facts.serialNumber = port.serialNumber;
        }
#ifdef Q_OS_WIN
    facts.system = HostSystem::Windows;
#else
    facts.brlttyInstalled = BrlttyInstalled();
    // Only for a busy port, since the search may go through the open files of every readable
    // process.
    if (kind == PortFailureKind::Busy) facts.holder = HolderOf(name);
#endif
    return facts;
}

std::vector<PortInfo> SystemPorts() {
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        const QString name = info.portName();
#else
        const QString name = info.systemLocation();
#endif
        // The system's file name encoding, which PortIsThere decodes again to get the same path.
        ports.push_back({.name = QFile::encodeName(name).toStdString(),
                         .details = PortDetails(info),
                         .usb = UsbIdsOf(info),
                         .serialNumber = FromQStringLossy(info.serialNumber())});
    }
    return ports;
}

bool PortIsThere([[maybe_unused]] const std::string& name) {
#ifdef Q_OS_WIN
    return true;
#else
    return QFileInfo::exists(QFile::decodeName(name.c_str()));
#endif
}

bool IsPortDevice(const std::string& path) {
#ifdef Q_OS_WIN
    static const QRegularExpression comName(QStringLiteral(R"(^(\\\\\.\\)?COM[1-9][0-9]*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return comName.match(QString::fromStdString(path)).hasMatch();
#else
    // With an error code the call does not throw: a path that leads nowhere is simply no device.
    std::error_code error;
    return std::filesystem::is_character_file(PathFromText(path), error);
#endif
}

} // namespace qk7
