#include "i18n/LanguageFile.h"

namespace qk7 {

namespace {

// Decodes the logical line into its slot and starts the next one.
void StoreText(LanguageFileText& text, std::string& pending, TextTable& texts,
               const LanguageFileReport& report) {
    text.decoded = DecodeLineInDetail(pending, false);
    texts[text.slot] = text.decoded.text;
    if (report) report(text);
    ++text.slot;
    text.lines.clear();
    pending.clear();
}

void ReadLanguageLines(std::istream& file, TextTable& texts, const LanguageFileReport& report) {
    TextReader reader(file);
    LanguageFileText text;
    std::string pending;
    bool continued = false;
    while (text.slot < TextCount) {
        std::optional<TextLine> line = reader.ReadLine(LanguageLineLimit);
        if (!line) break;
        std::string part = TrimTrailingBlanks(line->text);
        text.lines.push_back(std::move(*line));
        continued = !part.empty() && part.back() == '\\';
        if (continued) part.pop_back();
        pending += part;
        if (!continued) StoreText(text, pending, texts, report);
    }
    // A continuation on the last line ends with the file.
    if (continued && text.slot < TextCount) StoreText(text, pending, texts, report);
}

} // namespace

void LoadLanguageFile(const std::string& path, TextTable& texts, std::string& currentLanguageFile,
                      const LanguageFileReport& report) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) {
        LoadBuiltInTexts(texts);
        currentLanguageFile.clear();
        return;
    }
    LoadBuiltInAddedTexts(texts);
    ReadLanguageLines(file, texts, report);
    currentLanguageFile = path;
}

} // namespace qk7
