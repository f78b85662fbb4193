/*
 * Checks reading the settings out of a unit over two protocols, block and record, with the device,
 * clock, grid and progress bar simulated by a rig. A test scripts the unit's answers, runs the
 * read-out, lets the rig adopt the outcome and compares model, grid, texts, image, bar calls and
 * port state. The dumps are built byte by byte, so lengths and offsets in the expectations follow
 * from the two builders. Tests of failures take a snapshot after arranging the rig and before
 * reading, and then demand that nothing has changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link/Protocol.h"
#include "support/TransferRig.h"

using namespace qk7;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Call = ProgressRecorder::Call;
using enum TransferResult;

// Overwrites in place and never grows the buffer, so offset plus length must stay within it. A
// literal passed here ends at its first zero byte, so zeros have to come from the buffer itself.
void Put(Bytes& bytes, int offset, const std::string& text) {
    std::copy(text.begin(), text.end(), bytes.begin() + offset);
}

// The size must not exceed the length of the bytes, or the range would run past their end.
Bytes Cut(const Bytes& bytes, int size) {
    return {bytes.begin(), bytes.begin() + size};
}

// ">", a block image with mode 1 "Duell" (25.8 s, 77.2 s, 13.3 s, 5 repetitions, both
// switches) and modes 2 to 16 unnamed, then 110 bytes that are not read.
Bytes BlockDump() {
    // The filler 0x5A stands wherever nothing is written below. The image takes 64 + 48 + 16 * 18
    // + 18 + 3 * 12 = 454 bytes, so with the marker the decoded part ends after byte 454 of 565.
    Bytes dump(565, 0x5A);
    dump[0] = '>';
    const int image = 1;
    for (int i = 0; i < 64 + 48; ++i)
        dump[image + i] = 0;
    // Times are stored low byte first: 0x02 + 256 * 0x01 = 258 tenths and 0x04 + 256 * 0x03 = 772
    // tenths.
    Put(dump, image + 0, "\x02\x01\x04\x03");
    // Three bytes per mode: run-on 0x85 = 133 tenths, repetitions, flags. In 0xD0, 0x40 is the
    // first switch and 0x10 the second.
    Put(dump, image + 64, "\x85\x05\xD0");
    Put(dump, image + 112, "Duell           \n\r");
    // A leading 0xFF marks a mode without a name; the line still has its 16 characters and line
    // end, so the offsets of later modes hold.
    for (int n = 2; n <= 16; ++n)
        Put(dump, image + 112 + 18 * (n - 1), "\xFF               \n\r");
    Put(dump, image + 400, "VzSzNzRpZk      \n\r");
    Put(dump, image + 418, "Bereit    \n\rStart 1   \n\rStart 2   \n\r");
    return dump;
}

// A record dump with the given count byte and the modes 1 to `named` called "Mode n",
// lead time 100 + n tenths; reserved bytes 0xEE, which the read-out must not take over.
Bytes RecordDump(std::uint8_t count, int named = 16) {
    // The header takes 53 bytes and each of the 16 records 32, which makes 565.
    Bytes dump(565, 0);
    dump[1] = count;
    dump[2] = '!';
    // These bytes differ from the zeros expected at the same place in the image, so a read-out
    // that took them over would be noticed.
    Put(dump, 3, "\xFF\xFF\xFF\xFF\xFF");
    // The three texts have ten bytes each and the labels below three each, filled up with zeros
    // where the block dump uses blanks.
    Put(dump, 8, "Bereit");
    Put(dump, 18, "Start 1");
    Put(dump, 28, "Start 2");
    Put(dump, 38, "Vz");
    Put(dump, 41, "Sz");
    Put(dump, 44, "Nz");
    Put(dump, 47, "Rp");
    Put(dump, 50, "Zk");
    for (int n = 1; n <= named; ++n) {
        // Mode 1 starts at 53 and mode 16 at 533. Within a record the name comes first, then lead
        // time at 15, shot time at 17, run-on at 19, repetitions at 20 and flags at 21.
        const int record = 53 + 32 * (n - 1);
        Put(dump, record, "Mode " + std::to_string(n));
        // At most 116, so the low byte is enough and the high byte stays zero.
        dump[record + 15] = 100 + n;
        dump[record + 17] = 200;
        dump[record + 19] = 0x85;
        dump[record + 20] = 3;
        dump[record + 21] = 0x90;
        for (int i = 22; i < 32; ++i)
            dump[record + i] = 0xEE;
    }
    return dump;
}

// Both builders carry these texts, so one expected value serves both protocols; the padding,
// blanks or zeros, must be gone.
const DisplayTexts DumpTexts{"Vz", "Sz", "Nz", "Rp", "Zk", "Bereit", "Start 1", "Start 2"};

class ReadOutTest : public testing::Test {
protected:
    // A model and grid from an earlier command, and an image from an earlier sending.
    void SetUp() override {
        // Every mode gets its own old name and lead time, so a value left behind, or one changed
        // by a failed read-out, can be told from what the dump holds.
        for (int i = 0; i < ModeCount; ++i) {
            rig.modes[i].ModeName = "Old " + std::to_string(i + 1);
            rig.modes[i].LeadTime() = 10 + i;
            rig.modes[i].ModeFlags = 0xC0;
        }
        rig.displayTexts = {"a", "b", "c", "d", "e", "f", "g", "h"};
        ShowModeValues(rig.modes, rig.grid);
        TrimModeNames(rig.modes);
        ShowModeNames(rig.modes, rig.displayTexts, rig.grid);
        rig.image.fill(0x55);
    }

    TransferOutcome ReadOut() { return ReadOutWith(rig); }

    // Reads out and takes over what was read, as the window does.
    static TransferOutcome ReadOutWith(TransferRig& on) {
        TransferContext context = on.Context();
        const TransferOutcome outcome = ReadFromUnit(context);
        on.Adopt(outcome);
        return outcome;
    }

    TransferRig rig;
};

TEST_F(ReadOutTest, BlockUnitReplacesTheWholeModelAndShowsIt) {
    rig.Use(BlockUnit(BlockDump()));
    const SettingsImage imageBefore = rig.image;
    const TransferOutcome outcome = ReadOut();

    EXPECT_EQ(outcome.result, Done);
    EXPECT_EQ(outcome.generation, &BlockGeneration());
    EXPECT_EQ(outcome.dumpBytes, 565);
    EXPECT_FALSE(rig.device.Connected());
    const ModeEntry& first = rig.modes[0];
    EXPECT_EQ(FieldsOf(rig.modes)[0], (ModeFields{258, 772, 133, 5, {}, 0xD0, "Duell"}));
    // The names marked with 0xFF must come out empty, not as a one-character name.
    for (int i = 1; i < ModeCount; ++i) {
        EXPECT_EQ(rig.modes[i].ModeName, "") << i;
        EXPECT_EQ(rig.grid.Cell(ColumnName, i + 1), "") << i;
    }
    EXPECT_EQ(rig.displayTexts, DumpTexts);
    EXPECT_EQ(rig.grid.Cell(ColumnName, 1), first.ModeName);
    EXPECT_EQ(rig.grid.Cell(ColumnLead, 1), "25.8");
    // Switch indexes 0 to 15 are the first switch of rows 1 to 16, and 16 to 31 the second, so 0
    // and 16 both belong to row 1.
    EXPECT_TRUE(rig.grid.Switch(0) && rig.grid.Switch(16));
    EXPECT_EQ(rig.image, imageBefore) << "the block protocol does not use the image";

    ASSERT_EQ(rig.device.written.size(), 2u);
    EXPECT_EQ(rig.device.written[0].byte, 'T');
    EXPECT_EQ(rig.device.written[1].byte, 'u');
    EXPECT_EQ(rig.device.written[1].at, 300) << "three pauses of 100 ms before the request";
    EXPECT_EQ(rig.bar.calls, (std::vector<Call>{{Call::Position, 0},
                                                {Call::Maximum, 100},
                                                {Call::Position, 100},
                                                {Call::Position, 0}}));
}

// The bar counts in percent of the dump, as it comes.
TEST_F(ReadOutTest, BlockBarFollowsTheBytesReceived) {
    FakeUnit unit = BlockUnit({});
    // Chunks of 100 bytes give percentages rounded down: 100 of 565 is 17, 200 is 35, 500 is 88,
    // and the last 65 bytes complete the 100.
    unit.requests['u'] = {InChunks(BlockDump(), 100, 20, 1)};
    rig.Use(unit);
    EXPECT_EQ(ReadOut().result, Done);
    EXPECT_EQ(rig.bar.Positions(), (std::vector<int>{0, 17, 35, 53, 70, 88, 100, 0}));
}

TEST_F(ReadOutTest, BlockChunkPastTheDumpsEndIsLeftUnread) {
    Bytes dump = BlockDump();
    dump.resize(600, 0x5A);
    FakeUnit unit = BlockUnit({});
    // After the first 500 bytes 65 are missing, but the next chunk has 100 and stays in the queue
    // whole. The read-out still succeeds because the 455 decoded bytes have come.
    unit.requests['u'] = {InChunks(dump, 500, 20, 20)};
    rig.Use(unit);
    EXPECT_EQ(ReadOut().result, Done);
    EXPECT_EQ(rig.modes[0].ModeName, "Duell");
    EXPECT_EQ(rig.device.Waiting().size(), 100u);
}

TEST_F(ReadOutTest, BlockTimeoutLeavesPortOpenAndBarForTheNextCommand) {
    // All decoded bytes are there, yet the block protocol goes on waiting for the full 565 and
    // times out. The bar stops at 455 * 100 / 565 = 80.
    rig.Use(BlockUnit(Cut(BlockDump(), 455)));
    const auto before = rig.Take();
    const TransferOutcome outcome = ReadOut();

    EXPECT_EQ(outcome.result, DumpTimedOut);
    EXPECT_EQ(outcome.dumpBytes, 455);
    EXPECT_TRUE(rig.device.Connected());
    EXPECT_EQ(rig.bar.Positions(), (std::vector<int>{0, 80}));
    rig.ExpectUnchangedSince(before);

    // The second read-out starts with the port open and the bar at 80, and must work without
    // opening the port again.
    rig.Use(BlockUnit(BlockDump()));
    EXPECT_EQ(ReadOut().result, Done);
    EXPECT_EQ(rig.modes[0].ModeName, "Duell");
    EXPECT_EQ(rig.device.opens, 1) << "the open port is used as it is";
    EXPECT_FALSE(rig.device.Connected());
}

TEST_F(ReadOutTest, RecordUnitReplacesTextsAndTheFirstCountModes) {
    const Bytes dump = RecordDump(3);
    rig.Use(RecordUnit(dump));
    // What the standard values or an earlier read-out left behind.
    for (int i = 0; i < ModeCount; ++i) {
        rig.modes[i] = {
            .values = {7, 8, 9, 2}, .ModeFlags = 0xD0, .ModeName = "Alt " + std::to_string(i + 1)};
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            rig.grid.SetCell(column, i + 1, "alt");
        rig.grid.SetSwitch(i, true);
        rig.grid.SetSwitch(ModeCount + i, true);
    }
    EXPECT_EQ(ReadOut().result, Done);

    EXPECT_FALSE(rig.device.Connected());
    EXPECT_EQ(rig.displayTexts, DumpTexts);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Mode " + std::to_string(i + 1);
        EXPECT_EQ(FieldsOf(rig.modes)[i], (ModeFields{101 + i, 200, 133, 3, {}, 0x90, name}));
        EXPECT_EQ(rig.grid.Cell(ColumnName, i + 1), name);
    }
    // The unit holds no more modes: the grid shows none, whatever it showed before.
    for (int i = 3; i < ModeCount; ++i) {
        // Modes past the count take the values of a fresh table, although the dump carries named
        // records for them.
        EXPECT_EQ(FieldsOf(rig.modes)[i], FieldsOf(ModeTable{})[i]) << i;
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            EXPECT_EQ(rig.grid.Cell(column, i + 1), "") << i;
        EXPECT_FALSE(rig.grid.Switch(i)) << i;
        EXPECT_FALSE(rig.grid.Switch(ModeCount + i)) << i;
    }

    // The image takes over header bytes 8 to 52 and bytes 0 to 21 of the three counted records at
    // 53, 85 and 117. The first eight bytes, the reserved bytes and the other records stay zero.
    SettingsImage expected{};
    std::copy(dump.begin() + 8, dump.begin() + 53, expected.begin() + 8);
    for (int record = 53; record < 53 + 3 * 32; record += 32)
        std::copy(dump.begin() + record, dump.begin() + record + 22, expected.begin() + record);
    EXPECT_EQ(rig.image, expected);

    EXPECT_EQ(rig.device.WrittenBytes(), (Bytes{'T', 'u'}));
    EXPECT_EQ(rig.device.clears, (std::vector<std::int64_t>{0, 200}));
    // The record protocol's bar counts bytes, so its maximum is 565 where the block protocol has
    // 100.
    EXPECT_EQ(rig.bar.calls, (std::vector<Call>{{Call::Position, 0},
                                                {Call::Maximum, 565},
                                                {Call::Position, 565},
                                                {Call::Position, 0}}));
}

TEST_F(ReadOutTest, RecordBarFollowsTheBytesReceived) {
    FakeUnit unit = RecordUnit({});
    unit.requests['u'] = {InChunks(RecordDump(16), 100, 150, 200)};
    rig.Use(unit);
    ReadOut();
    EXPECT_EQ(rig.bar.Positions(), (std::vector<int>{0, 100, 200, 300, 400, 500, 565, 0}));
}

TEST_F(ReadOutTest, RecordNegativeCountMeansAUnitWithoutModes) {
    // As a signed byte 0x90 is -112. It must act like a count of zero, although 16 named records
    // follow, and not like 144.
    rig.Use(RecordUnit(RecordDump(0x90)));
    rig.modes[0].ModeName = "Alt";
    rig.grid.SetCell(ColumnName, 1, "Alt");
    EXPECT_EQ(ReadOut().result, Done);
    EXPECT_EQ(rig.displayTexts, DumpTexts);
    EXPECT_EQ(FieldsOf(rig.modes), FieldsOf(ModeTable{}));
    EXPECT_EQ(rig.grid.Cell(ColumnName, 1), "");
}

// A record dump is decoded once the header and bytes 0 to 21 of each of the first count
// records are in, and refused when it stops before.
TEST_F(ReadOutTest, RecordDumpNeedsTheBytesItDecodes) {
    struct Case {
        std::uint8_t count;
        int bytesSent;
        bool readOut;
    };
    // With a count of 3 the last byte needed is byte 21 of the third record, so 53 + 64 + 22 = 139
    // bytes are enough and 138 are not. Counts 0 and 0x90 need the 53 header bytes alone.
    for (const Case& c :
         {Case{16, 565, true}, Case{3, 53 + 2 * 32 + 22, true}, Case{3, 53 + 2 * 32 + 21, false},
          Case{0, 53, true}, Case{0, 52, false}, Case{16, 300, false}, Case{0x90, 53, true}}) {
        // A fresh rig keeps the model and port state of one case out of the next.
        TransferRig fresh;
        fresh.Use(RecordUnit(Cut(RecordDump(c.count), c.bytesSent)));
        const auto before = fresh.Take();
        const TransferOutcome outcome = ReadOutWith(fresh);

        SCOPED_TRACE("count " + std::to_string(c.count) + ", " + std::to_string(c.bytesSent) +
                     " bytes");
        // The record protocol closes the port even when the dump is refused, unlike a block dump
        // that times out.
        EXPECT_FALSE(fresh.device.Connected());
        EXPECT_EQ(outcome.dumpBytes, c.bytesSent);
        if (c.readOut) {
            EXPECT_EQ(outcome.result, Done);
            EXPECT_EQ(fresh.displayTexts, DumpTexts);
        } else {
            EXPECT_EQ(outcome.result, DumpUnusable);
            fresh.ExpectUnchangedSince(before);
        }
    }
}

// The first chunk may come on the last of L polls; after a chunk, on the last of L - 1.
TEST_F(ReadOutTest, IdleLimitCountsPollsSinceTheLastChunk) {
    struct Case {
        const char* name;
        FakeUnit unit;
        std::vector<Chunk> dump; // times after the "u"
        bool readOut;
    };
    const Bytes block = BlockDump();
    const Bytes record = RecordDump(16);
    // The 465 zero bytes fill up the 565 after a first chunk of 100; their content does not
    // matter, since the marker came in the first chunk. The record limit lies later because it
    // includes a pause after the request.
    const std::vector<Case> cases{
        {"block, first chunk in time", BlockUnit({}), {{1999, block}}, true},
        {"block, first chunk too late", BlockUnit({}), {{2000, block}}, false},
        {"block, next chunk in time",
         BlockUnit({}),
         {{20, Cut(block, 100)}, {2018, Bytes(465)}},
         true},
        {"block, next chunk too late",
         BlockUnit({}),
         {{20, Cut(block, 100)}, {2019, Bytes(465)}},
         false},
        {"record, first chunk in time", RecordUnit({}), {{3099, record}}, true},
        {"record, first chunk too late", RecordUnit({}), {{3100, record}}, false},
    };
    for (const Case& c : cases) {
        TransferRig fresh;
        FakeUnit unit = c.unit;
        unit.requests['u'] = {c.dump};
        fresh.Use(unit);
        EXPECT_EQ(ReadOutWith(fresh).result == Done, c.readOut) << c.name;
    }
}

// The idle limit is a time: polls that last a timer tick or an adapter's latency end the
// wait at the limit, not after as many long polls.
TEST_F(ReadOutTest, IdleLimitIsATimeHoweverLongAPollLasts) {
    struct Case {
        const char* name;
        FakeUnit unit;
        Bytes dump;
        int limitMs; // after the "u"
        TransferResult result;
    };
    const std::vector<Case> cases{
        {"block", BlockUnit({}), BlockDump(), BlockDumpIdleMs, DumpTimedOut},
        {"record", RecordUnit({}), RecordDump(16), RequestPauseMs + RecordDumpIdleMs, DumpUnusable},
    };
    for (const Case& c : cases) {
        // Counted in polls, a limit of 2000 would last 32 s with ticks of 16 ms and 80 s with 40
        // ms.
        for (const int tickMs : {16, 40}) {
            TransferRig slow;
            slow.device.pollTickMs = tickMs;
            slow.Use(c.unit);
            const std::string which = std::string(c.name) + ", " + std::to_string(tickMs) + " ms";
            EXPECT_EQ(ReadOutWith(slow).result, c.result) << which;
            const std::int64_t askedAt = slow.device.written.back().at;
            EXPECT_EQ(slow.device.written.back().byte, 'u') << which;
            // The wait may not end before the limit, and may pass it by less than one tick.
            EXPECT_GE(slow.clock.Now() - askedAt, c.limitMs) << which;
            EXPECT_LT(slow.clock.Now() - askedAt, c.limitMs + tickMs) << which;

            TransferRig late;
            late.device.pollTickMs = tickMs;
            FakeUnit unit = c.unit;
            // The dump arrives one tick before the limit, so a wait that gave up early because its
            // polls are long would fail here.
            unit.requests['u'] = {{{c.limitMs - tickMs, c.dump}}};
            late.Use(unit);
            EXPECT_EQ(ReadOutWith(late).result, Done) << which;
        }
    }
}

struct FailureCase {
    // Becomes part of the test's name, for which GoogleTest accepts letters, digits and
    // underscores.
    const char* name;
    // Runs after the fixture's SetUp and before the snapshot.
    std::function<void(TransferRig&)> arrange;
    TransferResult result;
    // Whether the port is still open after the read-out.
    bool portOpen;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOutFailureTest : public ReadOutTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReadOutFailureTest, SaysWhatHappenedAndChangesNothing) {
    // Arranging comes before the snapshot, so that its own changes to the rig do not count as
    // changes made by the read-out.
    GetParam().arrange(rig);
    const auto before = rig.Take();
    const TransferOutcome outcome = ReadOut();

    EXPECT_EQ(outcome.result, GetParam().result);
    EXPECT_FALSE(outcome.read);
    EXPECT_EQ(rig.device.Connected(), GetParam().portOpen);
    rig.ExpectUnchangedSince(before);
}

FakeUnit WithDump(FakeUnit unit, std::vector<Chunk> dump) {
    unit.requests['u'] = {std::move(dump)};
    return unit;
}

// The port stays open in the two cases where a block dump times out; in the others it ends up
// closed.
INSTANTIATE_TEST_SUITE_P(
    Situations, ReadOutFailureTest,
    testing::Values(
        FailureCase{"PortCannotBeOpened", [](TransferRig& r) { r.device.refuseOpen = true; },
                    OpenFailed, false},
        FailureCase{"NoIdentification", [](TransferRig& r) { r.Use(FakeUnit{}); }, NoIdentification,
                    false},
        FailureCase{"OtherIdentification",
                    [](TransferRig& r) {
                        // The unit would deliver a good dump, so the refusal must come from its
                        // answer to 'T' alone.
                        FakeUnit unit = BlockUnit(BlockDump());
                        unit.requests['T'] = Say("Ablauf-Nr");
                        r.Use(unit);
                    },
                    NoIdentification, false},
        FailureCase{"BlockDumpStopsAfterTheDecodedBytes",
                    [](TransferRig& r) { r.Use(BlockUnit(Cut(BlockDump(), 455))); }, DumpTimedOut,
                    true},
        FailureCase{"BlockNoDump", [](TransferRig& r) { r.Use(BlockUnit({})); }, DumpTimedOut,
                    true},
        FailureCase{"BlockDumpWithoutMarker",
                    [](TransferRig& r) {
                        Bytes dump = BlockDump();
                        dump[0] = '<';
                        r.Use(BlockUnit(dump));
                    },
                    DumpUnusable, false},
        FailureCase{
            "BlockDumpCutShortByAChunkPastItsEnd",
            [](TransferRig& r) {
                // 400 + 200 passes 565, so the second chunk is left unread and the dump ends at
                // once with 400 bytes. That is less than the 455 to be decoded, hence unusable and
                // not timed out.
                r.Use(WithDump(BlockUnit({}), {{20, Cut(BlockDump(), 400)}, {40, Bytes(200)}}));
            },
            DumpUnusable, false},
        FailureCase{"RecordDumpWithoutMarker",
                    [](TransferRig& r) {
                        Bytes dump = RecordDump(16);
                        dump[2] = 0;
                        r.Use(RecordUnit(dump));
                    },
                    DumpUnusable, false},
        FailureCase{"RecordNoDump", [](TransferRig& r) { r.Use(RecordUnit({})); }, DumpUnusable,
                    false},
        FailureCase{"RecordDumpCutShort",
                    [](TransferRig& r) { r.Use(RecordUnit(Cut(RecordDump(16), 300))); },
                    DumpUnusable, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The port cannot be used any more: it is closed, so the next command opens it afresh.
TEST_F(ReadOutTest, LineLostInTheMiddleClosesThePortAndChangesNothing) {
    FakeUnit unit = RecordUnit(RecordDump(16));
    // The identification still goes through; the line drops on the answer to the dump request.
    unit.requests['u'].hangUp = true;
    rig.Use(unit);
    // Set so that the failure can be seen to carry the name of the port it happened on.
    rig.device.SetPortName("/dev/ttyUSB3");
    const auto before = rig.Take();
    const TransferOutcome outcome = ReadOut();
    EXPECT_EQ(outcome.result, LineLost);
    EXPECT_EQ(outcome.portFailure.kind, PortFailureKind::LineLost);
    EXPECT_EQ(outcome.portFailure.port, "/dev/ttyUSB3");
    EXPECT_FALSE(rig.device.Connected());
    rig.ExpectUnchangedSince(before);
}

} // namespace
