#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/Protocol.h"
#include "session/Series.h"
#include "support/FakeDevice.h"
#include "support/FakeUnit.h"
#include "support/GridRows.h"
#include "support/Recorders.h"
#include "support/VirtualClock.h"

using namespace qk7;

// A series in virtual time against fake units, one on each port: what each row says, that
// a failure stops only its unit, that a unit holding the settings is not sent to, and what
// the history keeps.
namespace {

using enum SeriesResult;

// All 16 modes named, as the fake units take a whole sending.
PlainGrid SettingsInForce() {
    PlainGrid grid = RowWith(ColumnLead, "7.0");
    for (int row = 2; row < GridRows; ++row)
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            grid.SetCell(column, row,
                         column == ColumnName ? "Mode " + std::to_string(row)
                                              : grid.Cell(column, 1));
    return grid;
}

// The dump of a unit of the generation that holds what a sending of the grid gives it.
std::vector<std::uint8_t> DumpHolding(const UnitGeneration& generation, const PlainGrid& grid) {
    return generation.dumpOfImage(ImageAfterSending(generation, {}, grid));
}

class HistoryLog : public TransferRecords {
public:
    std::string Keep(HistoryEntry entry) override {
        kept.push_back(std::move(entry));
        return {};
    }
    void SendingStarts(const std::string&) override {}
    void SendingEnded(const std::string&, bool) override {}
    std::string KeepSeries(const SeriesEntry& entry) override {
        series.push_back(entry);
        return seriesRefused;
    }

    std::vector<HistoryEntry> kept;
    std::vector<SeriesEntry> series;
    std::string seriesRefused;
};

// The operator's answers in turn, and the rows as they were shown.
class ScriptedOperator : public SeriesOperator {
public:
    explicit ScriptedOperator(std::deque<SeriesStep> steps) : steps_(std::move(steps)) {}

    SeriesStep NextUnit(const std::vector<SeriesRow>& rows) override {
        rowsWhenAsked.push_back(rows.size());
        if (steps_.empty()) return {};
        SeriesStep step = steps_.front();
        steps_.pop_front();
        return step;
    }
    void RowDone(const SeriesRow& row) override { shown.push_back(row); }

    std::vector<std::size_t> rowsWhenAsked;
    std::vector<SeriesRow> shown;

private:
    std::deque<SeriesStep> steps_;
};

SeriesStep Next(const std::string& port) {
    return {.kind = SeriesStep::Kind::Next, .port = port};
}
SeriesStep Repeat(int number, const std::string& port) {
    return {.kind = SeriesStep::Kind::Repeat, .port = port, .number = number};
}

class SeriesTest : public testing::Test {
protected:
    // A unit on its own port.
    struct Station {
        explicit Station(VirtualClock& clock) : device(clock) {}
        FakeDevice device;
        FakeUnit unit;
    };

    FakeUnit& Put(const std::string& port, FakeUnit unit) {
        auto& station = stations[port];
        station = std::make_unique<Station>(clock);
        station->unit = std::move(unit);
        station->unit.Attach(station->device);
        return station->unit;
    }
    FakeDevice& Device(const std::string& port) { return stations.at(port)->device; }
    bool SomethingSentOn(const std::string& port) {
        const std::vector<std::uint8_t> written = Device(port).WrittenBytes();
        return std::ranges::find(written, SendingStart) != written.end();
    }

    SeriesOutcome Run(std::deque<SeriesStep> steps) {
        op = std::make_unique<ScriptedOperator>(std::move(steps));
        return RunSeries(request, *op,
                         {.sessionOn =
                              [this](const std::string& port) {
                                  return UnitSession({.port = Device(port),
                                                      .pause = clock,
                                                      .bar = bar,
                                                      .records = history,
                                                      .portName = port});
                              },
                          .records = history,
                          .now = [this] { return clock.Now(); }});
    }

