#pragma once

#include <string>

#include "model/Grid.h"
#include "model/ModeTable.h"

// Resets modes 1..16 and the display texts, then fills them from "K7Std.txt" in the
// working directory, or from the built-in set when that file cannot be opened.
// ModeFlags, FlagBits[2..7] and the spare entries 16..19 are left alone.
void LoadStandardValues(ModeTable& modes, DisplayTexts& displayTexts);

// The same from a file given by path (used by the above and by tests).
void LoadStandardValuesFrom(const std::string& path, ModeTable& modes, DisplayTexts& displayTexts);

// A decoded line read as a whole number: blanks, a sign, digits up to the first
// other character; 0 without digits. Wraps like a 32-bit int.
std::int32_t ReadInteger(const std::string& text);

// The display step of the standard-values command: headers, names, and the values
// and switches (from FlagBits) of named modes; rows of unnamed modes keep their values.
void ShowStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid);
