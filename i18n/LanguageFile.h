#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "text/TextFile.h"

namespace qk7 {

// What one text of a language file came from, as the loader reports it when asked.
struct LanguageFileText {
    int slot = 0;
    std::vector<TextLine> lines; // its physical lines: the first, then those it continues on
    DecodedLine decoded;
    std::size_t cut = 0; // characters beyond LanguageTextLimit, dropped
    // The lines it continues on wholly beyond the limit, read over: first and last (an
    // empty line skipped after it included); 0: none.
    int firstCutLine = 0;
    int lastCutLine = 0;
};
using LanguageFileReport = std::function<void(const LanguageFileText&)>;

// The reader's limit for a physical line of a language file: 798 characters; the rest
// of a longer line is lost.
constexpr int LanguageLineLimit = 799;
// A text holds at most this many characters, each line end it spans counted as one; the
// rest is dropped while reading, so no file can make the texts big.
constexpr std::size_t LanguageTextLimit = 4096;

// Fills the slots from the first on, one logical line each, as far as the file goes;
// gives how many it filled.
int ReadLanguageTexts(std::istream& file, TextTable& texts, const LanguageFileReport& report = {});

// Fills the text table from the language file at path (one logical line per slot, at
// most TextCount; the added slots it does not reach get their built-in texts, the first
// ones keep theirs) and sets currentLanguageFile to path; when the file cannot be
// opened, loads the built-in texts and empties currentLanguageFile. report, when given,
// hears of every text read.
void LoadLanguageFile(const std::string& path, TextTable& texts, std::string& currentLanguageFile,
                      const LanguageFileReport& report = {});

} // namespace qk7