    VirtualClock clock;
    ProgressRecorder bar;
    HistoryLog history;
    std::map<std::string, std::unique_ptr<Station>> stations;
    SeriesRequest request{.grid = SettingsInForce()};
    std::unique_ptr<ScriptedOperator> op;
};

// A unit that keeps what it had (its dump does not change), one cut off after the number
// of modes, one that holds the settings already and so gets nothing, one that does not
// answer: each has its row, and the series goes on after each.
TEST_F(SeriesTest, EachUnitGetsItsRowAndAFailureStopsOnlyItsUnit) {
    const UnitSettings old = [] {
        UnitSettings settings;
        settings.modes[0].ModeName = "Alt";
        settings.modes[0].ShotTime() = 10;
        return settings;
    }();
    Put("COM1", BlockUnit(BlockGeneration().dumpOfImage(BlockGeneration().encodeImage(old))));
    Put("COM2", RecordUnit(RecordGeneration().dumpOfImage(RecordGeneration().encodeImage(old))))
        .pieceAnswers[2] = {};
    Put("COM3", RecordUnit(DumpHolding(RecordGeneration(), request.grid)));
    Put("COM4", FakeUnit{});

    const SeriesOutcome outcome = Run({Next("COM1"), Next("COM2"), Next("COM3"), Next("COM4")});

    ASSERT_EQ(outcome.rows.size(), 4u);
    EXPECT_EQ(op->rowsWhenAsked, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(op->shown.size(), 4u);
    const std::vector<SeriesResult> results = {KeptOtherwise, Failed, NothingSent, Failed};
    const std::vector<const UnitGeneration*> generations = {&BlockGeneration(), &RecordGeneration(),
                                                            &RecordGeneration(), nullptr};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(outcome.rows[k].number, static_cast<int>(k) + 1);
        EXPECT_EQ(outcome.rows[k].port, "COM" + std::to_string(k + 1));
        EXPECT_EQ(outcome.rows[k].result, results[k]);
        EXPECT_EQ(outcome.rows[k].generation, generations[k]);
        EXPECT_FALSE(Device(outcome.rows[k].port).Connected());
    }
    EXPECT_FALSE(outcome.rows[0].session.differences.empty());
    EXPECT_TRUE(outcome.rows[2].session.alreadyHeld);
    EXPECT_TRUE(SomethingSentOn("COM1"));
    EXPECT_FALSE(SomethingSentOn("COM3"));
    EXPECT_FALSE(SomethingSentOn("COM4"));
    EXPECT_LT(outcome.rows[0].time, outcome.rows[1].time);

    ASSERT_EQ(history.series.size(), 1u);
    const std::vector<SeriesEntry::Row>& kept = history.series[0].rows;
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].result, "kept-otherwise");
    EXPECT_EQ(kept[0].generation, "block");
    EXPECT_EQ(kept[0].details.front(), "mode 1 name: sent Duell, unit Alt");
    EXPECT_EQ(kept[1].result, "failed");
    EXPECT_EQ(kept[1].details, (std::vector<std::string>{"no acknowledgement for step (2)",
                                                         "acknowledged: the number of modes"}));
    EXPECT_EQ(kept[2].result, "not-sent");
    EXPECT_EQ(kept[2].details, std::vector<std::string>{"holds the settings already"});
    EXPECT_EQ(kept[3].result, "failed");
    EXPECT_EQ(kept[3].generation, "");
    EXPECT_EQ(kept[3].details,
              std::vector<std::string>{"no known identification: the unit answered \"\""});
    EXPECT_EQ(outcome.notKept, "");
}

// Every unit gets the settings as they were given, not as the unit before converted them
// (a block sending fills the names up to 16 characters in what it is given).
TEST_F(SeriesTest, EachUnitGetsTheSettingsAsGiven) {
    Put("COM1", BlockUnit(DumpHolding(BlockGeneration(), request.grid)));
    Put("COM2", RecordUnit(DumpHolding(RecordGeneration(), request.grid)));
    request.sendWhenHeld = true;
    const SeriesOutcome outcome = Run({Next("COM1"), Next("COM2")});
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[0].result, Done);
    EXPECT_EQ(outcome.rows[1].result, Done);
    EXPECT_EQ(outcome.rows[1].session.transfer->outcome.image,
              ImageAfterSending(RecordGeneration(), {}, SettingsInForce()));
}

