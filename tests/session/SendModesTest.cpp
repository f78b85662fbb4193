#include <gtest/gtest.h>

#include <algorithm>

#include "link/Protocol.h"
#include "session/UnitSession.h"
#include "support/KeepingUnit.h"
#include "support/TransferRig.h"

using namespace qk7;

// Only the chosen modes sent, in virtual time, to a unit that keeps what it gets: read
// first, the rest sent back as the unit held it, read back and compared.
namespace {

using enum TransferResult;

class KeptEntries : public TransferRecords {
public:
    std::string Keep(HistoryEntry entry) override {
        kinds.push_back(entry.kind);
        return {};
    }
    void SendingStarts(const std::string&) override {}
    void SendingEnded(const std::string&, bool) override {}
    std::vector<EntryKind> kinds;
};

// Modes 1 to 5, with quirks: bytes a sending of the grid would write otherwise (a name
// ending in a byte the grid drops, a flag bit it has no switch for, the record's reserved
// bytes).
std::vector<std::uint8_t> HeldImage(const UnitGeneration& generation, bool quirks = true) {
    UnitSettings unit;
    unit.displayTexts = {"V", "S", "N", "R", "Z", "Bereit", "Achtung", "Start"};
    for (int entry = 0; entry < 5; ++entry) {
        unit.modes[entry] = {.values = {static_cast<std::uint16_t>(70 + entry), 80, 20, 1},
                             .ModeFlags = static_cast<std::uint8_t>(quirks ? 0x81 : 0x80),
                             .ModeName =
                                 "Mode " + std::to_string(entry + 1) + (quirks ? "\xE9" : "")};
    }
    std::vector<std::uint8_t> image = generation.encodeImage(unit);
    if (quirks && &generation == &RecordGeneration())
        for (int entry = 0; entry < 5; ++entry)
            image[ModeRecordOffset(entry) + ModeRecordUsedSize + 3] = 0x5A;
    return image;
}

class SendModesTest : public testing::TestWithParam<const UnitGeneration*> {
protected:
    SendModesTest() {
        unit.Attach(rig.device);
        for (int row = 1; row <= 6; ++row) {
            rig.grid.SetCell(ColumnName, row, "New " + std::to_string(row));
            rig.grid.SetCell(ColumnLead, row, "9.9");
            rig.grid.SetCell(ColumnShot, row, "4.0");
            rig.grid.SetCell(ColumnRunOn, row, "1.0");
            rig.grid.SetCell(ColumnRepetitions, row, "3");
            rig.grid.SetSwitch(row - 1, true);
        }
    }
    const UnitGeneration& Generation() const { return *GetParam(); }

    SessionResult SendModes(ModesRequest request) {
        UnitSession session({.port = rig.device,
                             .pause = rig.clock,
                             .bar = rig.bar,
                             .records = records,
                             .portName = "COM7"});
        return session.SendModes(request, rig.grid, rig.settings);
    }
    bool SomethingSent() const {
        return std::ranges::count(rig.device.WrittenBytes(), SendingStart) > 0;
    }

    TransferRig rig;
    const std::vector<std::uint8_t> held = HeldImage(Generation());
    KeepingUnit unit{Generation(), held};
    KeptEntries records;
};

TEST_P(SendModesTest, TheUnitsOtherModesAreByteForByteWhatTheyWere) {
    std::vector<ValueDifference> listed;
    const SessionResult result = SendModes({.rows = {2, 4}, .confirmSending = [&](const auto& s) {
                                                listed = s.values;
                                                return true;
                                            }});

    ASSERT_TRUE(result.transfer && result.readBack);
    EXPECT_EQ(result.transfer->outcome.result, Done);
    EXPECT_TRUE(result.compared);
    EXPECT_TRUE(result.Same());
    EXPECT_EQ(unit.sendings, 1);
    EXPECT_EQ(records.kinds,
              (std::vector{EntryKind::Backup, EntryKind::Sending, EntryKind::ReadBack}));
    for (int offset = 0; offset < Generation().imageSize; ++offset) {
        const std::optional<int> mode = ModeOfField(Generation().fieldAt(offset));
        if (mode == 1 || mode == 3) continue;
        EXPECT_EQ(unit.image[offset], held[offset]) << Generation().fieldAt(offset).name;
    }
    const UnitSettings now = SettingsAsRead(Generation(), unit.image, {});
    EXPECT_EQ(now.modes[1].ModeName, "New 2");
    EXPECT_EQ(now.modes[3].ModeName, "New 4");
    EXPECT_EQ(now.modes[3].ModeFlags, 0xC0);
    EXPECT_TRUE(std::ranges::all_of(listed, [](const ValueDifference& difference) {
        return difference.field.index == 1 || difference.field.index == 3;
    }));
    EXPECT_FALSE(listed.empty());
    // The chosen rows show what was sent; the others keep what the user typed.
    EXPECT_EQ(rig.grid.Cell(ColumnLead, 2), "9.9");
    EXPECT_EQ(rig.grid.Cell(ColumnName, 1), "New 1");
    EXPECT_EQ(rig.grid.Cell(ColumnName, 6), "New 6");
}

TEST_P(SendModesTest, NothingIsSentWhereNothingWouldChangeOrTheUserSaysNo) {
    unit.image = HeldImage(Generation(), false);
    const std::vector<std::uint8_t> plain = unit.image;
    UnitSettings shown;
    PlainGrid grid;
    AdoptReadOut(SettingsAsRead(Generation(), plain, {}), shown, grid);
    CopyModeRows(grid, {2, 3}, rig.grid);
    const SessionResult same = SendModes({.rows = {2, 3}});
    EXPECT_TRUE(same.alreadyHeld);
    EXPECT_FALSE(same.transfer);
    EXPECT_FALSE(SomethingSent());

    const SessionResult cancelled =
        SendModes({.rows = {6}, .confirmSending = [](const auto&) { return false; }});
    ASSERT_TRUE(cancelled.transfer);
    EXPECT_EQ(cancelled.transfer->outcome.result, Cancelled);
    EXPECT_FALSE(SomethingSent());

    // A value beyond the unit's range in a chosen row: asked first.
    rig.grid.SetCell(ColumnRepetitions, 6, "150");
    std::vector<CellChange> asked;
    const SessionResult refused = SendModes({.rows = {6}, .confirmChanges = [&](const auto& c) {
                                                 asked = c;
                                                 return false;
                                             }});
    EXPECT_EQ(refused.transfer->outcome.result, Cancelled);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].row, 6);
    EXPECT_FALSE(SomethingSent());
    EXPECT_EQ(unit.image, plain);
}

// A record unit takes its modes without a gap: a choice that would leave one is refused
// before the unit hears of a sending; a block unit takes it.
TEST_P(SendModesTest, AGapIsRefusedWhereTheUnitCannotTakeIt) {
    rig.grid.SetCell(ColumnName, 8, "Far");
    const SessionResult result = SendModes({.rows = {8}});
    ASSERT_TRUE(result.transfer);
    const bool record = &Generation() == &RecordGeneration();
    EXPECT_EQ(result.transfer->outcome.result, record ? GapInNames : Done);
    EXPECT_EQ(SomethingSent(), !record);
    EXPECT_EQ(unit.image == held, record);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, SendModesTest,
                         testing::Values(&BlockGeneration(), &RecordGeneration()),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
