#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qk7 {

// The reader's limit for the first line of a language file, which gives its caption:
// 98 characters.
constexpr int CaptionLineLimit = 99;

// The language files beside the program, as the language menu lists them.
struct LanguageMenu {
    std::vector<std::string> LanguageFiles; // full path behind item i
    std::vector<std::string> captions;      // caption of item i: its file's first line, decoded
    int checked = -1;                       // the item whose path equals CurrentLanguageFile
};

// Lists the ordinary, non-hidden files "langu.*" in dir, sorted by name.
LanguageMenu BuildLanguageMenu(const std::filesystem::path& dir,
                               const std::string& currentLanguageFile);

// Whether a file's name is "langu.*" (on Windows without regard to case).
bool IsLanguageFileName(const std::string& name);

} // namespace qk7
