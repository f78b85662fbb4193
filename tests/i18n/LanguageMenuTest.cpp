#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "support/TempDir.h"
#include "text/PathText.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace qk7;

namespace fs = std::filesystem;

namespace {

class LanguageMenuDir : public testing::Test {
protected:
    void SetUp() override {
        english = dir.Write("langu.en", "English\nSettings\n");
        german = dir.Write("langu.de", "Deutsch # built in as well\nEinstellungen\n");
        dir.Write(".langu.x", "Hidden\n");
        dir.Write("langu", "No extension\n");
        dir.Write("other.txt", "Other\n");
        fs::create_directory(dir.Path() / "langu.dir");
    }

    TempDir dir;
    std::string english, german;
};

TEST_F(LanguageMenuDir, ListsTheOrdinaryLanguageFilesByName) {
    const LanguageMenu menu = BuildLanguageMenu(dir.Path(), english);
    EXPECT_EQ(menu.LanguageFiles, (std::vector<std::string>{german, english}));
    EXPECT_EQ(menu.LanguageFiles[0], (dir.Path() / "langu.de").string());
    EXPECT_EQ(menu.captions, (std::vector<std::string>{"Deutsch", "English"}));
    EXPECT_EQ(menu.checked, 1);
}

TEST_F(LanguageMenuDir, ChecksOnlyAnExactlyEqualPath) {
    std::string otherCase = german;
    otherCase.back() = static_cast<char>(std::toupper(otherCase.back()));
    EXPECT_EQ(BuildLanguageMenu(dir.Path(), otherCase).checked, -1);
    EXPECT_EQ(BuildLanguageMenu(dir.Path(), "").checked, -1);
    EXPECT_EQ(BuildLanguageMenu(dir.Path(), german).checked, 0);
}

TEST_F(LanguageMenuDir, StoredPathFindsItsItemWithEitherSeparatorOnWindows) {
    std::string slashes = german;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    std::string backslashes = german;
    std::replace(backslashes.begin(), backslashes.end(), '/', '\\');
#ifdef _WIN32
    EXPECT_EQ(german.find('/'), std::string::npos) << "paths are built with backslashes";
    EXPECT_EQ(BuildLanguageMenu(dir.Path(), slashes).checked, 0);
    EXPECT_EQ(BuildLanguageMenu(dir.Path(), backslashes).checked, 0);
#else
    EXPECT_EQ(BuildLanguageMenu(dir.Path(), backslashes).checked, -1)
        << "a backslash belongs to a file's name here";
#endif
}

TEST(LanguageMenu, EmptyWithoutLanguageFiles) {
    TempDir dir;
    dir.Write("K7Std.txt", "Bereit\n");
    for (const fs::path& where : {dir.Path(), dir.Path() / "missing"}) {
        const LanguageMenu menu = BuildLanguageMenu(where, "");
        EXPECT_TRUE(menu.LanguageFiles.empty());
        EXPECT_TRUE(menu.captions.empty());
        EXPECT_EQ(menu.checked, -1);
    }
}

TEST(LanguageMenu, CaptionIsTheFirstPhysicalLineDecoded) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Fran\xE7"
         "ais\r\nParam\xE8tres\r\n",
         "Fran\xE7"
         "ais"},
        {"Deutsch\tremark\n", "Deutsch"},
        {"Deutsch \\\nkeine Fortsetzung\n", "Deutsch "},
        {std::string(120, 'x') + "\n", std::string(98, 'x')},
        {std::string(97, 'x') + "\\n\n", std::string(97, 'x')},
        {"", ""},
        {"\n\nEnglish\n", ""},
    };
    TempDir dir;
    for (std::size_t i = 0; i < cases.size(); ++i)
        dir.Write("langu." + std::to_string(10 + i), cases[i].first);
    const LanguageMenu menu = BuildLanguageMenu(dir.Path(), "");
    ASSERT_EQ(menu.captions.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(menu.captions[i], cases[i].second) << testing::PrintToString(cases[i].first);
}

// Paths are 8-bit texts; on Windows in the ANSI code page, where "\x80" is the euro sign.
TEST(LanguageMenu, PathsWithEightBitTextsOpen) {
    TempDir dir;
    const std::string folder = "Schie\xDF"
                               "stand \x80";
    const std::string name = "langu.fran\xE7"
                             "ais";
    fs::create_directory(dir.Path() / PathFromText(folder));
    dir.Write(folder + static_cast<char>(fs::path::preferred_separator) + name,
              "Fran\xE7"
              "ais\nParam\xE8tres\n");

    const LanguageMenu menu = BuildLanguageMenu(dir.Path() / PathFromText(folder), "");
    ASSERT_EQ(menu.LanguageFiles.size(), 1u);
    const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
    EXPECT_EQ(menu.LanguageFiles[0],
              TextFromPath(dir.Path()) + separator + folder + separator + name);
    EXPECT_EQ(menu.captions[0], "Fran\xE7"
                                "ais");

    TextTable texts;
    std::string current;
    LoadLanguageFile(menu.LanguageFiles[0], texts, current);
    EXPECT_EQ(current, menu.LanguageFiles[0]);
    EXPECT_EQ(texts[1], "Param\xE8tres");
}

#ifdef _WIN32
// Windows matches file names without regard to case, and the menu passes over hidden and
// system files.
TEST(LanguageMenu, WindowsMatchesAnyCaseButNoHiddenOrSystemFile) {
    TempDir dir;
    dir.Write("LANGU.EN", "English\n");
    dir.Write("Langu.de", "Deutsch\n");
    const std::pair<std::string, DWORD> passedOver[] = {
        {dir.Write("langu.hidden", "Hidden\n"), FILE_ATTRIBUTE_HIDDEN},
        {dir.Write("langu.system", "System\n"), FILE_ATTRIBUTE_SYSTEM},
    };
    for (const auto& [path, attribute] : passedOver)
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), attribute));

    const LanguageMenu menu = BuildLanguageMenu(dir.Path(), "");
    EXPECT_EQ(menu.captions, (std::vector<std::string>{"English", "Deutsch"}));
}
#endif

} // namespace
