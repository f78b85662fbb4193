#pragma once

#include <string>

#include "i18n/TextTable.h"

// The reader's limit for a physical line of a language file: 798 characters; the rest
// of a longer line is lost.
constexpr int LanguageLineLimit = 799;

// Fills the text table from the language file at path (one logical line per slot,
// at most 50) and sets currentLanguageFile to path; when the file cannot be opened,
// loads the built-in texts and empties currentLanguageFile.
void LoadLanguageFile(const std::string& path, TextTable& texts, std::string& currentLanguageFile);
