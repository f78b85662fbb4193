#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "text/Cp1252.h"

using namespace qk7;

// The language files that ship beside the program.
namespace {

const std::filesystem::path Languages = QK7_LANGUAGES_DIR;

// The file's lines as the reader meets them: an LF ends a line, and a CR before it too.
std::vector<std::string> PhysicalLines(const std::filesystem::path& path) {
    // Binary mode hands over the CR on every platform, so the loop itself takes off exactly one:
    // "a\r\r\n" is measured as "a\r".
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

long LineBreaks(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

// Judges the Unicode code, not the byte: 0x80 is the euro sign U+20AC in Windows-1252 and passes,
// whereas a CR or a code from 0x7F to 0x9F fails.
bool Printable(char byte) {
    const char16_t code = Cp1252ToUnicode(static_cast<std::uint8_t>(byte));
    return code == u'\n' || (code >= 0x20 && (code < 0x7F || code >= 0xA0));
}

TEST(ShippedLanguages, GermanGivesExactlyTheBuiltInTexts) {
    TextTable fromFile, builtIn;
    std::string current;
    LoadLanguageFile((Languages / "langu.de").string(), fromFile, current);
    LoadBuiltInTexts(builtIn);
    for (int slot = 0; slot < TextCount; ++slot)
        EXPECT_EQ(fromFile[slot], builtIn[slot]) << "slot " << slot;
}

TEST(ShippedLanguages, TheMenuListsThemByTheirNames) {
    const LanguageMenu menu = BuildLanguageMenu(Languages, "");
    EXPECT_EQ(menu.captions, (std::vector<std::string>{"Deutsch", "English"}));
}

class ShippedLanguage : public testing::TestWithParam<const char*> {
protected:
    std::filesystem::path Path() const { return Languages / GetParam(); }
};

TEST_P(ShippedLanguage, NoLineIsCutByTheReader) {
    const std::vector<std::string> lines = PhysicalLines(Path());
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines[0].size(), static_cast<std::size_t>(CaptionLineLimit));
    for (std::size_t n = 0; n < lines.size(); ++n)
        EXPECT_LT(lines[n].size(), static_cast<std::size_t>(LanguageLineLimit)) << "line " << n + 1;
}

// Every text is set, laid out in as many lines as the built-in one, and shows no control
// character.
TEST_P(ShippedLanguage, SetsEveryTextLikeTheBuiltInOnes) {
    TextTable texts, builtIn;
    std::string current;
    LoadLanguageFile(Path().string(), texts, current);
    LoadBuiltInTexts(builtIn);
    // Stops here if the file was not taken over, as otherwise every slot would report a failure of
    // its own.
    ASSERT_EQ(current, Path().string());
    for (int slot = 0; slot < TextCount; ++slot) {
        EXPECT_FALSE(texts[slot].empty()) << "slot " << slot;
        EXPECT_EQ(LineBreaks(texts[slot]), LineBreaks(builtIn[slot])) << "slot " << slot;
        EXPECT_TRUE(std::all_of(texts[slot].begin(), texts[slot].end(), Printable))
            << "slot " << slot;
    }
}

// The number beside each text is its slot, and the last text is the last slot: a text
// added to the slots without its line, or a line without its slot, shifts or loses the
// later ones.
TEST_P(ShippedLanguage, EachTextIsBesideItsSlot) {
    std::ifstream file(Path(), std::ios::binary);
    TextTable texts;
    int slots = 0;
    ReadLanguageTexts(file, texts, [&](const LanguageFileText& text) {
        EXPECT_TRUE(text.decoded.comment.starts_with("# " + std::to_string(text.slot) + ":"))
            << text.decoded.comment;
        ++slots;
    });
    EXPECT_EQ(slots, TextCount);
    std::string rest;
    EXPECT_FALSE(std::getline(file, rest)) << rest;
}

INSTANTIATE_TEST_SUITE_P(, ShippedLanguage, testing::Values("langu.de", "langu.en"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so
                             // "langu.de" becomes "de".
                             return name.substr(name.find('.') + 1);
                         });

} // namespace
