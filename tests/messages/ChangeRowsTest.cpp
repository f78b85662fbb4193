#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "messages/ChangeRows.h"
#include "support/GridRows.h"

using namespace qk7;

namespace {

TextTable BuiltInTexts() {
    TextTable texts;
    LoadBuiltInTexts(texts);
    return texts;
}

SendingSide Typed(const PlainGrid& grid) {
    return {grid, {}};
}

ChangeRow Heading(const UnitGeneration& generation, const TextTable& texts) {
    return {"", FillIn(texts[TextUnitOfGeneration], {std::string(generation.name)}), "", ""};
}

std::vector<ChangeRow> RowsOf(const SendingSide& table, const SendingSide& file,
                              const TextTable& texts) {
    return FileComparisonRows(CompareSendings(table, file), table, file, "plan.txt", texts);
}

// What every generation gives alike is listed once; what they give otherwise, under
// each generation's name; nothing where the grid and the file give the same.
TEST(FileComparisonRows, AreHeadedByGenerationOnlyWhereTheGenerationsDiffer) {
    const TextTable texts = BuiltInTexts();
    const SendingSide table = Typed(RowWith(ColumnLead, "7.0"));
    EXPECT_TRUE(RowsOf(table, Typed(RowWith(ColumnLead, "7.0")), texts).empty());

    const std::vector<ChangeRow> alike = RowsOf(table, Typed(RowWith(ColumnLead, "8.0")), texts);
    ASSERT_EQ(alike.size(), 1u);
    EXPECT_EQ(alike[0].mode, "1");
    EXPECT_EQ(alike[0].typed, "7.0");
    EXPECT_EQ(alike[0].result, "8.0");

    // A name after an unnamed mode: one protocol refuses the file, the other compares it.
    PlainGrid gap = RowWith(ColumnLead, "7.0");
    gap.SetCell(ColumnName, 3, "Drei");
    const std::vector<ChangeRow> apart = RowsOf(table, Typed(gap), texts);
    const auto block = std::ranges::find(apart, Heading(BlockGeneration(), texts));
    const auto record = std::ranges::find(apart, Heading(RecordGeneration(), texts));
    EXPECT_EQ(block, apart.begin());
    ASSERT_NE(record, apart.end());
    EXPECT_GT(record - block, 1) << "the block protocol's own lines under its name";
    EXPECT_GT(apart.end() - record, 1) << "the record protocol's own lines under its name";
}

// Before a sending of chosen modes the unit's own value comes first, then what it gets.
TEST(ChosenSendingRows, ShowWhatTheUnitHoldsBeforeWhatItGets) {
    const TextTable texts = BuiltInTexts();
    const ModesSending sending{
        .values = {{{StandardValue::LeadTime, 0}, "80", "70"}},
        .bytes = {{ImageField{}, {0x01}, {0x02}}},
    };
    const std::vector<ChangeRow> rows = ChosenSendingRows(sending, texts, DisplayTexts{});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].typed, "7.0");
    EXPECT_EQ(rows[0].result, "8.0");
    EXPECT_EQ(rows[1].typed, "02");
    EXPECT_EQ(rows[1].result, "01");
}

// Before a save the cells a sending would change come first, then what the file cannot
// hold; a display text is named as its field in the display-texts dialog.
TEST(SavingRows, ListTheSendingsChangesThenTheFilesLosses) {
    const TextTable texts = BuiltInTexts();
    const std::vector<ChangeRow> rows =
        SavingRows({{.row = 2, .column = ColumnLead, .typed = "7.05", .sent = "7.1"}},
                   {{{StandardValue::DisplayText, 5}, "Bereit zum Start", "Bereit zum"}}, texts,
                   DisplayTexts{});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (ChangeRow{"2", "", "7.05", "7.1"}));
    EXPECT_EQ(rows[1], (ChangeRow{"", texts[TextLineOneReady], "Bereit zum Start", "Bereit zum"}));
}

} // namespace
