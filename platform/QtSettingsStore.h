#pragma once

#include <memory>

#include "settings/PersistedSettings.h"

class QSettings;
class QVariant;

namespace qk7 {

// The store on systems other than Windows (which has RegistrySettingsStore): the INI file
// Kelmirat.conf in $XDG_CONFIG_HOME (default ~/.config), section [General].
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

    std::unique_ptr<QSettings> settings_;
};

} // namespace qk7
