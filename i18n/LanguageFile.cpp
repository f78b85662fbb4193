#include "i18n/LanguageFile.h"

#include "text/TextFile.h"

namespace {

void ReadLanguageLines(std::istream& file, TextTable& texts) {
    TextReader reader(file);
    int slot = 0;
    std::string pending;
    bool continued = false;
    while (slot < TextCount) {
        const auto line = reader.ReadTextLine(LanguageLineLimit);
        if (!line) break;
        std::string text = TrimTrailingBlanks(*line);
        continued = !text.empty() && text.back() == '\\';
        if (continued) text.pop_back();
        pending += text;
        if (continued) continue;
        texts[slot++] = DecodeLine(pending, false);
        pending.clear();
    }
    // A continuation on the last line ends with the file.
    if (continued && slot < TextCount) texts[slot] = DecodeLine(pending, false);
}

} // namespace

void LoadLanguageFile(const std::string& path, TextTable& texts, std::string& currentLanguageFile) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) {
        LoadBuiltInTexts(texts);
        currentLanguageFile.clear();
        return;
    }
    ReadLanguageLines(file, texts);
    currentLanguageFile = path;
}
