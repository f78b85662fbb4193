#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "text/TextFile.h"

using namespace qk7;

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

// What a report shows of each line: its number, the overlong part, the skipped empty line.
struct LineFacts {
    std::string text;
    int number;
    std::size_t dropped;
    int skippedEmptyLine;
    bool operator==(const LineFacts&) const = default;
};

void PrintTo(const LineFacts& line, std::ostream* out) {
    *out << testing::PrintToString(line.text) << " line " << line.number << " dropped "
         << line.dropped << " skipped " << line.skippedEmptyLine;
}

TEST(TextFile, ReadLineNumbersThePhysicalLines) {
    struct Case {
        std::string bytes;
        std::vector<LineFacts> lines;
    };
    for (const Case& c : {
             Case{"a\nb", {{"a", 1, 0, 0}, {"b", 2, 0, 0}}},
             Case{"a\r\n\r\nb\n", {{"a", 1, 0, 2}, {"b", 3, 0, 0}}},
             Case{"a\n\n\nb", {{"a", 1, 0, 2}, {"", 3, 0, 0}, {"b", 4, 0, 0}}},
             Case{"\n\nb", {{"", 1, 0, 2}, {"b", 3, 0, 0}}},
             Case{"a\rb\nc", {{"a\rb", 1, 0, 0}, {"c", 2, 0, 0}}},
             Case{"abcdef\n\nxy", {{"abc", 1, 3, 2}, {"xy", 3, 0, 0}}},
         }) {
        std::istringstream in(c.bytes);
        TextReader reader(in);
        std::vector<LineFacts> lines;
        while (const std::optional<TextLine> line = reader.ReadLine(4))
            lines.push_back({line->text, line->number, line->dropped, line->skippedEmptyLine});
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.bytes);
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
        EXPECT_EQ(DecodeLineInDetail(c.text, c.tabIsComment).text, c.decoded)
            << testing::PrintToString(c.text);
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

TEST(TextFile, DecodingInDetailTellsWhatItTookOut) {
    struct Case {
        std::string line;
        std::string text;
        std::string comment;
        std::size_t trailingBlanks;
        std::vector<std::string> droppedEscapes;
    };
    for (const Case& c : {
             Case{"Start  ", "Start", "", 2, {}},
             Case{"70  \t# lead  ", "70", "\t# lead", 0, {}},
             Case{"Sprache # x", "Sprache", "# x", 0, {}},
             Case{"a\\tb\\#c\\\\d\\n", "abc\\d\n", "", 0, {"\\t", "\\#"}},
             Case{"Text \\", "Text ", "", 0, {}},
             Case{"\\", "", "", 0, {}},
         }) {
        const DecodedLine decoded = DecodeTextLineInDetail(c.line);
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.text, DecodeTextLine(c.line));
        EXPECT_EQ(decoded.comment, c.comment);
        EXPECT_EQ(decoded.trailingBlanks, c.trailingBlanks);
        EXPECT_EQ(decoded.droppedEscapes, c.droppedEscapes);
    }
}

TEST(TextFile, OnlyTheSpaceIsABlank) {
    EXPECT_EQ(TrimTrailingBlanks("a b  "), "a b");
    EXPECT_EQ(TrimTrailingBlanks("a \t"), "a \t");
    EXPECT_EQ(TrimTrailingBlanks("a \r"), "a \r");
    EXPECT_EQ(TrimTrailingBlanks("  "), "");
}

// Bytes, then a read that fails, as a file's buffer does: its underflow throws.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string bytes_;
};

TEST(TextReader, AReadThatFailsEndsTheFileWithTheLineBegun) {
    FailingBuffer buffer("first\nsec");
    std::istream in(&buffer);
    TextReader reader(in);
    EXPECT_EQ(ReadAll(reader, 80), (std::vector<std::string>{"first", "sec"}));
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