// A unit that holds the settings is sent to when the operator repeats it; a failed one is
// done again on the port it is now on. The row keeps its number.
TEST_F(SeriesTest, ARepeatedUnitReplacesItsRowAndIsSentEvenWhenItHoldsTheSettings) {
    Put("COM1", RecordUnit(DumpHolding(RecordGeneration(), request.grid)));
    Put("COM2", FakeUnit{});
    Put("COM3", BlockUnit(DumpHolding(BlockGeneration(), request.grid)));

    const SeriesOutcome outcome =
        Run({Next("COM1"), Next("COM2"), Repeat(1, "COM1"), Repeat(2, "COM3"), Repeat(7, "COM3")});

    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(op->shown.size(), 4u); // the repeat of a row that is not there does nothing
    EXPECT_EQ(outcome.rows[0].result, Done);
    EXPECT_TRUE(SomethingSentOn("COM1"));
    EXPECT_EQ(outcome.rows[1].number, 2);
    EXPECT_EQ(outcome.rows[1].port, "COM3");
    EXPECT_EQ(outcome.rows[1].result, Done);
    EXPECT_EQ(outcome.rows[1].generation, &BlockGeneration());
    ASSERT_EQ(history.series.size(), 1u);
    EXPECT_EQ(history.series[0].rows[1].result, "done");
}

// The list before sending is the same for every unit of a generation: it is asked once in
// the series, and the answer holds for the later units; the other generation's list is
// asked for on its own. A unit done again asks again where the answer was no.
TEST_F(SeriesTest, TheListBeforeSendingIsAskedOncePerGeneration) {
    // A block unit gets run-on 9.9, a record unit lead time 1.0.
    request.grid.SetCell(ColumnLead, 1, "0.0");
    request.grid.SetCell(ColumnRunOn, 1, "15.0");
    std::vector<std::vector<CellChange>> asked;
    const std::vector<bool> answers = {false, true, true}; // then no
    request.confirmChanges = [&](const std::vector<CellChange>& changes) {
        asked.push_back(changes);
        return asked.size() <= answers.size() && answers[asked.size() - 1];
    };
    request.sendWhenHeld = true;
    for (const std::string port : {"COM1", "COM2"})
        Put(port, BlockUnit(DumpHolding(BlockGeneration(), request.grid)));
    for (const std::string port : {"COM3", "COM4"})
        Put(port, RecordUnit(DumpHolding(RecordGeneration(), request.grid)));

    const SeriesOutcome outcome = Run({Next("COM1"), Next("COM2"), Next("COM3"), Next("COM4"),
                                       Repeat(2, "COM2"), Repeat(4, "COM4")});

    const std::vector<CellChange> runOn = {{1, ColumnRunOn, "15.0", "9.9"}};
    const std::vector<CellChange> lead = {{1, ColumnLead, "0.0", "1.0"}};
    EXPECT_EQ(asked, (std::vector<std::vector<CellChange>>{runOn, lead, runOn}));
    ASSERT_EQ(outcome.rows.size(), 4u);
    const std::vector<SeriesResult> results = {NothingSent, Done, Done, Done};
    for (std::size_t k = 0; k < results.size(); ++k)
        EXPECT_EQ(outcome.rows[k].result, results[k]) << k;
    EXPECT_FALSE(SomethingSentOn("COM1"));
    EXPECT_TRUE(SomethingSentOn("COM2"));
}

// Each unit's transfers are kept as a single sending's are: backup, sending, read-back.
TEST_F(SeriesTest, EachUnitIsBackedUpSentAndReadBackIntoTheHistory) {
    Put("COM1", RecordUnit(DumpHolding(RecordGeneration(), request.grid)));
    request.sendWhenHeld = true;
    Run({Next("COM1")});
    ASSERT_EQ(history.kept.size(), 3u);
    EXPECT_EQ(history.kept[0].kind, EntryKind::Backup);
    EXPECT_EQ(history.kept[1].kind, EntryKind::Sending);
    EXPECT_EQ(history.kept[2].kind, EntryKind::ReadBack);
}

// A series the operator ends before any unit leaves nothing in the history; one that the
// history cannot keep says why.
TEST_F(SeriesTest, TheHistoryKeepsASeriesWithRowsAndSaysWhenItCannot) {
    Run({});
    EXPECT_TRUE(history.series.empty());

    Put("COM1", FakeUnit{});
    history.seriesRefused = "disk full";
    EXPECT_EQ(Run({Next("COM1")}).notKept, "disk full");
    EXPECT_EQ(history.series.size(), 1u);
}

} // namespace
