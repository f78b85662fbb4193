#include "platform/QtSettingsStore.h"

#include <cstdint>

#include <QSettings>
#include <QStandardPaths>

namespace qk7 {

namespace {

std::unique_ptr<QSettings> OpenSettings() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(dir + QStringLiteral("/Kelmirat.conf"),
                                       QSettings::IniFormat);
}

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

QtSettingsStore::QtSettingsStore() : settings_(OpenSettings()) {}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::ReadString(const std::string& name) {
    if (!settings_->contains(Key(name))) return std::nullopt;
    const QVariant value = settings_->value(Key(name));
    if (value.typeId() != QMetaType::QString) ThrowWrongType(name);
    return value.toString().toLocal8Bit().toStdString();
}

std::optional<std::int32_t> QtSettingsStore::ReadInt(const std::string& name) {
    if (!settings_->contains(Key(name))) return std::nullopt;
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
    if (settings_->isWritable()) {
        settings_->setValue(Key(name), value);
        settings_->sync();
        // A FormatError stays from reading a corrupt file, which the write has replaced;
        // only an AccessError says the write itself failed.
        if (settings_->status() != QSettings::AccessError) return;
    }
    throw ESettingsStore("Konnte Daten f\xFCr '" + name + "' nicht setzen");
}

} // namespace qk7
