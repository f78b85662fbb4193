#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "text/TextFile.h"
#include "support/TempDir.h"

namespace {

struct ReadCase {
    const char* name;
    std::string bytes;
    int limit;
    std::vector<std::string> lines;
};

std::vector<std::string> ReadAll(TextReader& reader, int limit) {
    std::vector<std::string> lines;
    while (const auto line = reader.ReadTextLine(limit))
        lines.push_back(*line);
    return lines;
}

class ReadTextLine : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTextLine, GivesThePhysicalLines) {
    std::istringstream in(GetParam().bytes);
    TextReader reader(in);
    EXPECT_EQ(ReadAll(reader, GetParam().limit), GetParam().lines);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadTextLine(GetParam().limit), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    TextFile, ReadTextLine,
    testing::Values(ReadCase{"Empty", "", 10, {}},
                    ReadCase{"LastLineWithoutLineEnd", "a\nb", 10, {"a", "b"}},
                    ReadCase{"LastLineWithLineEnd", "a\nb\n", 10, {"a", "b"}},
                    ReadCase{"CrLf", "a\r\nb\r\n", 10, {"a", "b"}},
                    ReadCase{"LoneCrStaysInTheLine", "a\rb\nc\r", 10, {"a\rb", "c\r"}},
                    ReadCase{"OneEmptyLineIsSkipped", "a\n\nb", 10, {"a", "b"}},
                    ReadCase{"OneEmptyCrLfLineIsSkipped", "a\r\n\r\nb", 10, {"a", "b"}},
                    ReadCase{"SecondEmptyLineIsRead", "a\n\n\nb", 10, {"a", "", "b"}},
                    ReadCase{"EveryOtherOfARunIsRead", "a\n\n\n\n\nb", 10, {"a", "", "", "b"}},
                    ReadCase{"RunAtTheStartBeginsWithARead", "\n\n\nb", 10, {"", "", "b"}},
                    ReadCase{"EmptyLineAtTheEndIsSkipped", "a\n\n", 10, {"a"}},
                    ReadCase{"LineOfExactlyTheLimit", "abc\nxy", 4, {"abc", "xy"}},
                    ReadCase{"CrLfIsNoPartOfTheLength", "abc\r\nxy", 4, {"abc", "xy"}},
                    ReadCase{"OverlongLineIsCut", "abcdef\nxy\n", 4, {"abc", "xy"}},
                    ReadCase{"OverlongLineSkipsOneEmptyLine", "abcdef\r\n\r\nxy", 4, {"abc", "xy"}},
                    ReadCase{"OverlongLastLine", "xy\nabcdef", 4, {"xy", "abc"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, AtEndOnlyOnceAReadRanIntoTheEnd) {
    struct Case {
        std::string bytes;
        bool atEndAfterFirstRead;
    };
    for (const Case& c :
         {Case{"a", true}, Case{"a\n", false}, Case{"a\n\n", false}, Case{"a\r\n", false},
          Case{"a\r", true}, Case{"abcdef", true}, Case{"abcdef\n", false}}) {
        std::istringstream in(c.bytes);
        TextReader reader(in);
        EXPECT_FALSE(reader.AtEnd());
        reader.ReadTextLine(4);
        EXPECT_EQ(reader.AtEnd(), c.atEndAfterFirstRead) << testing::PrintToString(c.bytes);
    }
}

TEST(TextFile, ReadsAFileAsItsBytes) {
    TempDir dir;
    const std::string path = dir.Write("lines.txt", "Deutsch\r\nGr\xFC\xDF"
                                                    "e\r\n");
    std::ifstream file;
    ASSERT_TRUE(OpenTextFile(path, file));
    TextReader reader(file);
    EXPECT_EQ(ReadAll(reader, 799), (std::vector<std::string>{"Deutsch", "Gr\xFC\xDF"
                                                                         "e"}));
}

TEST(TextFile, MissingFilesAndDirectoriesCannotBeOpened) {
    TempDir dir;
    std::ifstream file;
    EXPECT_FALSE(OpenTextFile((dir.Path() / "missing").string(), file));
    EXPECT_FALSE(OpenTextFile(dir.Path().string(), file));
    EXPECT_FALSE(OpenTextFile("", file));
}

struct DecodeCase {
    std::string text;
    bool tabIsComment;
    std::string decoded;
};

TEST(TextFile, DecodeLineResolvesEscapesAndComments) {
    for (const DecodeCase& c : {
             DecodeCase{"Zeile 1\\nZeile 3 + 4", false, "Zeile 1\nZeile 3 + 4"},
             DecodeCase{"a\\rb", false, "a\rb"},
             DecodeCase{"a\\\\b", false, "a\\b"},
             DecodeCase{"a\\\\nb", false, "a\\nb"}, // what an escape leaves is not looked at again
             DecodeCase{"a\\tb", false, "ab"},
             DecodeCase{"ab\\", false, "ab"},
             DecodeCase{"a\\#b", false, "ab"},
             DecodeCase{"a \\x#b", false, "a"},
             DecodeCase{"Sprache   # remark", false, "Sprache"},
             DecodeCase{"#only a remark", false, ""},
             DecodeCase{"a\\n #", false, "a\n"},
             DecodeCase{"Name\tremark", false, "Name\tremark"},
             DecodeCase{"Name  \tremark # x", true, "Name"},
             DecodeCase{"\tremark", true, ""},
         })
        EXPECT_EQ(DecodeLine(c.text, c.tabIsComment), c.decoded) << testing::PrintToString(c.text);
}

TEST(TextFile, DecodeTextLineTrimsFirstAndEndsAtATab) {
    for (const auto& [line, decoded] : std::vector<std::pair<std::string, std::string>>{
             {"Legende   ", "Legende"},
             {"   ", ""},
             {"A ", "A"},
             {"70\tVorlaufzeit", "70"},
             {"Text \\", "Text "},
             {"Text \\   ", "Text "},
             {"Text\t ", "Text"},
         })
        EXPECT_EQ(DecodeTextLine(line), decoded) << testing::PrintToString(line);
}

TEST(TextFile, OnlyTheSpaceIsABlank) {
    EXPECT_EQ(TrimTrailingBlanks("a b  "), "a b");
    EXPECT_EQ(TrimTrailingBlanks("a \t"), "a \t");
    EXPECT_EQ(TrimTrailingBlanks("a \r"), "a \r");
    EXPECT_EQ(TrimTrailingBlanks("  "), "");
}

} // namespace
