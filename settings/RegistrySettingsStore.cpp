#include "settings/RegistrySettingsStore.h"

#include <cstring>
#include <vector>

#include <windows.h>

namespace qk7 {

// The A functions: LangFile is a path, and a path in 8 bits is in the ANSI code page on
// Windows (fopen, Qt's encodeName), so the stored path names the same file, and the
// registry shows it rightly, on any system. On a Western system that code page is
// Windows-1252, the encoding of all the tool's texts.

namespace {

// The key under HKEY_CURRENT_USER, created when missing, open for as long as this lives.
class OpenKey {
public:
    OpenKey(const std::string& path, REGSAM access) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            access, nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY Handle() const { return key_; }

private:
    HKEY key_ = nullptr;
};

struct StoredValue {
    DWORD type = REG_NONE;
    std::vector<char> data;
};

// nullopt when the value, or the key, cannot be read.
std::optional<StoredValue> QueryValue(const std::string& keyPath, const std::string& name) {
    const OpenKey key(keyPath, KEY_QUERY_VALUE);
    if (!key.Handle()) return std::nullopt;
    StoredValue value;
    DWORD size = 0;
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &value.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(size);
    if (RegQueryValueExA(key.Handle(), name.c_str(), nullptr, &value.type,
                         reinterpret_cast<BYTE*>(value.data.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.data.resize(size);
    return value;
}

void SetValue(const std::string& keyPath, const std::string& name, DWORD type, const void* data,
              std::size_t size) {
    const OpenKey key(keyPath, KEY_SET_VALUE);
    if (!key.Handle() ||
        RegSetValueExA(key.Handle(), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                       static_cast<DWORD>(size)) != ERROR_SUCCESS)
        throw ESettingsStore("Konnte Daten f\xFCr '" + name + "' nicht setzen");
}

[[noreturn]] void ThrowWrongType(const std::string& name) {
    throw ESettingsStore("Falscher Datentyp f\xFCr '" + name + "'");
}

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::optional<std::string> RegistrySettingsStore::ReadString(const std::string& name) {
    const std::optional<StoredValue> value = QueryValue(keyPath_, name);
    if (!value) return std::nullopt;
    if (value->data.empty()) return std::string();
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) ThrowWrongType(name);
    // The stored text need not end in a zero.
    const std::string text(value->data.begin(), value->data.end());
    return text.substr(0, text.find('\0'));
}

std::optional<std::int32_t> RegistrySettingsStore::ReadInt(const std::string& name) {
    const std::optional<StoredValue> value = QueryValue(keyPath_, name);
    if (!value) return std::nullopt;
    DWORD number = 0;
    if (value->type != REG_DWORD || value->data.size() != sizeof number) ThrowWrongType(name);
    std::memcpy(&number, value->data.data(), sizeof number);
    return static_cast<std::int32_t>(number);
}

void RegistrySettingsStore::WriteString(const std::string& name, const std::string& value) {
    // With its terminating zero, as a REG_SZ should be stored.
    SetValue(keyPath_, name, REG_SZ, value.c_str(), value.size() + 1);
}

void RegistrySettingsStore::WriteInt(const std::string& name, std::int32_t value) {
    const DWORD number = static_cast<DWORD>(value);
    SetValue(keyPath_, name, REG_DWORD, &number, sizeof number);
}

} // namespace qk7
