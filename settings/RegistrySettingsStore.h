#pragma once

#include <string>

#include "settings/PersistedSettings.h"

namespace qk7 {

// The Windows store: values of the key HKEY_CURRENT_USER\<keyPath>, "LangFile" and
// "ComName" REG_SZ, "ComNr" a REG_DWORD. Each call opens the key, creating it when missing,
// and closes it again; a key that cannot be opened reads as one without values.
class RegistrySettingsStore : public SettingsStore {
public:
    explicit RegistrySettingsStore(std::string keyPath = "Software\\Kelmirat");

    // REG_SZ or REG_EXPAND_SZ up to the first zero, not expanded; a value without data
    // of any type is the empty text.
    std::optional<std::string> ReadString(const std::string& name) override;
    // Only a REG_DWORD of 4 bytes, taken as signed.
    std::optional<std::int32_t> ReadInt(const std::string& name) override;
    void WriteString(const std::string& name, const std::string& value) override;
    void WriteInt(const std::string& name, std::int32_t value) override;

private:
    std::string keyPath_;
};

} // namespace qk7
