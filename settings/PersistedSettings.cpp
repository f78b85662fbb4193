#include "settings/PersistedSettings.h"

namespace {

const std::string LangFileName = "LangFile";
const std::string ComNrName = "ComNr";

} // namespace

// Read in one go: the first value that fails ends the reading, so a wrong LangFile
// also costs the ComNr, while a good LangFile survives a bad ComNr.
PersistedSettings ReadPersistedSettings(SettingsStore& store) {
    PersistedSettings settings;
    try {
        const std::string langFile = store.ReadString(LangFileName).value_or("");
        settings.CurrentLanguageFile = langFile.substr(0, langFile.find('\0'));
        const std::optional<std::int32_t> comNr = store.ReadInt(ComNrName);
        if (comNr) settings.ComNr = *comNr;
    } catch (...) { // start-up must never fail on a bad stored value
        settings.ComNr = 0;
    }
    return settings;
}

void WritePersistedSettings(SettingsStore& store, const PersistedSettings& settings) {
    store.WriteString(LangFileName, settings.CurrentLanguageFile);
    store.WriteInt(ComNrName, settings.ComNr);
}
