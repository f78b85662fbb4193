#pragma once

#include <string>

#include "i18n/TextTable.h"

// Fills the text table from the language file at path (one logical line per slot,
// at most 50) and sets currentLanguageFile to path; when the file cannot be opened,
// loads the built-in texts and empties currentLanguageFile.
void LoadLanguageFile(const std::string& path, TextTable& texts, std::string& currentLanguageFile);
