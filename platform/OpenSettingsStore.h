#pragma once

#include <memory>

#include "settings/PersistedSettings.h"

namespace qk7 {

// The store of the persisted settings on this system, the same for the window and qk7ctl:
// the registry on Windows, the INI file Kelmirat.conf elsewhere.
std::unique_ptr<SettingsStore> OpenSettingsStore();

} // namespace qk7
