#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "link/Protocol.h"
#include "model/Grid.h"
#include "model/ModeTable.h"

namespace qk7 {

// The two settings images exchanged with the unit.
using BlockImage = std::array<std::uint8_t, BlockImageSize>;
using SettingsImage = std::array<std::uint8_t, SettingsImageSize>;

// What a unit holds for this model: DecodeBlockImage gives the model back, with each
// name filled up with blanks to its field and an unnamed mode named by the marker.
BlockImage EncodeBlockImage(const ModeTable& modes, const DisplayTexts& displayTexts);
// Replaces all 16 modes and the 8 display texts from a block image.
void DecodeBlockImage(std::span<const std::uint8_t, BlockImageSize> bytes, ModeTable& modes,
                      DisplayTexts& displayTexts);

// What a unit holds for this model: its modes up to the first unnamed one, which
// DecodeSettingsImage with the image's count gives back.
SettingsImage EncodeSettingsImage(const ModeTable& modes, const DisplayTexts& displayTexts);
// Replaces the display texts and the first RecordCount(countByte) modes, and empties
// the modes after them.
void DecodeSettingsImage(const SettingsImage& image, std::uint8_t countByte, ModeTable& modes,
                         DisplayTexts& displayTexts);

// Record protocol: fills the image from the grid, its switches and the display texts, up
// to the first unnamed row; the records after it get an empty name (and are not sent).
// Keeps what it does not overwrite.
void BuildSettingsImage(const Grid& grid, const DisplayTexts& displayTexts, SettingsImage& image);

} // namespace qk7
