/*
 * Checks the small steps a transfer is built from: opening the port, asking for the identification
 * and waiting for an acknowledgement. The fake device delivers bytes at set times of a virtual
 * clock, so long waits cost no real time and can be checked to the millisecond. The fixture
 * connects the port before each of its tests; a test that makes a rig of its own connects it
 * itself or leaves that to OpenPort.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/LinkSteps.h"
#include "link/Protocol.h"
#include "support/TransferRig.h"

using namespace qk7;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A string made from a literal ends at its first NUL, so the case with a NUL inside lists its
// bytes instead.
Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

class LinkStepsTest : public testing::Test {
protected:
    void SetUp() override { rig.device.SetConnected(true); }

    TransferRig rig;
};

TEST(OpenPortTest, OpensAClosedPortAndUsesAnOpenOneAsItIs) {
    TransferRig rig;
    EXPECT_EQ(OpenPort(rig.device), std::nullopt);
    EXPECT_EQ(OpenPort(rig.device), std::nullopt);
    EXPECT_TRUE(rig.device.Connected());
    // The second call succeeds too, but must not open the port again.
    EXPECT_EQ(rig.device.opens, 1);
}

TEST(OpenPortTest, RefusedPortGivesTheFailureAndStaysClosed) {
    TransferRig rig;
    rig.device.SetPortName("COM7");
    rig.device.refuseOpen = true;
    const std::optional<PortFailure> failure = OpenPort(rig.device);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, PortFailureKind::Busy);
    EXPECT_EQ(failure->port, "COM7");
    EXPECT_FALSE(rig.device.Connected());
}

// Each chunk pairs a delay in milliseconds with the bytes that arrive then. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct IdentificationCase {
    const char* name;
    std::vector<Chunk> answer; // after the "T"
    std::string expected;
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const IdentificationCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadIdentificationTest : public LinkStepsTest,
                               public testing::WithParamInterface<IdentificationCase> {};

TEST_P(ReadIdentificationTest, TakesTheFirstTenBytesWaitingAfter100ms) {
    rig.device.Deliver(BytesOf("stale")); // waiting before the request: cleared
    rig.unit.requests['T'] = {GetParam().answer};
    rig.unit.Attach(rig.device);

    EXPECT_EQ(ReadIdentification(rig.device, rig.clock), GetParam().expected);

    EXPECT_EQ(rig.device.WrittenBytes(), BytesOf("T"));
    // One single sleep: the answer is not polled for, so a byte due at 101 ms is missed even if
    // nothing came before it.
    EXPECT_EQ(rig.clock.sleeps, std::vector<int>{100});
    EXPECT_EQ(rig.clock.Now(), 100);
    // Bytes beyond the tenth are taken off the line as well; left there, they would be read as the
    // start of the next answer.
    EXPECT_TRUE(rig.device.Waiting().empty()) << "every byte waiting after 100 ms is read";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadIdentificationTest,
    testing::Values(IdentificationCase{"Block", {{5, BytesOf("Ablauf-Nr.")}}, "Ablauf-Nr."},
                    IdentificationCase{"Record", {{99, BytesOf("QK7V0614 b")}}, "QK7V0614 b"},
                    IdentificationCase{"LongerAnswerCutToTen",
                                       {{5, BytesOf("Ablauf-Nr. 17 und mehr")}},
                                       "Ablauf-Nr."},
                    IdentificationCase{
                        "InChunks", {{1, BytesOf("QK7V")}, {2, BytesOf("0614 b")}}, "QK7V0614 b"},
                    IdentificationCase{"LateAnswerNotSeen", {{101, BytesOf("Ablauf-Nr.")}}, ""},
                    IdentificationCase{"PartOfTheAnswerInTime",
                                       {{50, BytesOf("Ablauf")}, {150, BytesOf("-Nr.")}},
                                       "Ablauf"},
                    IdentificationCase{"EndsAtNul", {{5, Bytes{'Q', 'K', 0, '7', 'V'}}}, "QK"},
                    IdentificationCase{"NoAnswer", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkStepsTest, WaitForAckDropsBytesBeforeTheAckAndLeavesThoseAfterIt) {
    rig.device.Deliver({0x41, 0x42, 0xFE, 0x43});
    EXPECT_TRUE(WaitForAck(rig.device, rig.clock));
    // One byte is taken per poll, so the acknowledgement is found by the third and 0x43 is never
    // touched.
    EXPECT_EQ(rig.device.polls, 3);
    EXPECT_EQ(rig.device.Waiting(), Bytes{0x43});
}

TEST_F(LinkStepsTest, WaitForAckGivesUpAfter2000Polls1msApart) {
    // A byte that is no acknowledgement uses up one poll and does not lengthen the wait.
    rig.device.Deliver({0x41});
    EXPECT_FALSE(WaitForAck(rig.device, rig.clock));
    EXPECT_EQ(rig.device.polls, 2000);
    EXPECT_EQ(rig.clock.sleeps, std::vector<int>(2000, 1));
}

TEST_F(LinkStepsTest, WaitForAckSeesAnAckUpToTheLastPoll) {
    // The first poll is at 0 ms and the 2000th at 1999 ms, so a byte due at 2000 ms comes too
    // late.
    for (const auto& [arrivesAfterMs, seen] : {std::pair{1999, true}, std::pair{2000, false}}) {
        // A new rig for each case, since the clock and bytes still due would carry over.
        TransferRig fresh;
        fresh.device.SetConnected(true);
        fresh.device.Deliver({0xFE}, arrivesAfterMs);
        EXPECT_EQ(WaitForAck(fresh.device, fresh.clock), seen)
            << "ack after " << arrivesAfterMs << " ms";
    }
}

// A poll that lasts a timer tick of 16 ms (or an adapter's 40 ms) must not stretch the
// wait to 2000 ticks.
TEST_F(LinkStepsTest, WaitForAckWaitsItsTimeHoweverLongAPollLasts) {
    for (const int tickMs : {1, 16, 40}) {
        TransferRig silent;
        silent.device.pollTickMs = tickMs;
        silent.device.SetConnected(true);
        EXPECT_FALSE(WaitForAck(silent.device, silent.clock));
        EXPECT_GE(silent.clock.Now(), AckWaitMs) << tickMs << "-ms polls";
        // The wait may overrun by less than one poll, at most 15 ms with polls of 16 ms.
        EXPECT_LT(silent.clock.Now(), AckWaitMs + tickMs) << tickMs << "-ms polls";

        TransferRig late;
        late.device.pollTickMs = tickMs;
        late.device.SetConnected(true);
        // Due one poll before the limit, so a poll must still be made that late.
        late.device.Deliver({0xFE}, AckWaitMs - tickMs);
        EXPECT_TRUE(WaitForAck(late.device, late.clock)) << tickMs << "-ms polls";
    }
}

} // namespace
