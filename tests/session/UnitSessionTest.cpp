#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/Protocol.h"
#include "session/UnitSession.h"
#include "support/GridRows.h"
#include "support/TransferRig.h"

using namespace qk7;

// The session in virtual time against a fake unit: the order of backup, sending, read-back
// and keeping, and where each failure stops it.
namespace {

using enum TransferResult;

// The history and the sending notes as a log, with the port's state when each was met.
class RecordsLog : public TransferRecords {
public:
    explicit RecordsLog(const ComPort& port) : port_(port) {}

    std::string Keep(HistoryEntry entry) override {
        events.push_back(Event::Keep);
        portOpenAtKeep = portOpenAtKeep || port_.Connected();
        if (entry.kind == refused) return "disk full";
        kept.push_back(std::move(entry));
        return {};
    }
    void SendingStarts(const std::string& port) override {
        events.push_back(Event::SendingStarts);
        EXPECT_EQ(port, "COM7");
    }
    void SendingEnded(const std::string&, bool done) override {
        events.push_back(done ? Event::SendingDone : Event::SendingCutOff);
    }
    std::string KeepTrace(EntryKind kind, const std::string& trace) override {
        traces.push_back({kind, trace});
        return "trace " + std::to_string(traces.size());
    }

    enum class Event { Keep, SendingStarts, SendingDone, SendingCutOff };
    std::vector<Event> events;
    std::vector<HistoryEntry> kept;
    std::vector<std::pair<EntryKind, std::string>> traces;
    std::optional<EntryKind> refused; // what the history cannot keep
    bool portOpenAtKeep = false;

private:
    const ComPort& port_;
};

using enum RecordsLog::Event;

class UnitSessionTest : public testing::Test {
protected:
    // A record unit that holds what the grid shows, so that a sending changes nothing; all
    // 16 modes named, as the fake unit takes a whole sending.
    UnitSessionTest() {
        const UnitGeneration& generation = RecordGeneration();
        PlainGrid typed = RowWith(ColumnLead, "7.0");
        for (int row = 2; row < GridRows; ++row)
            for (int column = ColumnName; column <= ColumnRepetitions; ++column)
                typed.SetCell(column, row,
                              column == ColumnName ? "Mode " + std::to_string(row)
                                                   : typed.Cell(column, 1));
        generation.convertGrid(generation, typed, unit);
        unit = SettingsAsRead(generation, generation.imageToSend(unit, typed), {});
        rig.Use(RecordUnit(generation.dumpOfImage(generation.encodeImage(unit))));
        AdoptReadOut(unit, rig.settings, rig.grid);
    }

    SessionResult Send(const SendRequest& request) {
        return Session().Send(request, rig.grid, rig.settings);
    }
    UnitSession Session() {
        return UnitSession({.port = rig.device,
                            .pause = rig.clock,
                            .bar = rig.bar,
                            .records = records,
                            .portName = "COM7",
                            .transferStarts = [this](EntryKind kind) { started.push_back(kind); }});
    }
    bool SomethingSent() const {
        const std::vector<std::uint8_t> written = rig.device.WrittenBytes();
        return std::ranges::find(written, SendingStart) != written.end();
    }
    // The unit drops off the line when the transfer with this number opens the port.
    void HangUpAtOpening(int opening) {
        rig.device.onWrite = [this, opening, unitHears = rig.device.onWrite](std::uint8_t byte) {
            if (rig.device.opens == opening)
                rig.device.HangUp();
            else
                unitHears(byte);
        };
    }

