/*
 * Checks which typed values a sending would alter, first with SendingChanges called directly on a
 * grid and then as a question asked during SendToUnit. The table runs one cell at a time through
 * both unit generations and compares the returned list. The last two tests drive a sending against
 * a fake device and set confirmChanges, whose return value decides whether the sending goes on.
 * Each sending has its own rig, so written bytes and grids can be compared between runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GridRows.h"
#include "support/TransferRig.h"

namespace {

using namespace qk7;

struct Case {
    const char* name;
    const UnitGeneration& generation;
    int column;
    std::string typed;
    std::string sent; // empty: no change
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SendingChangesTest : public testing::TestWithParam<Case> {};

TEST_P(SendingChangesTest, TellWhatTheUnitGetsInsteadOfTheCell) {
    const Case& c = GetParam();
    const std::vector<CellChange> changes =
        SendingChanges(c.generation, RowWith(c.column, c.typed));
    // Both branches compare the whole list, so a change reported for another cell of the row fails
    // too. This requires the other cells that RowWith fills in to be sent as they stand.
    if (c.sent.empty())
        EXPECT_EQ(changes, std::vector<CellChange>{});
    else
        EXPECT_EQ(changes, (std::vector<CellChange>{{1, c.column, c.typed, c.sent}}));
}

const UnitGeneration& Block = BlockGeneration();
const UnitGeneration& Record = RecordGeneration();

// The finer-than-a-tenth case pins cutting, not rounding up: 7.25 becomes 7.2. Names are cut at a
// length that depends on the generation: 21 characters keep 16 on the block unit, 15 keep 14 on
// the record unit. An unreadable cell such as "abc" gives no change on the block unit, while the
// record unit reads it as the lowest value and lists 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cells, SendingChangesTest,
    testing::Values(Case{"ShotTimeBelowTheRange", Block, ColumnShot, "0.5", "1.0"},
                    Case{"ShotTimeEmpty", Block, ColumnShot, "", "1.0"},
                    Case{"ShotTimeAboveTheRange", Block, ColumnShot, "12345", "999.9"},
                    Case{"LeadTimeAboveTheRange", Block, ColumnLead, "100", "99.9"},
                    Case{"LeadTimeFinerThanATenth", Block, ColumnLead, "7.25", "7.2"},
                    Case{"RunOnTimeAboveTheRange", Block, ColumnRunOn, "99", "9.9"},
                    Case{"RepetitionsAboveTheRange", Block, ColumnRepetitions, "11", "10"},
                    Case{"RepetitionsEmpty", Block, ColumnRepetitions, "", "1"},
                    Case{"AZeroAfterTheTenthChangesNothing", Block, ColumnLead, "7.20", ""},
                    Case{"BlanksChangeNothing", Block, ColumnShot, " 3 ", ""},
                    Case{"NoNumberIsNoChangeButARefusal", Block, ColumnLead, "abc", ""},
                    Case{"NameLongerThanTheUnitHolds", Block, ColumnName, "Einundzwanzig Zeichen",
                         "Einundzwanzig Ze"},
                    Case{"RecordNameOfFifteen", Record, ColumnName, "Fuenfzehn Zeich",
                         "Fuenfzehn Zeic"},
                    Case{"RecordLeadTimeBelowTheRange", Record, ColumnLead, "0.5", "1.0"},
                    Case{"RecordCommaChangesNothing", Record, ColumnLead, "7,5", ""},
                    Case{"RecordReadsLettersAsTheLowest", Record, ColumnShot, "abc", "1.0"},
                    Case{"RecordRunOnTimeInItsRange", Record, ColumnRunOn, "15", ""},
                    Case{"RecordRepetitionsAboveTheRange", Record, ColumnRepetitions, "150", "99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SendingChanges, UnnamedRowsAreNotSentAsTheyStand) {
    PlainGrid grid;
    // 1234 is far above the lead time's limit of 99.9, so it would be listed if row 2 had a name.
    grid.SetCell(ColumnLead, 2, "1234");
    EXPECT_TRUE(SendingChanges(BlockGeneration(), grid).empty());
}

// The question comes once the unit is known and before anything goes out; a "no" leaves
// the grid and the settings as they were, a "yes" sends the bytes of a sending without it.
TEST(SendingChanges, AreAskedBeforeTheSending) {
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "cancelled");
        TransferRig rig;
        rig.Use(BlockUnit({}));
        rig.grid = RowWith(ColumnShot, "0.5");
        // The snapshot has to follow the grid setup and precede the sending, or the comparison
        // after a "no" would show the test's own edits.
        const auto before = rig.Take();
        std::vector<CellChange> asked;
        TransferContext context = rig.Context();
        context.confirmChanges = [&](const std::vector<CellChange>& changes) {
            asked = changes;
            return agreed;
        };
        const TransferOutcome outcome = SendToUnit(context);

        // Checked before the branch, because the question must be the same whichever answer
        // follows.
        EXPECT_EQ(asked, (std::vector<CellChange>{{1, ColumnShot, "0.5", "1.0"}}));
        if (!agreed) {
            EXPECT_EQ(outcome.result, TransferResult::Cancelled);
            // The single 'T' is the identification request: the limits depend on the generation,
            // so the unit must answer before the changes can be worked out.
            EXPECT_EQ(rig.device.WrittenBytes(), std::vector<std::uint8_t>{'T'});
            EXPECT_FALSE(rig.device.Connected());
            rig.ExpectUnchangedSince(before);
            continue;
        }
        EXPECT_EQ(outcome.result, TransferResult::Done);
        // A second rig with the same unit and grid, but without the test's callback, supplies the
        // reference bytes. Sharing one rig would mix the two sendings and start the second from a
        // grid already rewritten.
        TransferRig unasked;
        unasked.Use(BlockUnit({}));
        unasked.grid = RowWith(ColumnShot, "0.5");
        TransferContext plain = unasked.Context();
        ASSERT_EQ(SendToUnit(plain).result, TransferResult::Done);
        EXPECT_EQ(rig.device.WrittenBytes(), unasked.device.WrittenBytes());
    }
}

TEST(SendingChanges, AGridThatSendsAsItStandsIsNotAsked) {
    TransferRig rig;
    rig.Use(RecordUnit({}));
    rig.grid = RowWith(ColumnShot, "3.0");
    TransferContext context = rig.Context();
    // A call is caught twice: ADD_FAILURE records it, and the returned false would cancel the
    // sending and break the check for Done.
    context.confirmChanges = [](const std::vector<CellChange>&) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };
    EXPECT_EQ(SendToUnit(context).result, TransferResult::Done);
}

} // namespace
