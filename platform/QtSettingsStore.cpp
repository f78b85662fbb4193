#include "platform/QtSettingsStore.h"

#include <cstdint>
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "platform/QtText.h"

namespace qk7 {

namespace {

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kelmirat.conf");
}

// A FIFO would never end the reading; a device, or a link to one, must not be replaced by a
// file.
bool IsUsable(const QString& path) {
    std::error_code error;
    const std::filesystem::file_type type =
        std::filesystem::status(QFile::encodeName(path).toStdString(), error).type();
    return type == std::filesystem::file_type::not_found ||
           type == std::filesystem::file_type::regular;
}

// QSettings tells only that writing failed: the system's reason comes from taking its
// steps again, the folder and a new file beside the old one.
QString WriteFailureReason(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(path).path()).toStdString(),
                                        error);
    if (error) return QString::fromLocal8Bit(error.message());
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
    return QStringLiteral("the file could not be written whole");
}

// "<path>: <reason>", in the text table's encoding as the messages are.
std::string FileProblem(const QString& path, const QString& reason) {
    return FromQStringLossy(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
}

const char NotARegularFile[] = "not a regular file";

QString Key(const std::string& name) {
    return QString::fromStdString(name);
}

[[noreturn]] void ThrowWrongType(const std::string& name) {
    throw ESettingsStore("Falscher Datentyp f\xFCr '" + name + "'");
}

// An INI file keeps no types: the text must be a whole number of 32 bits. The unsigned
// range is taken as the bit pattern, as the registry would hold it: 4294967295 is -1.
std::optional<std::int32_t> ParseInt32(const QString& text) {
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    if (!ok || number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
}

} // namespace

QtSettingsStore::QtSettingsStore() : path_(SettingsPath()) {
    if (IsUsable(path_)) settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::ReadString(const std::string& name) {
    if (!settings_ || !settings_->contains(Key(name))) return std::nullopt;
    const QVariant value = settings_->value(Key(name));
    if (value.typeId() != QMetaType::QString) ThrowWrongType(name);
    return value.toString().toLocal8Bit().toStdString();
}

std::optional<std::int32_t> QtSettingsStore::ReadInt(const std::string& name) {
    if (!settings_ || !settings_->contains(Key(name))) return std::nullopt;
    const QVariant value = settings_->value(Key(name));
    // A number this store wrote and still holds in memory, or one read as text.
    if (value.typeId() == QMetaType::Int) return value.toInt();
    if (value.typeId() == QMetaType::QString)
        if (const auto number = ParseInt32(value.toString())) return number;
    ThrowWrongType(name);
}

void QtSettingsStore::WriteString(const std::string& name, const std::string& value) {
    Write(name, QString::fromLocal8Bit(value));
}

void QtSettingsStore::WriteInt(const std::string& name, std::int32_t value) {
    Write(name, static_cast<int>(value));
}

void QtSettingsStore::Write(const std::string& name, const QVariant& value) {
    const std::string failed = "Konnte Daten f\xFCr '" + name + "' nicht setzen: ";
    if (!settings_) throw ESettingsStore(failed + FileProblem(path_, NotARegularFile));
    if (settings_->isWritable()) {
        settings_->setValue(Key(name), value);
        settings_->sync();
        // A FormatError stays from reading a corrupt file, which the write has replaced;
        // only an AccessError says the write itself failed.
        if (settings_->status() != QSettings::AccessError) return;
    }
    throw ESettingsStore(failed + FileProblem(path_, WriteFailureReason(path_)));
}

std::optional<std::string> SettingsFileNotUsed() {
    const QString path = SettingsPath();
    if (IsUsable(path)) return std::nullopt;
    return FileProblem(path, NotARegularFile);
}

} // namespace qk7
