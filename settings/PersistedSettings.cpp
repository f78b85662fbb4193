#include "settings/PersistedSettings.h"

#include <algorithm>

namespace qk7 {

namespace {

const std::string LangFileName = "LangFile";
const std::string ComNrName = "ComNr";
const std::string ComNameName = "ComName";
const std::string RecentFilesName = "RecentFiles";
const std::string VerifyName = "VerifyAfterSending";
const std::string BackupName = "BackupBeforeSending";
const std::string ComSerialName = "ComSerial";
const std::string ComUsbIdName = "ComUsbId";

// A switch is on only when it says 1; anything else leaves it off.
bool ReadSwitch(SettingsStore& store, const std::string& name) {
    try {
        return store.ReadInt(name).value_or(0) == 1;
    } catch (...) {
        return false;
    }
}

// A missing text is empty; a text ends at its first zero.
std::string ReadText(SettingsStore& store, const std::string& name) {
    const std::string text = store.ReadString(name).value_or("");
    return text.substr(0, text.find('\0'));
}

// One text, a file per line: a path never holds a line break that the file dialog gives.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

const std::vector<PersistedValue>& PersistedValues() {
    static const std::vector<PersistedValue> values = {
        {LangFileName, PersistedValueKind::Path},    {ComNrName, PersistedValueKind::Number},
        {ComNameName, PersistedValueKind::PortName}, {RecentFilesName, PersistedValueKind::Paths},
        {VerifyName, PersistedValueKind::Number},    {BackupName, PersistedValueKind::Number},
        {ComSerialName, PersistedValueKind::Text},   {ComUsbIdName, PersistedValueKind::Text},
    };
    return values;
}

// LangFile and ComNr are read in one go: the first value that fails ends the reading, so a
// wrong LangFile also costs the ComNr, while a good LangFile survives a bad ComNr. ComName
// stands on its own.
PersistedSettings ReadPersistedSettings(SettingsStore& store) {
    PersistedSettings settings;
    try {
        settings.CurrentLanguageFile = ReadText(store, LangFileName);
        const std::optional<std::int32_t> comNr = store.ReadInt(ComNrName);
        if (comNr) settings.ComNr = *comNr;
    } catch (...) { // start-up must never fail on a bad stored value
        settings.ComNr = 0;
    }
    try {
        settings.ComName = ReadText(store, ComNameName);
    } catch (...) { // without the name, ComNr chooses the port
    }
    try {
        settings.recentFiles = SplitLines(ReadText(store, RecentFilesName));
    } catch (...) { // the list starts empty
    }
    settings.verifyAfterSending = ReadSwitch(store, VerifyName);
    settings.backupBeforeSending = ReadSwitch(store, BackupName);
    for (auto [name, value] : {std::pair{&ComSerialName, &settings.comSerialNumber},
                               std::pair{&ComUsbIdName, &settings.comUsbId}}) {
        try {
            *value = ReadText(store, *name);
        } catch (...) { // the port is then found by its name alone
        }
    }
    return settings;
}

void WritePersistedSettings(SettingsStore& store, const PersistedSettings& settings) {
    store.WriteString(LangFileName, settings.CurrentLanguageFile);
    store.WriteInt(ComNrName, settings.ComNr);
    store.WriteString(ComNameName, settings.ComName);
    store.WriteString(RecentFilesName, JoinLines(settings.recentFiles));
    store.WriteInt(VerifyName, settings.verifyAfterSending ? 1 : 0);
    store.WriteInt(BackupName, settings.backupBeforeSending ? 1 : 0);
    store.WriteString(ComSerialName, settings.comSerialNumber);
    store.WriteString(ComUsbIdName, settings.comUsbId);
}

} // namespace qk7
