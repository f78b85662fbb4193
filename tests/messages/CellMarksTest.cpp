/*
 * Checks the marks that tell the user, cell by cell, what a sending would not pass on as typed.
 * CellMarks takes a generation, a grid and a text table, and returns row, column and tip for each
 * such cell. The table covers single cells with the built-in German texts; the later tests cover
 * unnamed rows, agreement with SendingChanges and UnreadableCells, and a language loaded from a
 * file. The text table must be loaded before CellMarks is called, since the tips are built from
 * it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "i18n/LanguageFile.h"
#include "link/SendingChanges.h"
#include "messages/CellMarks.h"
#include "support/GridRows.h"

using namespace qk7;

namespace {

const UnitGeneration& Block = BlockGeneration();
const UnitGeneration& Record = RecordGeneration();

// Kept as a std::string so that the range line can be appended with +; two plain literals could
// not be joined that way.
const std::string NoNumber = "Keine Zahl: das Senden bricht bei dieser Zelle ab.";

struct Case {
    const char* name;
    const UnitGeneration& generation;
    int column;
    std::string typed;
    std::string tip; // empty: not marked
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class CellMarksTest : public testing::TestWithParam<Case> {
protected:
    // The texts are loaded in the constructor, so each case starts with a filled table of its own.
    CellMarksTest() { LoadBuiltInTexts(texts); }
    TextTable texts;
};

TEST_P(CellMarksTest, MarkWhatTheUnitWouldNotGetAsTyped) {
    const Case& c = GetParam();
    const std::vector<CellMark> marks = CellMarks(c.generation, RowWith(c.column, c.typed), texts);
    if (c.tip.empty())
        EXPECT_EQ(marks, std::vector<CellMark>{});
    else
        EXPECT_EQ(marks, (std::vector<CellMark>{{1, c.column, c.tip}}));
}

// A tip has two lines: the limit, then the value that is sent. An unreadable cell has no such
// value, so its tip gives the reason first and the range after it. The name tips split the literal
// after \xF6 because the next letter, c, is a hexadecimal digit and would be read as part of the
// escape. The record unit's name tip ends in a blank, the fourteenth character of the cut name.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellMarksTest,
    testing::Values(
        Case{"ShotTimeBelowTheRange", Block, ColumnShot, "0.5",
             "Erlaubt: 1.0 bis 999.9\nGesendet wird: 1.0"},
        Case{"ShotTimeEmpty", Block, ColumnShot, "", "Erlaubt: 1.0 bis 999.9\nGesendet wird: 1.0"},
        Case{"ShotTimeAboveTheRange", Block, ColumnShot, "12345",
             "Erlaubt: 1.0 bis 999.9\nGesendet wird: 999.9"},
        Case{"LeadTimeAboveTheRange", Block, ColumnLead, "100",
             "Erlaubt: 0.0 bis 99.9\nGesendet wird: 99.9"},
        Case{"LeadTimeFinerThanATenth", Block, ColumnLead, "7.25",
             "Erlaubt: 0.0 bis 99.9\nGesendet wird: 7.2"},
        Case{"RunOnTimeAboveTheRange", Block, ColumnRunOn, "99",
             "Erlaubt: 0.0 bis 9.9\nGesendet wird: 9.9"},
        Case{"RepetitionsAboveTheRange", Block, ColumnRepetitions, "11",
             "Erlaubt: 1 bis 10\nGesendet wird: 10"},
        Case{"RepetitionsEmpty", Block, ColumnRepetitions, "",
             "Erlaubt: 1 bis 10\nGesendet wird: 1"},
        Case{"NameLongerThanTheUnitHolds", Block, ColumnName, "Einundzwanzig Zeichen",
             "Das Bedienteil nimmt h\xF6"
             "chstens 16 Zeichen.\nGesendet wird: Einundzwanzig Ze"},
        Case{"NameThatFits", Block, ColumnName, "Sechzehn Zeichen", ""},
        Case{"NoNumber", Block, ColumnLead, "abc", NoNumber + "\nErlaubt: 0.0 bis 99.9"},
        Case{"CommaIsNoNumber", Block, ColumnLead, "7,25", NoNumber + "\nErlaubt: 0.0 bis 99.9"},
        Case{"AZeroAfterTheTenthIsNoChange", Block, ColumnLead, "7.20", ""},
        Case{"LowestAndHighestAreNoChange", Block, ColumnShot, "999.9", ""},
        // Where the newer generation's limits and reading differ.
        Case{"RecordLeadTimeBelowTheRange", Record, ColumnLead, "0.5",
             "Erlaubt: 1.0 bis 99.9\nGesendet wird: 1.0"},
        Case{"RecordLeadTimeWithComma", Record, ColumnLead, "7,25",
             "Erlaubt: 1.0 bis 99.9\nGesendet wird: 7.2"},
        Case{"RecordRunOnTimeAboveTheRange", Record, ColumnRunOn, "99",
             "Erlaubt: 0.0 bis 19.9\nGesendet wird: 19.9"},
        Case{"RecordRunOnTimeInItsRange", Record, ColumnRunOn, "15", ""},
        Case{"RecordRepetitionsInTheirRange", Record, ColumnRepetitions, "11", ""},
        Case{"RecordRepetitionsAboveTheRange", Record, ColumnRepetitions, "150",
             "Erlaubt: 1 bis 99\nGesendet wird: 99"},
        Case{"RecordReadsLettersAsTheLowest", Record, ColumnShot, "abc",
             "Erlaubt: 1.0 bis 999.9\nGesendet wird: 1.0"},
        Case{"RecordNameLongerThanTheUnitHolds", Record, ColumnName, "Einundzwanzig Zeichen",
             "Das Bedienteil nimmt h\xF6"
             "chstens 14 Zeichen.\nGesendet wird: Einundzwanzig "}),
    [](const auto& info) { return std::string(info.param.name); });

// An unnamed row is not sent, so what it holds changes nothing; but a cell there that the
// older generation cannot read still stops its sending.
TEST(CellMarks, UnnamedRowsAreMarkedOnlyWhereTheSendingStops) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    PlainGrid grid = RowWith(ColumnShot, "3.0");
    // Row 2 has no name and its 1234 can be read as a number, so neither generation marks it
    // although it exceeds the limit.
    grid.SetCell(ColumnLead, 2, "1234");
    grid.SetCell(ColumnName, 3, "");
    // The "x" stops a block sending even in an unnamed row. The record unit reads letters as the
    // lowest value, and as the row is not sent, no mark is left there.
    grid.SetCell(ColumnRunOn, 3, "x");
    EXPECT_EQ(CellMarks(Block, grid, texts),
              (std::vector<CellMark>{{3, ColumnRunOn, NoNumber + "\nErlaubt: 0.0 bis 9.9"}}));
    EXPECT_EQ(CellMarks(Record, grid, texts), std::vector<CellMark>{});
}

// What the look before a sending lists, and the cells the sending stops on, are exactly
// the marked cells, each telling what the list says is sent.
TEST(CellMarks, AreTheCellsTheLookBeforeASendingListsAndTheNoNumbers) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    PlainGrid grid;
    // The rows mix values in range, out of range, unreadable and empty, with an unnamed row before
    // a named one. Several cells differ by generation: a lead time of 0.5 is in range for the
    // block unit but below the record unit's 1.0, and "7,5" is readable only for the record unit.
    const std::vector<std::vector<std::string>> rows = {
        {"Duell", "7.0", "3.0", "2.0", "5"},
        {"Schnellfeuer mit langem Namen", "0.5", "", "99", "11"},
        {"Zelto", "abc", "12345", "7,5", ""},
        {"Ohne", "100", "0", "-1", "0"},
        {"", "1234", "x", "", "77"},
        {"Nach der Luecke", "7.25", "8.05", "1e1", "3"},
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = ColumnName; c <= ColumnRepetitions; ++c)
            grid.SetCell(c, r + 1, rows[r][c - ColumnName]);

    for (const UnitGeneration* generation : {&Block, &Record}) {
        SCOPED_TRACE(std::string(generation->name));
        const std::vector<CellMark> marks = CellMarks(*generation, grid, texts);
        std::set<std::pair<int, int>> marked, listed;
        for (const CellMark& mark : marks)
            marked.insert({mark.row, mark.column});
        // The set drops duplicates, so equal sizes mean that no cell is marked twice.
        EXPECT_EQ(marked.size(), marks.size()) << "a cell marked twice";
        for (const CellChange& change : SendingChanges(*generation, grid)) {
            listed.insert({change.row, change.column});
            const auto mark = std::find_if(marks.begin(), marks.end(), [&](const CellMark& m) {
                return m.row == change.row && m.column == change.column;
            });
            // This has to stop the test, because the next line dereferences the iterator.
            ASSERT_NE(mark, marks.end()) << change.row << '/' << change.column;
            EXPECT_TRUE(mark->tip.ends_with("\nGesendet wird: " + change.sent)) << mark->tip;
        }
        for (const CellProblem& cell : UnreadableCells(*generation, grid)) {
            // The insertion must succeed: a cell is either listed with a replacement value or
            // reported as unreadable, not both.
            EXPECT_TRUE(listed.insert({cell.row, cell.column}).second);
            EXPECT_TRUE(marked.contains({cell.row, cell.column}));
        }
        // The loops above only show that listed cells are marked; the equality also rules out a
        // mark on a cell that neither list contains.
        EXPECT_EQ(marked, listed);
        // Guards against a vacuous pass, since empty lists would satisfy the comparisons above.
        EXPECT_GT(marks.size(), 10u);
    }
}

TEST(CellMarks, SpeakTheChosenLanguage) {
    TextTable texts;
    std::string current;
    LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", texts, current);
    // An empty name here means that no language was loaded, and the comparison of the tips would
    // then say nothing about the translation.
    ASSERT_FALSE(current.empty());
    PlainGrid grid = RowWith(ColumnName, "Einundzwanzig Zeichen");
    grid.SetCell(ColumnShot, 1, "12345");
    grid.SetCell(ColumnLead, 1, "abc");
    // The comparison depends on order. The lead column comes before the shot column in the grid,
    // yet the unreadable lead time is expected last, after the two cells that are sent with
    // another value.
    EXPECT_EQ(
        CellMarks(Block, grid, texts),
        (std::vector<CellMark>{
            {1, ColumnName,
             "The control unit takes at most 16 characters.\nSent: Einundzwanzig Ze"},
            {1, ColumnShot, "Allowed: 1.0 to 999.9\nSent: 999.9"},
            {1, ColumnLead, "Not a number: the sending stops at this cell.\nAllowed: 0.0 to 99.9"},
        }));
}

} // namespace
