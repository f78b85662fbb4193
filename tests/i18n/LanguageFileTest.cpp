#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/LanguageFile.h"
#include "support/TempDir.h"

using namespace qk7;

namespace {

constexpr const char* Untouched = "untouched";

struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts; // slots 0.. as the file fills them
};

// Loads bytes over a table whose every slot holds Untouched.
class LanguageFile : public testing::Test {
protected:
    void Load(const std::string& bytes) {
        texts.fill(Untouched);
        path = dir.Write("langu.test", bytes);
        LoadLanguageFile(path, texts, current);
    }

    TempDir dir;
    std::string path;
    TextTable texts;
    std::string current = "before";
};

class LanguageFileLines : public LanguageFile, public testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileLines, FillSlotsFromTheFirstOn) {
    Load(GetParam().bytes);
    const std::vector<std::string>& expected = GetParam().texts;
    for (std::size_t slot = 0; slot < expected.size(); ++slot)
        EXPECT_EQ(texts[slot], expected[slot]) << "slot " << slot;
    for (std::size_t slot = expected.size(); slot < FirstAddedText; ++slot)
        EXPECT_EQ(texts[slot], Untouched) << "slot " << slot;
    EXPECT_EQ(current, path);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageFileLines,
    testing::Values(
        FileCase{"EmptyFile", "", {}},
        FileCase{"LfLines",
                 "Deutsch\nEinstellungen Bedienteil QK7\nEnde F2\n",
                 {"Deutsch", "Einstellungen Bedienteil QK7", "Ende F2"}},
        FileCase{"CrLfLines",
                 "Deutsch\r\nEinstellungen Bedienteil QK7\r\nEnde F2\r\n",
                 {"Deutsch", "Einstellungen Bedienteil QK7", "Ende F2"}},
        FileCase{"LastLineWithoutLineEnd", "a\nb", {"a", "b"}},
        FileCase{"EmptyLineAfterALineIsSkipped", "a\n\nb\n", {"a", "b"}},
        FileCase{"SecondEmptyLineTakesASlot", "a\n\n\nb\n", {"a", "", "b"}},
        FileCase{"EmptyFirstLine", "\nb\n", {"", "b"}},
        FileCase{"TrailingBlanks", "Legende   \n   \nA \n", {"Legende", "", "A"}},
        FileCase{"Comments", "Sprache   # remark\n#remark\nx\n", {"Sprache", "", "x"}},
        FileCase{"Escapes",
                 "Zeile 1\\nZeile 3 + 4\na\\rb\\\\c\\td\n",
                 {"Zeile 1\nZeile 3 + 4", "a\rb\\cd"}},
        FileCase{"TabIsOrdinary", "Deutsch\tremark\n", {"Deutsch\tremark"}},
        FileCase{"Continuation",
                 "Fehler beim \\\nSenden der Daten !\nnext\n",
                 {"Fehler beim Senden der Daten !", "next"}},
        FileCase{"ContinuationBackslashBehindBlanks", "ab \\   \r\ncd\r\n", {"ab cd"}},
        FileCase{"LongContinuation", "a\\\nb\\\nc\nd", {"abc", "d"}},
        FileCase{"DoubleBackslashEscapesTheNextLine", "a\\\\\nnb\n", {"a\nb"}},
        FileCase{"ContinuedComment", "#remark \\\nstill remark\nx\n", {"", "x"}},
        FileCase{"ContinuationAtTheEnd", "a\nb\\", {"a", "b"}},
        FileCase{"ContinuationBeforeTheLastLineEnd", "a\nb\\\n", {"a", "b"}},
        FileCase{"LoneBackslashAtTheEnd", "a\n\\", {"a", ""}},
        FileCase{"OverlongLineIsCutAndReadingGoesOn",
                 std::string(1000, 'x') + "\n\nnext\nafter",
                 {std::string(798, 'x'), "next", "after"}},
        FileCase{"OverlongLastLine", "a\n" + std::string(900, 'x'), {"a", std::string(798, 'x')}},
        FileCase{"CrIsKeptInATextButNotAtALineEnd", "a\rb\r\n", {"a\rb"}},
        // Windows' text mode would end the file there.
        FileCase{"CtrlZIsAnOrdinaryByte",
                 "a\x1A"
                 "b\nc\n",
                 {"a\x1A"
                  "b",
                  "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

std::string NumberedLines(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "text " + std::to_string(i) + "\n";
    return bytes;
}

TEST_F(LanguageFile, FillsEverySlotAndNoMore) {
    for (const std::string& bytes :
         {NumberedLines(TextCount + 10), NumberedLines(TextCount) + "more \\\nstill"}) {
        Load(bytes);
        for (int slot = 0; slot < TextCount; ++slot)
            EXPECT_EQ(texts[slot], "text " + std::to_string(slot));
        EXPECT_EQ(current, path);
    }
}

// The report tells each text with the physical lines it came from.
TEST_F(LanguageFile, TheReportTellsEachTextWithItsLines) {
    std::vector<LanguageFileText> reported;
    texts.fill(Untouched);
    LoadLanguageFile(dir.Write("langu.test", "Deutsch\n\nFehler beim \\\nSenden # x\n\n\nA\\tB\\"),
                     texts, current,
                     [&reported](const LanguageFileText& text) { reported.push_back(text); });

    ASSERT_EQ(reported.size(), 4u);
    const std::vector<std::vector<int>> lineNumbers = {{1}, {3, 4}, {6}, {7}};
    for (std::size_t i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(reported[i].slot, static_cast<int>(i));
        EXPECT_EQ(reported[i].decoded.text, texts[i]) << i;
        std::vector<int> numbers;
        for (const TextLine& line : reported[i].lines)
            numbers.push_back(line.number);
        EXPECT_EQ(numbers, lineNumbers[i]) << i;
    }
    EXPECT_EQ(texts[1], "Fehler beim Senden");
    EXPECT_EQ(reported[0].lines[0].skippedEmptyLine, 2);
    EXPECT_EQ(reported[1].decoded.comment, "# x");
    EXPECT_EQ(reported[3].decoded.droppedEscapes, std::vector<std::string>{"\\t"});
    EXPECT_EQ(texts[4], Untouched);
}

TEST_F(LanguageFile, ShorterLanguageLeavesTheRestOfTheFormer) {
    Load(NumberedLines(45));
    LoadLanguageFile(dir.Write("langu.short", "kurz\n"), texts, current);
    EXPECT_EQ(texts[0], "kurz");
    EXPECT_EQ(texts[1], "text 1");
    EXPECT_EQ(texts[44], "text 44");
    EXPECT_EQ(current, dir.Path() / "langu.short");
}

// Texts added to the table since a language file was written stay in German.
TEST_F(LanguageFile, FileEndingBeforeTheAddedTextsLeavesThemBuiltIn) {
    texts.fill(Untouched);
    Load(NumberedLines(FirstAddedText));
    EXPECT_EQ(texts[FirstAddedText - 1], "text 44");
    EXPECT_EQ(texts[TextLineLost], "Die Verbindung \xFC"
                                   "ber %1 ist abgebrochen.");

    Load(NumberedLines(TextCount));
    EXPECT_EQ(texts[TextLineLost], "text 50");
}

TEST_F(LanguageFile, WhatCannotBeOpenedGivesTheBuiltInTexts) {
    for (const std::string& unopenable :
         {(dir.Path() / "missing").string(), dir.Path().string(), std::string()}) {
        texts.fill(Untouched);
        current = "before";
        LoadLanguageFile(unopenable, texts, current);
        EXPECT_EQ(texts[0], "Deutsch");
        EXPECT_EQ(texts[44], "Daten erfolgreich \xFC"
                             "bertragen !");
        EXPECT_EQ(texts[TextPortAbsent], "(nicht vorhanden)");
        EXPECT_EQ(current, "");
    }
}

} // namespace
