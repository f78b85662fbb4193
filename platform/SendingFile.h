#pragma once

#include <optional>
#include <string>

#include "link/FileComparison.h"

namespace qk7 {

// A file as a sending of it would go: an entry of the history as its image, any other
// file as "Standardwerte F8" loads it. nullopt when it cannot be read.
std::optional<SendingSide> SendingOfFile(const std::string& path);

} // namespace qk7
