#include "i18n/LanguageFile.h"

#include <algorithm>

namespace qk7 {

namespace {

// Decodes the logical line into its slot and starts the next one.
void StoreText(LanguageFileText& text, std::string& pending, TextTable& texts,
               const LanguageFileReport& report) {
    text.decoded = DecodeLineInDetail(pending, false);
    texts[text.slot] = text.decoded.text;
    if (report) report(text);
    const int next = text.slot + 1;
    text = LanguageFileText();
    text.slot = next;
    pending.clear();
}

std::size_t RoomLeft(const LanguageFileText& text, const std::string& pending) {
    const std::size_t used = pending.size() + text.lines.size();
    return used < LanguageTextLimit ? LanguageTextLimit - used : 0;
}

// Takes the line's part of the text as far as the text has room; a line beyond it is
// only counted.
void AddLine(TextLine line, const std::string& part, LanguageFileText& text, std::string& pending) {
    const std::size_t room = RoomLeft(text, pending);
    if (room == 0) {
        text.cut += part.size();
        if (text.firstCutLine == 0) text.firstCutLine = line.number;
        text.lastCutLine = std::max(line.number, line.skippedEmptyLine);
        return;
    }
    const std::size_t taken = std::min(part.size(), room - 1); // the line end takes one
    text.cut += part.size() - taken;
    pending.append(part, 0, taken);
    text.lines.push_back(std::move(line));
}

} // namespace

int ReadLanguageTexts(std::istream& file, TextTable& texts, const LanguageFileReport& report) {
    TextReader reader(file);
    LanguageFileText text;
    std::string pending;
    bool continued = false;
    while (text.slot < TextCount) {
        std::optional<TextLine> line = reader.ReadLine(LanguageLineLimit);
        if (!line) break;
        std::string part = TrimTrailingBlanks(line->text);
        continued = !part.empty() && part.back() == '\\';
        if (continued) part.pop_back();
        AddLine(std::move(*line), part, text, pending);
        if (!continued) StoreText(text, pending, texts, report);
    }
    // A continuation on the last line ends with the file.
    if (continued && text.slot < TextCount) StoreText(text, pending, texts, report);
    return text.slot;
}

void LoadLanguageFile(const std::string& path, TextTable& texts, std::string& currentLanguageFile,
                      const LanguageFileReport& report) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) {
        LoadBuiltInTexts(texts);
        currentLanguageFile.clear();
        return;
    }
    const int read = ReadLanguageTexts(file, texts, report);
    // The texts added since older files were written stay built-in.
    LoadBuiltInTextsFrom(std::max(read, FirstAddedText), texts);
    currentLanguageFile = path;
}

} // namespace qk7
