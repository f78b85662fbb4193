#pragma once

#include <memory>
#include <optional>
#include <string>

#include "settings/PersistedSettings.h"

namespace qk7 {

// The store of the persisted settings on this system, the same for the window and qk7ctl:
// the registry on Windows, the INI file Kelmirat.conf elsewhere.
std::unique_ptr<SettingsStore> OpenSettingsStore();

// Where that store keeps the values, in words: the registry key or the file and section.
std::string SettingsStorePlace();

// Why that store is there but not used (Kelmirat.conf is no regular file), in
// Windows-1252; nullopt when it is used.
std::optional<std::string> SettingsStoreNotUsed();

} // namespace qk7
