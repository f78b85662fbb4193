#include "i18n/LanguageMenu.h"

#include <algorithm>
#include <fstream>

#include "text/PathText.h"
#include "text/TextFile.h"

#ifdef _WIN32
#include <cctype>
#include <windows.h>
#endif

namespace qk7 {

namespace fs = std::filesystem;

namespace {

bool IsHidden(const fs::directory_entry& entry) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    (void)entry; // a hidden name begins with ".", which no "langu.*" does
    return false;
#endif
}

std::vector<std::string> LanguageFileNames(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        const std::string name = TextFromPath(entry.path().filename());
        if (IsLanguageFileName(name) && entry.is_regular_file(error) && !IsHidden(entry))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Windows takes "/" for "\\" in a path: a stored path written either way is the same file.
bool SamePath(std::string a, std::string b) {
#ifdef _WIN32
    std::replace(a.begin(), a.end(), '/', '\\');
    std::replace(b.begin(), b.end(), '/', '\\');
#endif
    return a == b;
}

std::string ReadCaption(const std::string& path) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) return {};
    return DecodeTextLine(TextReader(file).ReadTextLine(CaptionLineLimit).value_or(""));
}

} // namespace

bool IsLanguageFileName(const std::string& name) {
    const std::string prefix = "langu.";
#ifdef _WIN32
    // Windows matches file names without regard to case.
    return name.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
#else
    return name.starts_with(prefix);
#endif
}

LanguageMenu BuildLanguageMenu(const fs::path& dir, const std::string& currentLanguageFile) {
    LanguageMenu menu;
    for (const std::string& name : LanguageFileNames(dir)) {
        const std::string path = TextFromPath(dir / PathFromText(name));
        if (SamePath(path, currentLanguageFile))
            menu.checked = static_cast<int>(menu.LanguageFiles.size());
        menu.LanguageFiles.push_back(path);
        menu.captions.push_back(ReadCaption(path));
    }
    return menu;
}

} // namespace qk7
