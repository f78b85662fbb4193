#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qk7 {

// Every failure of the settings store.
class ESettingsStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store of the persisted values (Linux: an INI file; Windows: the registry).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // nullopt when missing; throws ESettingsStore when the value has another type.
    virtual std::optional<std::string> ReadString(const std::string& name) = 0;
    // nullopt when missing; throws ESettingsStore when the value is no 32-bit integer.
    virtual std::optional<std::int32_t> ReadInt(const std::string& name) = 0;
    // Throw ESettingsStore("Konnte Daten für '<name>' nicht setzen", followed where the
    // store knows them by ": <where>: <the system's reason>") on failure.
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteInt(const std::string& name, std::int32_t value) = 0;
};

struct PersistedSettings {
    std::string CurrentLanguageFile;
    std::int32_t ComNr = 0;
    std::string ComName;                  // the chosen port's name; empty when none was chosen
    std::vector<std::string> recentFiles; // newest first
    bool verifyAfterSending = false;      // read the unit back after each sending
    bool backupBeforeSending = false;     // read it into the history before each sending
    // The chosen port's adapter, where the system told: its serial number and USB ids
    // ("0403:6001"), by which it is found on another USB socket too.
    std::string comSerialNumber;
    std::string comUsbId;
};

// Never fails: what cannot be read leaves CurrentLanguageFile and ComName empty and ComNr 0.
PersistedSettings ReadPersistedSettings(SettingsStore& store);
// Writes LangFile, ComNr, ComName, RecentFiles, VerifyAfterSending, BackupBeforeSending,
// ComSerial, ComUsbId in this order and lets the store's error
// pass: a failure leaves the values after it unwritten.
void WritePersistedSettings(SettingsStore& store, const PersistedSettings& settings);

// What a stored value holds, for showing the values as stored (a support report).
enum class PersistedValueKind { Number, Text, Path, Paths, PortName }; // Paths: one a line
struct PersistedValue {
    std::string name;
    PersistedValueKind kind;
};
// The values WritePersistedSettings writes, in its order.
const std::vector<PersistedValue>& PersistedValues();

} // namespace qk7
