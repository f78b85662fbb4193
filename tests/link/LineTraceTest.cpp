/*
 * Runs whole transfers against a fake unit in virtual time and checks the text of the trace they
 * leave; the last two tests feed a trace directly instead. Traced puts a traced line between the
 * transfer and the rig's device and clock, runs the transfer, closes the port and writes the
 * ending. TimedLines splits the text into events with their times, and Find picks an event by how
 * it begins. The unit, and for a sending also the grid, must be set up before Traced is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link/LineTrace.h"
#include "link/Protocol.h"
#include "support/TraceLines.h"
#include "support/TransferRig.h"

using namespace qk7;

// The trace of the line in virtual time: what passed each way and when, the steps, the
// waits that ran out, and how the transfer ended.
namespace {

using testing::HasSubstr;

// Compares only the beginning and stops at the first match, so a later event with the same
// beginning is not seen. An empty result also serves to show that an event did not happen.
std::optional<TraceLine> Find(const std::vector<TraceLine>& lines, const std::string& event) {
    for (const TraceLine& line : lines)
        if (line.event.starts_with(event)) return line;
    return std::nullopt;
}

class LineTraceTest : public testing::Test {
protected:
    // Runs the transfer over the traced line, as the session does, and gives the trace.
    std::string Traced(TransferOutcome (*transfer)(TransferContext&)) {
        // The transfer is given the port and pause of the traced line, not the rig's own; bytes
        // and waits that went straight to the rig would be missing from the trace.
        TracedLine line(rig.device, rig.clock, "test on COM7");
        TransferContext context = rig.ContextWith(line.port, line.pause);
        context.trace = &line.trace;
        const TransferOutcome outcome = transfer(context);
        // Closed before the ending is written, so that the ending stays the last line, which the
        // tests read with back().
        line.port.SetConnected(false);
        line.trace.End(EndingWords(outcome));
        // Copied out, because the trace belongs to the local line and is gone when this method
        // returns.
        return line.trace.Text();
    }

    TransferRig rig;
};

TEST_F(LineTraceTest, AReadOutShowsBothWaysWithTheirTimesAndSteps) {
    const UnitGeneration& block = BlockGeneration();
    rig.Use(BlockUnit(block.dumpOfImage(block.encodeImage({}))));
    const std::vector<TraceLine> lines = TimedLines(Traced(ReadFromUnit));

    const std::vector<std::string> expected = {
        "open",
        "step identification",
        "clear input",
        "W  54                                              |T|",
        "pause 100 ms",
        // Read a byte at a time, one line.
        "R  41 62 6c 61 75 66 2d 4e 72 2e                   |Ablauf-Nr.|",
        "pause 100 ms",
        "step dump",
        "pause 100 ms",
        "W  75                                              |u|",
    };
    // Has to stop the test: with a shorter trace the loop and the fixed indexes below would read
    // past the end.
    ASSERT_GE(lines.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(lines[k].event, expected[k]) << "line " << k;
    EXPECT_EQ(lines[5].at, 100);
    EXPECT_EQ(lines[9].at, 300);
    const std::optional<TraceLine> dump = Find(lines, "R  3e ");
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->at, 320); // the unit answers 20 ms after the request
    EXPECT_EQ(lines.back().event, "end: done");
    EXPECT_FALSE(Find(lines, "# timeout"));
}

TEST_F(LineTraceTest, ADumpThatStopsIsATimeOutAfterTheIdleLimit) {
    const UnitGeneration& block = BlockGeneration();
    std::vector<std::uint8_t> dump = block.dumpOfImage(block.encodeImage({}));
    // The unit falls silent after 300 bytes, so the read-out can only end by its own idle limit.
    dump.resize(300);
    rig.Use(BlockUnit(dump));
    const std::vector<TraceLine> lines = TimedLines(Traced(ReadFromUnit));

    const std::optional<TraceLine> timeout = Find(lines, "# timeout: ");
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->event, "# timeout: the dump stopped after 300 bytes");
    // The poll that took the last chunk counts towards the limit.
    EXPECT_EQ(timeout->at, 320 + BlockDumpIdleMs - 1);
    EXPECT_EQ(lines.back().event, "end: the dump stopped after 300 bytes");
}

TEST_F(LineTraceTest, AMissingAcknowledgementNamesThePieceAndWhenTheWaitRanOut) {
    FakeUnit unit = BlockUnit({});
    // The index counts from 0 and the trace from 1, so this is piece 3; with an empty answer its
    // acknowledgement never comes.
    unit.pieceAnswers[2] = {}; // the name of mode 1
    rig.Use(unit);
    rig.grid.SetCell(ColumnName, 1, "Duell");
    const std::vector<TraceLine> lines = TimedLines(Traced(SendToUnit));

    ASSERT_TRUE(Find(lines, "step start of the sending"));
    const std::optional<TraceLine> piece = Find(lines, "step piece 3 ");
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->event, "step piece 3 (strings): the name of mode 1");
    // "Duell" in hex with a space after it: the name goes out padded.
    const std::optional<TraceLine> written = Find(lines, "W  44 75 65 6c 6c 20");
    ASSERT_TRUE(written);
    const std::optional<TraceLine> waiting = Find(lines, "step acknowledgement of piece 3 ");
    const std::optional<TraceLine> timeout = Find(lines, "# timeout: ");
    ASSERT_TRUE(waiting && timeout);
    EXPECT_EQ(timeout->event, "# timeout: no acknowledgement of piece 3 (strings): the name of "
                              "mode 1");
    // Measured from the start of this wait, so the time taken by earlier pieces does not matter.
    EXPECT_EQ(timeout->at - waiting->at, AckWaitMs);
    // The acknowledgements before it came, each a byte.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const TraceLine& line) { return line.event.starts_with("R  fe "); }),
              2);
    EXPECT_EQ(lines.back().event, "end: no acknowledgement for step (strings)");
}

TEST_F(LineTraceTest, BeyondItsSizeLinesAreLeftOutWithANoteAndTheEndKept) {
    VirtualClock clock;
    LineTrace trace(clock, "test", 200);
    // Twenty bytes take 40 hex digits, so ten receipts need at least 400 characters, twice the
    // limit of 200.
    for (int k = 0; k < 10; ++k) {
        clock.Sleep(1);
        trace.Received(std::vector<std::uint8_t>(20, 0x41));
    }
    trace.End("done");
    const std::string& text = trace.Text();
    // The note and the ending are written even past the limit; the extra 100 leaves room for them.
    EXPECT_LT(text.size(), 200u + 100u);
    // The limit is shown in whole KiB, so 200 bytes read as 0.
    EXPECT_THAT(text, HasSubstr("# cut at 0 KiB: "));
    EXPECT_THAT(text, testing::EndsWith("      10  end: done\n"));
}

TEST(LineTraceText, BytesTheViewerCannotShowAreDotsBesideTheirHex) {
    VirtualClock clock;
    LineTrace trace(clock, "test");
    // A control character, a byte above ASCII and DEL turn into dots; only the letter stays.
    trace.Written(std::vector<std::uint8_t>{0x0A, 0xFC, 0x7F, 'a'});
    trace.End("a line\nbreak");
    EXPECT_THAT(trace.Text(), HasSubstr("W  0a fc 7f 61"));
    EXPECT_THAT(trace.Text(), HasSubstr("|...a|"));
    EXPECT_THAT(trace.Text(), HasSubstr("end: a line.break\n"));
}

} // namespace
