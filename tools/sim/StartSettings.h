#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Options.h"

// What a unit holds before anything is sent to it, as the image of its protocol
// (block: the 454-byte block image; record: the 565-byte settings image), built
// from standard values: those of the file, or the tool's built-in set when the path
// is empty.
std::vector<std::uint8_t> StartSettings(Protocol protocol, const std::string& settingsFile);
