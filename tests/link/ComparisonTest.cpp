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
void PrintTo(const ByteDifference& difference, std::ostream* out) {
    *out << difference.field.name << ": " << testing::PrintToString(difference.sent) << " / "
         << testing::PrintToString(difference.held);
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

// What a unit holding these settings answers to a read-out.
std::vector<std::uint8_t> DumpOf(const UnitGeneration& generation, const UnitSettings& unit) {
    return generation.dumpOfImage(generation.encodeImage(unit));
}

class ComparisonTest : public testing::TestWithParam<const UnitGeneration*> {
protected:
    const UnitGeneration& Generation() const { return *GetParam(); }

    Comparison Compare(const UnitSettings& unit) {
        rig.Use(FakeUnitOf(Generation(), DumpOf(Generation(), unit)));
        TransferContext context = rig.Context();
        return CompareWithUnit(context);
    }

    TransferRig rig;
};

// Values beyond the unit's range, finer than a tenth and a long name: a unit that took
// such a sending holds every byte that was sent, but not what the grid says. Each such
// value is named with the grid's value.
TEST(ComparisonWithTheGrid, AUnitThatTookTheGridDiffersWhereTheSendingChangedIt) {
    PlainGrid grid = RowWith(ColumnLead, "100.04");
    grid.SetCell(ColumnName, 2, "Ein sehr langer Name fuer die Scheibe");
    for (int column = ColumnLead; column <= ColumnRepetitions; ++column)
        grid.SetCell(column, 2, "0");
    grid.SetSwitch(SwitchBox(1, 1), true);
    const std::string name = "Ein sehr langer Name fuer die Scheibe";
    const struct {
        const UnitGeneration* generation;
        std::vector<ValueDifference> differences;
    } cases[] = {
        {&BlockGeneration(),
         {{{StandardValue::LeadTime, 0}, "100.04", "999"},
          {{StandardValue::ModeName, 1}, name, "Ein sehr langer"},
          {{StandardValue::ShotTime, 1}, "0", "10"},
          {{StandardValue::Repetitions, 1}, "0", "1"}}},
        {&RecordGeneration(),
         {{{StandardValue::LeadTime, 0}, "100.04", "999"},
          {{StandardValue::ModeName, 1}, name, "Ein sehr lange"},
          {{StandardValue::LeadTime, 1}, "0", "10"},
          {{StandardValue::ShotTime, 1}, "0", "10"},
          {{StandardValue::Repetitions, 1}, "0", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.generation->name);
        TransferRig rig;
        rig.grid = grid;
        rig.Use(FakeUnitOf(*c.generation,
                           DumpOf(*c.generation, UnitAfterSending(*c.generation, grid))));
        const Workbench::Snapshot before = rig.Take();
        TransferContext context = rig.Context();

        const Comparison comparison = CompareWithUnit(context);

        EXPECT_EQ(comparison.outcome.result, Done);
        EXPECT_EQ(comparison.differences, c.differences);
        EXPECT_EQ(comparison.bytes, std::vector<ByteDifference>{}) << "every byte as sent";
        rig.ExpectUnchangedSince(before);
    }
}

// Each field that the unit holds otherwise, named by its mode and field, with the grid's
// value and the unit's; modes unnamed on both sides are not in use.
TEST_P(ComparisonTest, NamesEachFieldTheUnitHoldsOtherwise) {
    rig.grid = RowWith(ColumnLead, "7.0");
    rig.displayTexts[1] = "SZ";
    UnitSettings unit = UnitAfterSending(Generation(), rig.grid, rig.settings);
    unit.modes[0].ShotTime() = 31;
    unit.modes[0].ModeFlags |= ModeFlagEndless;
    unit.displayTexts[1] = "SX";
    unit.modes[5].LeadTime() = 40; // unnamed on both sides

    const Comparison comparison = Compare(unit);

    const std::vector<ValueDifference> expected = {
        {{StandardValue::DisplayText, 1}, "SZ", "SX"},
        {{StandardValue::ShotTime, 0}, "30", "31"},
        {{StandardValue::SwitchA, 0}, "0", "1"},
    };
    EXPECT_EQ(comparison.differences, expected);
    // The flag byte is compared whole: its switch is a value, the byte is told as well. The
    // block protocol sends the times of unused modes too.
    std::vector<ByteDifference> bytes = {{ModeField(0, ImagePart::FlagByte), {0x80}, {0xC0}}};
    if (&Generation() == &BlockGeneration())
        bytes.insert(bytes.begin(), {ValueField(StandardValue::LeadTime, 5), {0, 0}, {40, 0}});
    EXPECT_EQ(comparison.bytes, bytes);
}

// A unit that keeps any one byte of a sending wrong is found out, and the field of that
// byte named: as a value where it carries one, else by its bytes. A broken marker leaves
// no read-out, but the bytes of the dump.
TEST_P(ComparisonTest, EveryByteASendingSetsIsCompared) {
    for (int row = 1; row <= ModeCount; ++row) {
        const PlainGrid one = RowWith(ColumnLead, std::to_string(row) + ".5");
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            rig.grid.SetCell(column, row, one.Cell(column, 1));
    }
    rig.displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    const std::vector<std::uint8_t> sent = ImageAfterSending(Generation(), rig.settings, rig.grid);
    int bytes = 0;
    for (const SendingPiece& piece : Generation().piecesOf(sent))
        for (int offset = piece.offset; offset < piece.offset + piece.size; ++offset) {
            SCOPED_TRACE(offset);
            ++bytes;
            std::vector<std::uint8_t> held = sent;
            ++held[offset];
            rig.Use(FakeUnitOf(Generation(), Generation().dumpOfImage(held)));
            TransferContext context = rig.Context();
            const Comparison comparison = CompareWithUnit(context);
            const bool marker =
                &Generation() == &RecordGeneration() && offset == SettingsMarkerOffset;
            ASSERT_EQ(comparison.outcome.result, marker ? DumpUnusable : Done);
            const ImageField field = Generation().fieldAt(offset);
            std::vector<std::string> named;
            for (const ValueDifference& difference : comparison.differences)
                named.push_back(StandardValueName(difference.field));
            for (const ByteDifference& difference : comparison.bytes)
                named.push_back(difference.field.name);
            EXPECT_NE(std::ranges::find(named, field.name), named.end()) << field.name;
        }
    EXPECT_EQ(bytes, Generation().imageSize) << "all 16 modes named: every byte is sent";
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
        rig.Use(FakeUnitOf(*test.generation, DumpOf(*test.generation, {})));
        TransferContext context = rig.Context();
        const Comparison comparison = CompareWithUnit(context);
        EXPECT_EQ(comparison.outcome.result, test.result) << test.generation->name;
        EXPECT_TRUE(comparison.outcome.read) << "what was read is still there to keep";
        EXPECT_TRUE(comparison.differences.empty());
    }
}

} // namespace
