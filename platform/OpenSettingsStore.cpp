#include "platform/OpenSettingsStore.h"

#ifdef _WIN32
#include "settings/RegistrySettingsStore.h"
#else
#include "platform/QtSettingsStore.h"
#endif

namespace qk7 {

std::unique_ptr<SettingsStore> OpenSettingsStore() {
#ifdef _WIN32
    return std::make_unique<RegistrySettingsStore>();
#else
    return std::make_unique<QtSettingsStore>();
#endif
}

std::string SettingsStorePlace() {
#ifdef _WIN32
    return "HKEY_CURRENT_USER\\Software\\Kelmirat";
#else
    return "Kelmirat.conf, [General]";
#endif
}

std::optional<std::string> SettingsStoreNotUsed() {
#ifdef _WIN32
    return std::nullopt;
#else
    return SettingsFileNotUsed();
#endif
}

} // namespace qk7
