#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/Grid.h"
#include "model/ModeTable.h"

// The two settings images exchanged with the unit.

// Block protocol: blocks of one kind of field for all 16 modes.
constexpr int BlockImageSize = 454;
constexpr int BlockTimesOffset = 0; // 16 x (LeadTime, ShotTime), 16 bits LE each
constexpr int BlockTimesSize = 64;
constexpr int BlockSmallValuesOffset = 64; // 16 x (RunOnTime, Repetitions, ModeFlags)
constexpr int BlockSmallValuesSize = 48;
constexpr int BlockNamesOffset = 112; // 16 name fields of 18 bytes
constexpr int NameFieldSize = 18;
constexpr int BlockLabelsOffset = 400; // labels field of 18 bytes
constexpr int LabelsFieldSize = 18;
constexpr int BlockLineOneOffset = 418; // 3 display-line-1 fields of 12 bytes
constexpr int LineOneFieldSize = 12;
constexpr std::uint8_t UnusedNameMarker = 0xFF;

using BlockImage = std::array<std::uint8_t, BlockImageSize>;

// Record protocol: header, display texts, 16 mode records of 32 bytes.
constexpr int SettingsImageSize = 565;
constexpr int SettingsCountOffset = 1;
constexpr int SettingsMarkerOffset = 2;
constexpr std::uint8_t SettingsMarker = 0x21; // "!"
constexpr int SettingsLineOneOffset = 8;      // display line 1 texts, 3 x 10 bytes
constexpr int SettingsLabelsOffset = 38;      // labels, 5 x 3 bytes
constexpr int SettingsHeaderSize = 53;        // bytes before the first record
constexpr int ModeRecordSize = 32;
constexpr int ModeRecordNameSize = 15;
constexpr int ModeRecordUsedSize = 22; // name, times, small values, flags; then 10 reserved

using SettingsImage = std::array<std::uint8_t, SettingsImageSize>;

constexpr int ModeRecordOffset(int entry) {
    return SettingsHeaderSize + ModeRecordSize * entry;
}

// Replaces all 16 modes and the 8 display texts from a block image.
void DecodeBlockImage(std::span<const std::uint8_t, BlockImageSize> bytes, ModeTable& modes,
                      DisplayTexts& displayTexts);

// Replaces the display texts and the first count modes, and empties modes count+1 to 16;
// countByte is read as a signed byte (negative: none; above 16: 16).
void DecodeSettingsImage(const SettingsImage& image, std::uint8_t countByte, ModeTable& modes,
                         DisplayTexts& displayTexts);

// Pieces of the block protocol's sending.
std::array<std::uint8_t, BlockTimesSize> BuildTimesBlock(const ModeTable& modes);
std::array<std::uint8_t, BlockSmallValuesSize> BuildSmallValuesBlock(const ModeTable& modes);
// First 16 characters filled up with blanks, LF, CR; an empty name gives the 0xFF marker.
std::array<std::uint8_t, NameFieldSize> BuildNameField(const std::string& name);
std::array<std::uint8_t, LabelsFieldSize> BuildLabelsField(const DisplayTexts& displayTexts);
std::array<std::uint8_t, LineOneFieldSize> BuildLineOneField(const std::string& text);

// Record protocol: fills the image from the grid, its switches and the display texts, up
// to the first unnamed row; the records after it get an empty name (and are not sent).
// Keeps what it does not overwrite.
void BuildSettingsImage(const Grid& grid, const DisplayTexts& displayTexts, SettingsImage& image);
