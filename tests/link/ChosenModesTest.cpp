#include <gtest/gtest.h>

#include "link/ChosenModes.h"
#include "link/Protocol.h"
#include "support/TransferRig.h"

using namespace qk7;

// Only the chosen modes of the grid replace the unit's: everything else stays byte for
// byte as the unit holds it, on both generations.
namespace {

using enum TransferResult;

// Modes 1 to 5, the first with a name whose last byte the grid cannot show and a flag bit
// it has no switch for, and bytes a sending of the grid would write otherwise: the
// record's reserved bytes and header filler, the block's labels filler.
std::vector<std::uint8_t> HeldImage(const UnitGeneration& generation) {
    UnitSettings unit;
    unit.displayTexts = {"V", "S", "N", "R", "Z", "Bereit", "Achtung", "Start"};
    for (int entry = 0; entry < 5; ++entry) {
        ModeEntry& mode = unit.modes[entry];
        mode.ModeName = entry == 0 ? "Caf\xE9" : "Held " + std::to_string(entry + 1);
        mode.LeadTime() = 70 + entry;
        mode.ShotTime() = 80;
        mode.RunOnTime() = 20;
        mode.Repetitions() = 1;
        mode.ModeFlags = entry == 0 ? 0x81 : 0x80;
    }
    std::vector<std::uint8_t> image = generation.encodeImage(unit);
    if (&generation == &RecordGeneration()) {
        for (int entry = 0; entry < 5; ++entry)
            image[ModeRecordOffset(entry) + ModeRecordUsedSize] = 0x5A;
        image[SettingsFillerOffset] = 0x11;
    } else {
        image[BlockLabelsOffset + LabelCount * BlockLabelSize] = 'x';
    }
    return image;
}

// Rows 1 to 6 named, every value other than the unit's.
PlainGrid TypedGrid() {
    PlainGrid grid;
    for (int row = 1; row <= 6; ++row) {
        grid.SetCell(ColumnName, row, "New " + std::to_string(row));
        grid.SetCell(ColumnLead, row, "9.9");
        grid.SetCell(ColumnShot, row, "4.0");
        grid.SetCell(ColumnRunOn, row, "1.0");
        grid.SetCell(ColumnRepetitions, row, "3");
        grid.SetSwitch(ModeCount + row - 1, true);
    }
    return grid;
}

class ChosenModesTest : public testing::TestWithParam<const UnitGeneration*> {
protected:
    const UnitGeneration& Generation() const { return *GetParam(); }

    std::optional<ModesSending> Send(const PlainGrid& grid, const std::vector<int>& rows) {
        return SendingOfModes(Generation(), held, {}, grid, rows, outcome);
    }

    std::vector<std::uint8_t> held = HeldImage(Generation());
    TransferOutcome outcome;
};

TEST_P(ChosenModesTest, TheOtherModesAndTheTextsStayByteForByte) {
    const std::optional<ModesSending> sending = Send(TypedGrid(), {2, 4});
    ASSERT_TRUE(sending);
    ASSERT_EQ(sending->image.size(), held.size());
    for (int offset = 0; offset < Generation().imageSize; ++offset) {
        const std::optional<int> mode = ModeOfField(Generation().fieldAt(offset));
        if (mode == 1 || mode == 3) continue;
        EXPECT_EQ(sending->image[offset], held[offset])
            << "offset " << offset << ": " << Generation().fieldAt(offset).name;
    }
    const UnitSettings after = SettingsAsRead(Generation(), sending->image, {});
    const UnitSettings before = SettingsAsRead(Generation(), held, {});
    EXPECT_EQ(after.displayTexts, before.displayTexts);
    for (const int entry : {1, 3}) {
        EXPECT_EQ(after.modes[entry].ModeName, "New " + std::to_string(entry + 1));
        EXPECT_EQ(after.modes[entry].LeadTime(), 99);
        EXPECT_EQ(after.modes[entry].ModeFlags, 0x90);
    }
    EXPECT_EQ(after.modes[0].ModeName, "Caf\xE9") << "no trimming of a name not chosen";
    EXPECT_EQ(after.modes[4].ModeName, "Held 5");

    // Only what changes is listed: mode 2's and 4's values, nothing of the others.
    ASSERT_FALSE(sending->values.empty());
    for (const ValueDifference& difference : sending->values)
        EXPECT_TRUE(difference.field.index == 1 || difference.field.index == 3)
            << StandardValueName(difference.field);
    for (const ByteDifference& difference : sending->bytes) {
        const std::optional<int> mode = ModeOfField(difference.field);
        EXPECT_TRUE(mode == 1 || mode == 3) << difference.field.name;
    }
    EXPECT_TRUE(sending->changes.empty());
}

TEST_P(ChosenModesTest, ModesTheUnitHoldsAlreadyChangeNothing) {
    PlainGrid grid;
    UnitSettings shown;
    AdoptReadOut(SettingsAsRead(Generation(), held, {}), shown, grid);
    const std::optional<ModesSending> sending = Send(grid, {2, 3, 4, 5});
    ASSERT_TRUE(sending);
    EXPECT_TRUE(sending->ChangesNothing());
    EXPECT_EQ(sending->image, held);
}

// A chosen row's values beyond the unit's range are named as the sending names them; a
// row not chosen is not looked at.
TEST_P(ChosenModesTest, OnlyTheChosenRowsAreReadAndTheirChangesNamed) {
    PlainGrid grid = TypedGrid();
    grid.SetCell(ColumnRepetitions, 2, "150");
    grid.SetCell(ColumnLead, 3, "x");
    const std::optional<ModesSending> sending = Send(grid, {2});
    ASSERT_TRUE(sending);
    ASSERT_EQ(sending->changes.size(), 1u);
    EXPECT_EQ(sending->changes[0].row, 2);
    EXPECT_EQ(sending->changes[0].column, ColumnRepetitions);

    const bool strict = Generation().cellReading == CellReading::Strict;
    EXPECT_EQ(Send(grid, {3}).has_value(), !strict);
    if (strict) {
        EXPECT_EQ(outcome.result, NotANumber);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ChosenModesTest,
                         testing::Values(&BlockGeneration(), &RecordGeneration()),
                         [](const auto& info) { return std::string(info.param->name); });

// The record unit takes its modes without a gap: its number of modes follows a mode added
// or taken off the end, and a gap is refused before anything is sent.
TEST(ChosenRecordModes, TheNumberOfModesFollowsAndAGapIsRefused) {
    const UnitGeneration& record = RecordGeneration();
    const std::vector<std::uint8_t> held = HeldImage(record);
    PlainGrid grid = TypedGrid();
    grid.SetCell(ColumnName, 8, "Far");
    grid.SetCell(ColumnName, 5, "");
    const struct {
        std::vector<int> rows;
        std::optional<int> count; // nullopt: refused
        NameGap gap;
    } cases[] = {
        {{6}, 6, {}},    {{5}, 4, {}}, {{5, 6}, std::nullopt, {5, 6}}, {{8}, std::nullopt, {6, 8}},
        {{3, 5}, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        TransferOutcome outcome;
        const std::optional<ModesSending> sending =
            SendingOfModes(record, held, {}, grid, c.rows, outcome);
        ASSERT_EQ(sending.has_value(), c.count.has_value());
        if (!sending) {
            EXPECT_EQ(outcome.result, GapInNames);
            EXPECT_EQ(outcome.gap, c.gap);
            continue;
        }
        EXPECT_EQ(sending->image[SettingsCountOffset], *c.count);
    }
}

} // namespace