    UnitSettings unit;
    TransferRig rig;
    RecordsLog records{rig.device};
    std::vector<EntryKind> started;
};

// The whole sequence: the backup kept first, the sending noted while it runs and kept with
// what it sent, then the read-back kept; the port closed before each is kept.
TEST_F(UnitSessionTest, BacksUpSendsVerifiesAndKeepsEachInOrder) {
    const SessionResult result = Send({.backup = true, .verify = true});

    EXPECT_EQ(started, (std::vector{EntryKind::Backup, EntryKind::Sending, EntryKind::ReadBack}));
    EXPECT_EQ(records.events, (std::vector{Keep, SendingStarts, SendingDone, Keep, Keep}));
    EXPECT_FALSE(records.portOpenAtKeep);
    EXPECT_FALSE(rig.device.Connected());
    EXPECT_FALSE(result.BackupFailed());
    ASSERT_TRUE(result.transfer && result.readBack);
    EXPECT_EQ(result.transfer->outcome.result, Done);
    EXPECT_TRUE(result.compared);
    EXPECT_TRUE(result.Same());

    ASSERT_EQ(records.kept.size(), 3u);
    EXPECT_EQ(records.kept[0].kind, EntryKind::Backup);
    EXPECT_EQ(records.kept[0].settings, *result.backup->outcome.read);
    const HistoryEntry& sending = records.kept[1];
    EXPECT_EQ(sending.kind, EntryKind::Sending);
    EXPECT_EQ(sending.port, "COM7");
    EXPECT_EQ(sending.generation, "record");
    EXPECT_EQ(sending.image, result.transfer->outcome.image);
    EXPECT_EQ(sending.settings, *result.transfer->outcome.sent);
    EXPECT_EQ(sending.settings.modes[0].ModeName, "Duell");
    EXPECT_EQ(records.kept[2].kind, EntryKind::ReadBack);
}

// Every transfer over the line leaves its trace, a failed one too; an entry names its own.
TEST_F(UnitSessionTest, EachTransferKeepsItsTraceWhichItsEntryNames) {
    Send({.backup = true, .verify = true});
    ASSERT_EQ(records.traces.size(), 3u);
    ASSERT_EQ(records.kept.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(records.traces[k].first, records.kept[k].kind);
        EXPECT_EQ(records.kept[k].trace, "trace " + std::to_string(k + 1));
    }
    const std::string& sending = records.traces[1].second;
    EXPECT_TRUE(sending.starts_with("# qk7 line trace: sending on COM7\n")) << sending;
    EXPECT_TRUE(sending.ends_with("  end: done\n")) << sending;

    rig.unit.requests.erase(IdentifyRequest);
    Session().Read(rig.grid, rig.settings);
    ASSERT_EQ(records.traces.size(), 4u);
    EXPECT_EQ(records.kept.size(), 3u);
    EXPECT_TRUE(records.traces[3].second.ends_with(
        "  end: no known identification: the unit answered \"\"\n"));
}

// Each failure, where the session stops and what it keeps.
TEST_F(UnitSessionTest, ABackupThatFailsSendsNothing) {
    rig.unit.requests.erase(DumpRequest);
    const SessionResult result = Send({.backup = true, .verify = true});
    EXPECT_TRUE(result.BackupFailed());
    EXPECT_FALSE(result.backup->Done());
    EXPECT_FALSE(result.transfer);
    EXPECT_FALSE(SomethingSent());
    EXPECT_TRUE(records.events.empty()); // a read-out that failed has nothing to keep
    EXPECT_FALSE(rig.device.Connected());
}

TEST_F(UnitSessionTest, ABackupThatCannotBeKeptSendsNothing) {
    records.refused = EntryKind::Backup;
    const SessionResult result = Send({.backup = true});
    EXPECT_TRUE(result.BackupFailed());
    EXPECT_TRUE(result.backup->Done());
    EXPECT_EQ(result.backup->notKept, "disk full");
    EXPECT_FALSE(result.transfer);
    EXPECT_FALSE(SomethingSent());
}

TEST_F(UnitSessionTest, ASendingCutOffIsKeptAsFailedWithWhatTheUnitTookAndNotReadBack) {
    rig.unit.pieceAnswers[2] = {}; // no acknowledgement for image bytes 8 to 37
    const SessionResult result = Send({.verify = true});
    EXPECT_EQ(result.transfer->outcome.result, NotAcknowledged);
    EXPECT_FALSE(result.readBack);
    EXPECT_EQ(records.events, (std::vector{SendingStarts, SendingCutOff, Keep}));
    ASSERT_EQ(records.kept.size(), 1u);
    EXPECT_EQ(records.kept[0].kind, EntryKind::FailedSending);
    EXPECT_EQ(records.kept[0].acknowledged, (std::vector<std::string>{"the number of modes"}));
    EXPECT_FALSE(rig.device.Connected());
}

TEST_F(UnitSessionTest, ASendingThatCannotBeKeptIsStillReadBack) {
    records.refused = EntryKind::Sending;
    const SessionResult result = Send({.verify = true});
    EXPECT_TRUE(result.transfer->Done());
    EXPECT_EQ(result.transfer->notKept, "disk full");
    ASSERT_TRUE(result.readBack);
    EXPECT_TRUE(result.readBack->notKept.empty());
    EXPECT_TRUE(result.compared && result.Same());
}

TEST_F(UnitSessionTest, AReadBackThatFailsComparesNothing) {
    HangUpAtOpening(2);
    const SessionResult result = Send({.verify = true});
    EXPECT_TRUE(result.transfer->Done());
    EXPECT_EQ(result.readBack->outcome.result, LineLost);
    EXPECT_FALSE(result.compared);
    EXPECT_EQ(&result.Last(), &*result.readBack);
}

// A unit that kept something else than was sent: against what the sending showed, or
// against what was given before it converted anything.
TEST_F(UnitSessionTest, AReadBackComparesWithTheGridAsSentOrAsGiven) {
    rig.grid.SetCell(ColumnRunOn, 1, "2.05"); // finer than a tenth: the sending shows 2.0
    rig.grid.SetCell(ColumnName, 2, "Neu");   // the unit holds "Mode 2"
    const SessionResult asSent = Send({.verify = true});
    ASSERT_TRUE(asSent.compared);
    EXPECT_EQ(asSent.differences.size(), 1u);
    EXPECT_EQ(asSent.differences[0].field, (StandardValueField{StandardValue::ModeName, 1}));

    rig.grid.SetCell(ColumnRunOn, 1, "2.05");
    const SessionResult asGiven = Send({.verify = true, .verifyAgainstGiven = true});
    ASSERT_TRUE(asGiven.compared);
    EXPECT_EQ(asGiven.differences.size(), 2u);
}

TEST_F(UnitSessionTest, NothingToSendTouchesNeitherThePortNorTheHistory) {
    rig.grid.SetCell(ColumnName, 1, "");
    const SessionResult result = Send({.backup = true, .verify = true});
    EXPECT_EQ(result.transfer->outcome.result, NothingToSend);
    EXPECT_FALSE(result.backup);
    EXPECT_EQ(rig.device.opens, 0);
    EXPECT_TRUE(records.kept.empty());
    EXPECT_TRUE(records.traces.empty()); // no trace of nothing to push out one that tells
}

// An entry of the other generation is not sent, and there is nothing to keep.
TEST_F(UnitSessionTest, AnEntryOfTheOtherGenerationIsNotSent) {
    const HistoryEntry entry{.generation = "block", .image = BlockGeneration().encodeImage(unit)};
    const SessionResult result = Send({.restore = RestoringOf(entry)});
    EXPECT_EQ(result.transfer->outcome.result, OtherGeneration);
    EXPECT_FALSE(SomethingSent());
    EXPECT_TRUE(records.kept.empty());
}

// A comparison keeps its read-out as one, whatever it finds.
TEST_F(UnitSessionTest, ACompareIsKeptAndNamesWhatDiffers) {
    rig.grid.SetCell(ColumnLead, 1, "8.0");
    const SessionResult result = Session().Compare(rig.grid, rig.settings);
    EXPECT_EQ(started, std::vector{EntryKind::Comparison});
    ASSERT_TRUE(result.compared);
    ASSERT_EQ(result.differences.size(), 1u);
    EXPECT_EQ(result.differences[0].wanted, "80");
    ASSERT_EQ(records.kept.size(), 1u);
    EXPECT_EQ(records.kept[0].kind, EntryKind::Comparison);
}

} // namespace
