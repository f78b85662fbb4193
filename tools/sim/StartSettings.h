#pragma once

#include <string>

#include "link/UnitGeneration.h"

namespace qk7 {

// What a unit holds before anything is sent to it: standard values, those of the file
// or the tool's built-in set when the path is empty, as the tool sends them to a unit
// of the generation.
UnitSettings StartSettings(const UnitGeneration& generation, const std::string& settingsFile);

} // namespace qk7
