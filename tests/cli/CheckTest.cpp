#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Check.h"
#include "i18n/LanguageFile.h"
#include "i18n/TextTable.h"
#include "model/StandardValuesWriter.h"
#include "support/TempDir.h"

using namespace qk7;

void PrintTo(const CheckLine& line, std::ostream* out) {
    *out << testing::PrintToString(line.text) << (line.changed ? " changed" : "");
}

namespace {

// The report as the English language file words it.
const TextTable& English() {
    static const TextTable texts = [] {
        TextTable english;
        std::string current;
        LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", english, current);
        return english;
    }();
    return texts;
}

struct CheckCase {
    const char* name;
    std::string fileName;
    std::string bytes;
    std::vector<std::string> report;
    bool changed;
};

std::vector<std::string> Texts(const CheckReport& report) {
    std::vector<std::string> texts;
    for (const CheckLine& line : report.lines)
        texts.push_back(line.text);
    return texts;
}

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckFileLines : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckFileLines, TellWhatEachLineGives) {
    TempDir dir;
    const std::optional<CheckReport> report =
        CheckFile(dir.Write(GetParam().fileName, GetParam().bytes), English());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->languageFile, GetParam().fileName.starts_with("langu."));
    EXPECT_EQ(Texts(*report), GetParam().report);
    EXPECT_EQ(report->Changed(), GetParam().changed);
    for (const CheckLine& line : report->lines)
        EXPECT_EQ(line.changed, line.text[4] == '*') << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Check, CheckFileLines,
    testing::Values(
        CheckCase{"StandardValuesAsMeant",
                  "K7Std.txt",
                  "Bereit  \r\nAchtung # remark\r\nStart \\\r\nVZ\nSZ\nNZ\nRP\nZK\n"
                  "Duell\t# mode "
                  "4\n70\n30\n\n20\n5\n1\n0\n\\\n0\n0\n0\n0\n0\n0\nB\n70\n80\n20\n1\n0\n0\n",
                  {
                      "   1  display line 1 when ready = \"Bereit\"  [2 trailing blanks removed]",
                      "   2  display line 1 after the first start = \"Achtung\"  [remark \"# "
                      "remark\"]",
                      "   3  display line 1 after the second start = \"Start \"",
                      "   4  label of the lead time = \"VZ\"",
                      "   5  label of the shot time = \"SZ\"",
                      "   6  label of the run-on time = \"NZ\"",
                      "   7  label of the repetitions = \"RP\"",
                      "   8  label of the cycle counter = \"ZK\"",
                      "   9  mode 1 name = \"Duell\"  [remark \"\\t# mode 4\"]",
                      "  10  mode 1 lead time in tenths = 70",
                      "  11  mode 1 shot time in tenths = 30",
                      "  12  empty line, skipped",
                      "  13  mode 1 run-on time in tenths = 20",
                      "  14  mode 1 repetitions = 5",
                      "  15  mode 1 switch A, endless (0 or 1) = 1",
                      "  16  mode 1 switch B, turning target (0 or 1) = 0",
                      "  17  mode 2 name = \"\"  [no name: the mode is not in use]",
                      "  18  mode 2 lead time in tenths = 0",
                      "  19  mode 2 shot time in tenths = 10  [0 is below the lowest value 10]",
                      "  20  mode 2 run-on time in tenths = 0",
                      "  21  mode 2 repetitions = 1  [0 is below the lowest value 1]",
                      "  22  mode 2 switch A, endless (0 or 1) = 0",
                      "  23  mode 2 switch B, turning target (0 or 1) = 0",
                      "  24  mode 3 name = \"B\"",
                      "  25  mode 3 lead time in tenths = 70",
                      "  26  mode 3 shot time in tenths = 80",
                      "  27  mode 3 run-on time in tenths = 20",
                      "  28  mode 3 repetitions = 1",
                      "  29  mode 3 switch A, endless (0 or 1) = 0",
                      "  30  mode 3 switch B, turning target (0 or 1) = 0",
                      " end  mode 4: no lines, no name, not in use",
                  },
                  false},
        // An empty line meant as an empty label is skipped, and every later line slips
        // into the field after its own.
        CheckCase{"StandardValuesThatSlip",
                  "K7Std.txt",
                  "Bereit\nAchtung\nThirteen char\nV\\tZ\nSZ3\n\nNZ\n\n\nRP\nZK\nNr#1\n7.5\nabc\n"
                  "-1\n65536\n2\n256\n\\\n70",
                  {
                      "   1  display line 1 when ready = \"Bereit\"",
                      "   2  display line 1 after the first start = \"Achtung\"",
                      "   3* display line 1 after the second start = \"Thirteen cha\"  [cut to "
                      "12 characters, \"r\" dropped]",
                      "   4* label of the lead time = \"VZ\"  [a backslash and \"t\" dropped: "
                      "only \\\\, \\n and \\r are escapes]",
                      "   5* label of the shot time = \"SZ\"  [cut to 2 characters, \"3\" "
                      "dropped]",
                      "   6  empty line, skipped",
                      "   7  label of the run-on time = \"NZ\"",
                      "   8  empty line, skipped",
                      "   9  label of the repetitions = \"\"",
                      "  10  label of the cycle counter = \"RP\"",
                      "  11  mode 1 name = \"ZK\"",
                      "  12* mode 1 lead time in tenths = 0  [remark \"#1\"; \"Nr\" is no "
                      "number: 0]",
                      "  13* mode 1 shot time in tenths = 10  [\".5\" after the number is "
                      "ignored; 7 is below the lowest value 10]",
                      "  14* mode 1 run-on time in tenths = 0  [\"abc\" is no number: 0]",
                      "  15* mode 1 repetitions = 10  [-1 is 65535 in 16 bits; 65535 is above "
                      "the highest value 10]",
                      "  16* mode 1 switch A, endless (0 or 1) = 0  [65536 is 0 as a signed "
                      "byte]",
                      "  17* mode 1 switch B, turning target (0 or 1) = 1  [2 is above the "
                      "highest value 1]",
                      "  18  mode 2 name = \"256\"",
                      "  19  mode 2 lead time in tenths = 0",
                      "  20  mode 2 shot time in tenths = 70",
                      " end* mode 2 run-on time in tenths = 0  [no line left: read as empty]",
                      " end* mode 2 repetitions = 1  [no line left: read as empty; 0 is below "
                      "the lowest value 1]",
                      " end* mode 2 switch A, endless (0 or 1) = 0  [no line left: read as "
                      "empty]",
                      " end* mode 2 switch B, turning target (0 or 1) = 0  [no line left: read "
                      "as empty]",
                  },
                  true},
        CheckCase{"StandardValuesOverlongLineAndAGroupCutShort",
                  "values.txt",
                  "A\nB\nC\nD\nE\nF\nG\nH\nDuell\n70" + std::string(250, ' ') + "x\n",
                  {
                      "   1  display line 1 when ready = \"A\"",
                      "   2  display line 1 after the first start = \"B\"",
                      "   3  display line 1 after the second start = \"C\"",
                      "   4  label of the lead time = \"D\"",
                      "   5  label of the shot time = \"E\"",
                      "   6  label of the run-on time = \"F\"",
                      "   7  label of the repetitions = \"G\"",
                      "   8  label of the cycle counter = \"H\"",
                      "   9  mode 1 name = \"Duell\"",
                      "  10* mode 1 lead time in tenths = 70  [54 characters beyond the line's "
                      "limit dropped; 197 trailing blanks removed]",
                      " end* mode 1 shot time in tenths = 10  [no line left: read as empty; 0 "
                      "is below the lowest value 10]",
                      " end* mode 1 run-on time in tenths = 0  [no line left: read as empty]",
                      " end* mode 1 repetitions = 1  [no line left: read as empty; 0 is below "
                      "the lowest value 1]",
                      " end* mode 1 switch A, endless (0 or 1) = 0  [no line left: read as "
                      "empty]",
                      " end* mode 1 switch B, turning target (0 or 1) = 0  [no line left: read "
                      "as empty]",
                  },
                  true},
        CheckCase{"EmptyStandardValuesFile",
                  "K7Std.txt",
                  "",
                  {
                      " end* display line 1 when ready = \"\"  [no line left: read as empty]",
                      " end* display line 1 after the first start = \"\"  [no line left: read "
                      "as empty]",
                      " end* display line 1 after the second start = \"\"  [no line left: read "
                      "as empty]",
                      " end* label of the lead time = \"\"  [no line left: read as empty]",
                      " end* label of the shot time = \"\"  [no line left: read as empty]",
                      " end* label of the run-on time = \"\"  [no line left: read as empty]",
                      " end* label of the repetitions = \"\"  [no line left: read as empty]",
                      " end* label of the cycle counter = \"\"  [no line left: read as empty]",
                  },
                  true},
        CheckCase{"LanguageFile",
                  "langu.eng",
                  "English\t# the TAB stays\nSettings QK7\n\nExit F2 # remark\n"
                  "Fehler beim \\\r\nSenden\\\n der Daten !\n\n\nA\\tB\\\\n\n# only a remark",
                  {
                      "   1  text 0 = \"English\\t\"  [remark \"# the TAB stays\"]",
                      "   2  text 1 = \"Settings QK7\"",
                      "   3  empty line, skipped",
                      "   4  text 2 = \"Exit F2\"  [remark \"# remark\"]",
                      "   5  text 3 = \"Fehler beim Senden der Daten !\"",
                      "   6  continues text 3",
                      "   7  continues text 3",
                      "   8  empty line, skipped",
                      "   9  text 4 = \"\"",
                      "  10* text 5 = \"AB\\\\n\"  [a backslash and \"t\" dropped: only \\\\, "
                      "\\n and \\r are escapes]",
                      "  11  text 6 = \"\"  [remark \"# only a remark\"]",
                  },
                  true},
        CheckCase{"LanguageFileWithAnOverlongLineEndingInAContinuation",
                  "langu.x",
                  "Deutsch\n" + std::string(800, 'F') + "\nEnde \\\nF2\\",
                  {
                      "   1  text 0 = \"Deutsch\"",
                      "   2* text 1 = \"" + std::string(798, 'F') +
                          "\"  [2 characters beyond the line's limit dropped]",
                      "   3  text 2 = \"Ende F2\"",
                      "   4  continues text 2",
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Check, LinesAfterTheLastTableEntryAreNotRead) {
    TempDir dir;
    std::string language;
    const int lastLine = TextCount + 4;
    for (int line = 1; line <= lastLine; ++line)
        language += "text " + std::to_string(line) + "\n";
    std::string values = "A\nB\nC\nD\nE\nF\nG\nH\n";
    for (int group = 1; group <= 21; ++group)
        values += "Mode " + std::to_string(group) + "\n70\n80\n20\n1\n0\n0\n";

    const std::optional<CheckReport> languageReport =
        CheckFile(dir.Write("langu.long", language), English());
    ASSERT_TRUE(languageReport);
    EXPECT_EQ(languageReport->lines.back(),
              (CheckLine{std::to_string(TextCount + 1) + "-" + std::to_string(lastLine) +
                             "* not read  [only " + std::to_string(TextCount) + " texts are read]",
                         true}));

    const std::optional<CheckReport> valuesReport =
        CheckFile(dir.Write("K7Std.txt", values), English());
    ASSERT_TRUE(valuesReport);
    const std::vector<CheckLine>& lines = valuesReport->lines;
    EXPECT_EQ(lines[8 + 15 * 7], (CheckLine{" 114  mode 16 name = \"Mode 16\"", false}));
    EXPECT_EQ(lines[8 + 16 * 7], (CheckLine{" 121* mode 17 name = \"Mode 17\"  [never shown or "
                                            "sent: the unit has 16 modes]",
                                            true}));
    EXPECT_EQ(lines.back(), (CheckLine{"149-155* not read  [only 20 mode groups are read]", true}));
}

// A text is cut at its limit; the lines it continues on beyond it are told as one range.
TEST(Check, ATextBeyondItsLimitIsCut) {
    TempDir dir;
    std::string language = "Deutsch\\\n";
    for (int line = 2; line <= 9; ++line)
        language += std::string(797, 'x') + "\\\n";
    const std::optional<CheckReport> report =
        CheckFile(dir.Write("langu.long", language + "Ende\nnext\n"), English());
    ASSERT_TRUE(report);
    ASSERT_EQ(report->lines.size(), 9u);
    // Seven lines hold 7 + 5 * 797 + 97 characters, and a line end each.
    EXPECT_EQ(report->lines[0],
              (CheckLine{"   1* text 0 = \"Deutsch" + std::string(5 * 797 + 97, 'x') +
                             "\"  [2298 characters beyond the text's limit of 4096 dropped]",
                         true}));
    EXPECT_EQ(report->lines[6], (CheckLine{"   7  continues text 0", false}));
    EXPECT_EQ(report->lines[7],
              (CheckLine{"8-10* continues text 0  [beyond the text's limit: read over]", true}));
    EXPECT_EQ(report->lines[8], (CheckLine{"  11  text 1 = \"next\"", false}));
}

// What "qk7ctl read" writes, "qk7ctl check" passes: the writer's escapes are read as
// meant, and no line is cut, limited or skipped.
TEST(Check, AFileWrittenFromAReadOutGivesWhatItSays) {
    ModeTable modes{};
    modes[0] = {{0, 9999, 99, 10}, {}, 0xD0, "C:\\Kurs \x80"};
    modes[2] = {{70, 80, 20, 1}, {}, 0x80, "  Mitte"};
    const DisplayTexts displayTexts = {"V ", "", "", "", "ZK", "Zeile\neins", "   ", "a\rb"};
    const StandardValuesText file = WriteStandardValues(modes, displayTexts);
    ASSERT_TRUE(file.losses.empty());

    TempDir dir;
    const std::optional<CheckReport> report =
        CheckFile(dir.Write("K7Std.txt", file.bytes), English());
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->Changed());
    EXPECT_EQ(report->lines[4].text, "   5  label of the shot time = \"\"");
    EXPECT_EQ(report->lines[8].text, "   9  mode 1 name = \"C:\\\\Kurs \x80\"  [remark \"\\t# "
                                     "mode 1 name\"]");
}

TEST(Check, AFileThatCannotBeOpenedGivesNoReport) {
    TempDir dir;
    EXPECT_FALSE(CheckFile((dir.Path() / "missing").string(), English()));
    EXPECT_FALSE(CheckFile(dir.Path().string(), English()));
}

} // namespace
