#include "platform/SystemPorts.h"

#include <filesystem>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStringList>

#include "platform/QtText.h"
#include "text/PathText.h"

namespace qk7 {

namespace {

// What the system knows of the device, one item a line, so a user with two adapters can
// tell them apart.
std::string PortDetails(const QSerialPortInfo& info) {
    QStringList lines;
    for (const QString& text : {info.description(), info.manufacturer()})
        if (!text.isEmpty()) lines << text;
    if (!info.serialNumber().isEmpty()) lines << QStringLiteral("S/N ") + info.serialNumber();
    if (info.hasVendorIdentifier() && info.hasProductIdentifier())
        lines << QStringLiteral("USB %1:%2")
                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    return FromQStringLossy(lines.join(QLatin1Char('\n')));
}

} // namespace

std::vector<PortInfo> SystemPorts() {
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        const QString name = info.portName();
#else
        const QString name = info.systemLocation();
#endif
        ports.push_back({QFile::encodeName(name).toStdString(), PortDetails(info)});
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
    std::error_code error;
    return std::filesystem::is_character_file(PathFromText(path), error);
#endif
}

} // namespace qk7
