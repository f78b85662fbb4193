#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "text/TextSlot.h"

namespace qk7 {

// The texts by slot, Windows-1252 bytes.
using TextTable = std::array<std::string, TextCount>;

// Every slot <- its built-in German text.
void LoadBuiltInTexts(TextTable& texts);
// The slots from first on <- their built-in German texts, for a language file that ends
// before them.
void LoadBuiltInTextsFrom(int first, TextTable& texts);

// The text with %1, %2, ... replaced by the given words in order.
std::string FillIn(const std::string& text, std::initializer_list<std::string> words);

// "," or ".", as the language writes a decimal number.
char DecimalSign(const TextTable& texts);

} // namespace qk7
