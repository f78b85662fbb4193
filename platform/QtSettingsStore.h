#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "settings/PersistedSettings.h"

class QSettings;
class QVariant;

namespace qk7 {

// The store on systems other than Windows (which has RegistrySettingsStore): the INI file
// Kelmirat.conf in $XDG_CONFIG_HOME (default ~/.config), section [General]. When that path
// is there but no regular file (a FIFO, a device, a link to one), it is neither read nor
// written: every value reads as missing, and every write fails.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    ~QtSettingsStore() override;

    std::optional<std::string> ReadString(const std::string& name) override;
    std::optional<std::int32_t> ReadInt(const std::string& name) override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteInt(const std::string& name, std::int32_t value) override;

private:
    void Write(const std::string& name, const QVariant& value);

    QString path_;
    std::unique_ptr<QSettings> settings_; // null while the path is no regular file
};

// "<path>: not a regular file" when the settings file is there but no regular file, and so
// not used; nullopt otherwise. In Windows-1252, as the store's errors are.
std::optional<std::string> SettingsFileNotUsed();

} // namespace qk7
