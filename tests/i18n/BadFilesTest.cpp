#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include <sys/stat.h>

#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"

using namespace qk7;

// Language files and standard-values files as a user's disk may hold them: whatever
// they are, loading ends, stays inside the tables and falls back where it must.
namespace {

enum class Kind { Bytes, Directory, Fifo };

struct BadFile {
    const char* name;
    Kind kind;
    std::string bytes;
    bool opens; // false: read as a file that cannot be opened
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

const BadFile BadFiles[] = {
    {"Empty", Kind::Bytes, "", true},
    {"Binary", Kind::Bytes, RandomBytes(64 * 1024), true},
    {"TenMegabytesInOneLine", Kind::Bytes, std::string(10 * 1024 * 1024, 'x') + "\nnext\n", true},
    {"OnlyLineEnds", Kind::Bytes, std::string(100000, '\n'), true},
    {"NulBytes", Kind::Bytes, std::string("VZ\0SZ\nA\0B\n", 10), true},
    {"Directory", Kind::Directory, "", false},
#ifndef _WIN32 // Windows keeps no pipes among the files
    // Opening a pipe would wait for a writer for ever.
    {"Fifo", Kind::Fifo, "", false},
#endif
};

class BadFileTest : public testing::TestWithParam<BadFile> {
protected:
    // The bad file at name in a fresh directory.
    std::string Make(const std::string& name) {
        const std::filesystem::path path = dir.Path() / name;
        switch (GetParam().kind) {
        case Kind::Bytes:
            return dir.Write(name, GetParam().bytes);
        case Kind::Directory:
            std::filesystem::create_directory(path);
            break;
        case Kind::Fifo:
#ifndef _WIN32
            EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
#endif
            break;
        }
        return path.string();
    }

    TempDir dir;
};

TEST_P(BadFileTest, LanguageFileLoadsOrFallsBack) {
    const std::string path = Make("langu.bad");
    TextTable texts;
    texts.fill("before");
    std::string current = "before";

    LoadLanguageFile(path, texts, current);

    if (GetParam().opens) {
        EXPECT_EQ(current, path);
        for (const std::string& text : texts)
            EXPECT_LE(text.size(), 798u);
    } else {
        EXPECT_EQ(current, "");
        EXPECT_EQ(texts[1], "Einstellungen Bedienteil QK7");
    }
}

TEST_P(BadFileTest, StandardValuesStayInTheirLimits) {
    const std::string path = Make("K7Std.txt");
    ModeTable modes{};
    DisplayTexts displayTexts;

    LoadStandardValuesFrom(path, modes, displayTexts);

    if (!GetParam().opens) {
        EXPECT_EQ(modes[0].ModeName, "Standard A");
        EXPECT_EQ(displayTexts[5], "Bereit");
        return;
    }
    for (int k = 0; k < 8; ++k)
        EXPECT_LE(displayTexts[k].size(), k < 5 ? 2u : 12u);
    for (const ModeEntry& mode : modes) {
        EXPECT_LE(mode.ModeName.size(), 16u);
        EXPECT_LE(mode.LeadTime(), 999);
        EXPECT_LE(mode.RunOnTime(), 99);
        EXPECT_LE(mode.Repetitions(), 10);
        EXPECT_LE(mode.FlagBits[0], 1);
        EXPECT_LE(mode.FlagBits[1], 1);
    }
}

TEST_P(BadFileTest, LanguageMenuListsOnlyWhatCanBeRead) {
    const std::string path = Make("langu.bad");
    dir.Write("langu.good", "Good\n");

    const LanguageMenu menu = BuildLanguageMenu(dir.Path(), "");

    const bool listed = GetParam().kind == Kind::Bytes;
    ASSERT_EQ(menu.LanguageFiles.size(), listed ? 2u : 1u);
    EXPECT_EQ(menu.captions.back(), "Good");
    if (listed) {
        EXPECT_LE(menu.captions.front().size(), 98u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32 // Linux's /proc
// A file whose read fails after it opened reads as an empty one.
TEST(BadFiles, AReadThatFailsEndsTheFile) {
    TextTable texts;
    texts.fill("before");
    std::string current;
    LoadLanguageFile("/proc/self/mem", texts, current);
    EXPECT_EQ(current, "/proc/self/mem");
    EXPECT_EQ(texts[0], "before");
}
#endif

// The longest line is cut, and the lines after it still count.
TEST(BadFiles, ATenMegabyteLineIsCutAndTheNextLineFollows) {
    TempDir dir;
    const std::string path =
        dir.Write("langu.long", std::string(10 * 1024 * 1024, 'x') + "\nnext\n");
    TextTable texts;
    std::string current;
    LoadLanguageFile(path, texts, current);
    EXPECT_EQ(texts[0], std::string(798, 'x'));
    EXPECT_EQ(texts[1], "next");
}

// However many lines a text continues on, it is cut while reading: memory stays small,
// and the texts after it are read as they stand.
TEST(BadFiles, TensOfMegabytesOfContinuationsAreCutAndTheNextTextFollows) {
    struct Case {
        const char* name;
        std::string line;
        std::size_t megabytes; // of it
    };
    for (const Case& c : {Case{"full lines", std::string(797, 'x') + "\\\n", 21},
                          Case{"empty continuations", "\\\n", 4}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string bytes = "Anfang\\\n";
        bytes.reserve(c.megabytes * 1024 * 1024 + c.line.size() + 16);
        while (bytes.size() < c.megabytes * 1024 * 1024)
            bytes += c.line;
        const std::string path = dir.Write("langu.big", bytes + "Ende\nnext\n");
        TextTable texts;
        std::string current;
        std::size_t mostLinesKept = 0;
        LoadLanguageFile(path, texts, current, [&](const LanguageFileText& text) {
            mostLinesKept = std::max(mostLinesKept, text.lines.size());
        });
        EXPECT_TRUE(texts[0].starts_with("Anfang"));
        EXPECT_LE(texts[0].size(), LanguageTextLimit);
        EXPECT_LE(mostLinesKept, LanguageTextLimit);
        EXPECT_EQ(texts[1], "next");
    }
}

} // namespace
