#include <gtest/gtest.h>

#include "link/Comparison.h"
#include "support/GridRows.h"
#include "support/TransferRig.h"

using namespace qk7;

// A read-out compared with the grid: what a sending of the grid would change in the unit.
namespace {

using enum TransferResult;

} // namespace

namespace qk7 {
void PrintTo(const ValueDifference& difference, std::ostream* out) {
    *out << StandardValueName(difference.field) << ": " << difference.wanted << " / "
         << difference.kept;
}
} // namespace qk7

namespace {

// What a unit of the generation holds after a sending of the grid, as the unit itself
// keeps a sending: the pieces written over its image.
UnitSettings UnitAfterSending(const UnitGeneration& generation, const PlainGrid& typed,
                              UnitSettings settings = {}) {
    PlainGrid grid = typed;
    generation.convertGrid(generation, grid, settings);
    std::vector<std::uint8_t> held = generation.encodeImage({});
    const std::vector<std::uint8_t> sent = generation.imageToSend(settings, grid);
    for (const SendingPiece& piece : generation.piecesOf(sent))
        std::copy_n(sent.begin() + piece.offset, piece.size, held.begin() + piece.offset);
    return SettingsAsRead(generation, held, {});
}

class ComparisonTest : public testing::TestWithParam<const UnitGeneration*> {
protected:
    const UnitGeneration& Generation() const { return *GetParam(); }

    Comparison Compare(const UnitSettings& unit) {
        rig.Use(FakeUnitOf(Generation(), Generation().encodeDump(unit)));
        TransferContext context = rig.Context();
        return CompareWithUnit(context);
    }

    TransferRig rig;
};

// Values beyond the unit's range, finer than a tenth and a long name: compared as the
// sending would give them, so a unit that took such a sending shows no difference.
TEST_P(ComparisonTest, AUnitThatTookTheGridDiffersInNothing) {
    rig.grid = RowWith(ColumnLead, "100.04");
    rig.grid.SetCell(ColumnName, 2, "Ein sehr langer Name fuer die Scheibe");
    for (int column = ColumnLead; column <= ColumnRepetitions; ++column)
        rig.grid.SetCell(column, 2, "0");
    rig.grid.SetSwitch(SwitchBox(1, 1), true);
    const UnitSettings unit = UnitAfterSending(Generation(), rig.grid);
    const Workbench::Snapshot before = rig.Take();

    const Comparison comparison = Compare(unit);

    EXPECT_EQ(comparison.outcome.result, Done);
    EXPECT_EQ(comparison.differences, std::vector<ValueDifference>{});
    rig.ExpectUnchangedSince(before);
}

// Each field that the unit holds otherwise, named by its mode and field, with the grid's
// value and the unit's; modes unnamed on both sides are not in use.
TEST_P(ComparisonTest, NamesEachFieldTheUnitHoldsOtherwise) {
    rig.grid = RowWith(ColumnLead, "7.0");
    rig.displayTexts[1] = "SZ";
    UnitSettings unit = UnitAfterSending(Generation(), rig.grid, rig.settings);
    unit.modes[0].ShotTime = 31;
    unit.modes[0].ModeFlags |= ModeFlagEndless;
    unit.displayTexts[1] = "SX";
    unit.modes[5].LeadTime = 40; // unnamed on both sides

    const Comparison comparison = Compare(unit);

    const std::vector<ValueDifference> expected = {
        {{StandardValue::DisplayText, 1}, "SZ", "SX"},
        {{StandardValue::ShotTime, 0}, "30", "31"},
        {{StandardValue::SwitchA, 0}, "0", "1"},
    };
    EXPECT_EQ(comparison.differences, expected);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ComparisonTest,
                         testing::Values(&BlockGeneration(), &RecordGeneration()),
                         [](const auto& info) { return std::string(info.param->name); });

// Where a sending would stop before it sends, the comparison says why, as the sending does.
TEST(ComparisonRefusal, ACellTheUnitCannotReadOrAGapInTheNames) {
    struct Case {
        const UnitGeneration* generation;
        PlainGrid grid;
        TransferResult result;
    };
    PlainGrid gap = RowWith(ColumnLead, "7.0");
    gap.SetCell(ColumnName, 3, "Nach der Luecke");
    for (const Case& test : {Case{&BlockGeneration(), RowWith(ColumnShot, "3,0"), NotANumber},
                             Case{&RecordGeneration(), gap, GapInNames}}) {
        TransferRig rig;
        rig.grid = test.grid;
        rig.Use(FakeUnitOf(*test.generation, test.generation->encodeDump({})));
        TransferContext context = rig.Context();
        const Comparison comparison = CompareWithUnit(context);
        EXPECT_EQ(comparison.outcome.result, test.result) << test.generation->name;
        EXPECT_TRUE(comparison.outcome.read) << "what was read is still there to keep";
        EXPECT_TRUE(comparison.differences.empty());
    }
}

} // namespace
