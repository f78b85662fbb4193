/*
 * Runs the tool's transfers through a real port against a simulator process and checks both ends
 * of the line. A Station reads out or sends, and SimProcess tells which bytes arrived;
 * BlockSending and RecordSending work out what these should have been from the station's state
 * after the sending. Further tests make the simulator slow, faulty or hang up, and look at the
 * result, the port and the data the station still holds. Two timing tests go without a Station and
 * write single request bytes to the port. A Station needs its simulator started first, since it
 * opens that simulator's line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "e2e/SimProcess.h"
#include "e2e/Station.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"
#include "support/TransferRig.h"
#include "tools/sim/Unit.h"

using namespace qk7;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The block protocol's sending of what the station holds after it: the image of the
// converted model, with the names from the grid.
Bytes BlockSending(const Station& tool) {
    // A copy, so that working out the expected bytes leaves the station as it was. Grid rows count
    // from 1 and modes from 0: row 4 names modes[3].
    ModeTable modes = tool.modes;
    for (int row = 1; row <= ModeCount; ++row)
        modes[row - 1].ModeName = tool.grid.Cell(ColumnName, row);
    const BlockImage image = EncodeBlockImage(modes, tool.displayTexts);
    return {image.begin(), image.end()};
}

// The record protocol's sending: the header, then every record with a name.
Bytes RecordSending(const Station& tool) {
    Bytes bytes(tool.image.begin(), tool.image.begin() + SettingsHeaderSize);
    // A record begins with its name, so a first byte of 0 means no name and the record is left
    // out. The others follow each other without a gap: four named modes give the header and four
    // records.
    for (int entry = 0; entry < ModeCount; ++entry) {
        const auto record = tool.image.begin() + ModeRecordOffset(entry);
        if (*record != 0) bytes.insert(bytes.end(), record, record + ModeRecordSize);
    }
    return bytes;
}

// One protocol under test: the simulator's --protocol word and the function that gives the bytes a
// sending must put on the line.
struct Generation {
    const char* protocol;
    Bytes (*expectedSending)(const Station&);
};

// GoogleTest finds this by its name and prints the protocol in failure messages, where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const Generation& generation, std::ostream* out) {
    *out << generation.protocol;
}

class EndToEnd : public testing::TestWithParam<Generation> {};

// The simulator starts with the built-in standard values: "Standard A" to "Zelto".
TEST_P(EndToEnd, ASentChangeComesBackInTheNextReadOut) {
    SimProcess sim({"--protocol", GetParam().protocol});
    Station tool(sim.LinePath());

    EXPECT_EQ(tool.ReadOut().result, TransferResult::Done);
    EXPECT_EQ(tool.grid.Cell(ColumnName, 4), "Zelto");
    EXPECT_EQ(tool.grid.Cell(ColumnShot, 1), "8.0");
    EXPECT_EQ(tool.displayTexts[5], "Bereit");
    EXPECT_FALSE(tool.port.Connected());

    // A time, a count, a name and a switch are changed in the grid alone, so the sending has to
    // take them from there.
    tool.grid.SetCell(ColumnLead, 2, "12.5");
    tool.grid.SetCell(ColumnRepetitions, 3, "7");
    tool.grid.SetCell(ColumnName, 4, "Training");
    tool.grid.SetSwitch(16 + 3, true);
    ASSERT_EQ(tool.Send().result, TransferResult::Done);
    EXPECT_EQ(sim.Received(), GetParam().expectedSending(tool));
    EXPECT_FALSE(tool.port.Connected());

    // A new station holds none of the edits, so what it shows after its read-out came from the
    // unit. Mode 1 was not touched and must come back as it was.
    Station again(sim.LinePath());
    EXPECT_EQ(again.ReadOut().result, TransferResult::Done);
    EXPECT_EQ(again.grid.Cell(ColumnLead, 2), "12.5");
    EXPECT_EQ(again.grid.Cell(ColumnRepetitions, 3), "7");
    EXPECT_EQ(again.grid.Cell(ColumnName, 4), "Training");
    EXPECT_TRUE(again.grid.Switch(16 + 3));
    EXPECT_EQ(again.grid.Cell(ColumnName, 1), "Standard A");
}

// Applies to the parameterised test further down as well. The protocol word becomes part of the
// test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Generations, EndToEnd,
                         testing::Values(Generation{"block", BlockSending},
                                         Generation{"record", RecordSending}),
                         [](const auto& info) { return std::string(info.param.protocol); });

// Adapters that hold answers back by their latency timer, or hand them over byte by byte.
TEST_P(EndToEnd, ReadOutAndSendingSurviveASlowAdapter) {
    const QStringList adapters[] = {
        {"--latency", "16"},
        {"--latency", "40"},
        {"--trickle", "5"},
        {"--latency", "16", "--trickle", "2"},
    };
    for (const QStringList& adapter : adapters) {
        SCOPED_TRACE(adapter.join(' ').toStdString());
        // Each adapter gets its own simulator and station, so "Zelto" is there again although the
        // round before renamed it.
        SimProcess sim(QStringList{"--protocol", GetParam().protocol} + adapter);
        Station tool(sim.LinePath());

        ASSERT_EQ(tool.ReadOut().result, TransferResult::Done);
        EXPECT_EQ(tool.grid.Cell(ColumnName, 4), "Zelto");
        tool.grid.SetCell(ColumnName, 4, "Training");
        ASSERT_EQ(tool.Send().result, TransferResult::Done);
        EXPECT_EQ(sim.Received(), GetParam().expectedSending(tool));
    }
}

TEST(EndToEndFaults, AReadOutFailsCleanlyOnAUnitThatMisbehaves) {
    const QStringList cases[] = {
        {"--silent"},
        {"--protocol", "record", "--id-delay", "400"}, // after the tool stopped looking
        {"--id-bytes", "6"},
        {"--garbage"},
        // A flood behind the identification arrives where the dump should.
        {"--extra-bytes", "3000"},
        {"--protocol", "record", "--extra-bytes", "3000"},
    };
    for (const QStringList& options : cases) {
        SCOPED_TRACE(options.join(' ').toStdString());
        SimProcess sim(options);
        Station tool(sim.LinePath());
        // The mark is set in the grid and in the model, because a read-out that succeeds changes
        // both. Taking over part of a bad answer would overwrite one of them.
        tool.grid.SetCell(ColumnName, 1, "Kept");
        tool.modes[0].ModeName = "Kept";

        const TransferOutcome outcome = tool.ReadOut();
        // Some of these units fail at the identification and others at the dump, so either result
        // will do.
        EXPECT_THAT(outcome.result,
                    testing::AnyOf(TransferResult::NoIdentification, TransferResult::DumpUnusable));
        EXPECT_FALSE(tool.port.Connected());
        EXPECT_EQ(tool.grid.Cell(ColumnName, 1), "Kept");
        EXPECT_EQ(tool.modes[0].ModeName, "Kept");
    }
}

TEST(Simulator, StartsWithTheStandardValuesOfAFile) {
    TempDir dir;
    // Eight display texts, then one mode: name, lead, shot and run-on time in tenths of a second,
    // repetitions and two switches. The 50 is shown as "5.0", and mode 2 stays without a name
    // because the file ends there.
    const std::string file = dir.Write("K7Std.txt", "Ready\nGo\nNow\nLT\nST\nRT\nRe\nCC\n"
                                                    "Drill\n50\n40\n10\n3\n1\n0\n");
    for (const char* protocol : {"block", "record"}) {
        SCOPED_TRACE(protocol);
        SimProcess sim({"--protocol", protocol, "--settings", QString::fromStdString(file)});
        Station tool(sim.LinePath());

        EXPECT_EQ(tool.ReadOut().result, TransferResult::Done);
        EXPECT_EQ(tool.grid.Cell(ColumnName, 1), "Drill");
        EXPECT_EQ(tool.grid.Cell(ColumnLead, 1), "5.0");
        EXPECT_EQ(tool.grid.Cell(ColumnRepetitions, 1), "3");
        EXPECT_TRUE(tool.grid.Switch(0));
        EXPECT_EQ(tool.grid.Cell(ColumnName, 2), "");
        // The table's order is not the file's: the five labels come first and the three display
        // lines after them. The file's first text thus lands at index 5 and its fourth at index 0.
        EXPECT_EQ(tool.displayTexts[5], "Ready");
        EXPECT_EQ(tool.displayTexts[0], "LT");
    }
}

// About 0.52 ms. The 1000.0 keeps the division from being done in integers, which would give 0.
constexpr double ByteMs = 10 * 1000.0 / 19200; // a byte takes 10 bits at 19200 baud

// Sends the request and waits for an answer of that many bytes; the milliseconds it took.
double MsUntilAnswered(SerialPort& port, std::uint8_t request, int answerBytes) {
    // The clock starts before the write, so the request's own time on the line counts too. Polling
    // can make the result longer than the answer took, never shorter, which suits callers that
    // check a lower bound.
    const auto start = std::chrono::steady_clock::now();
    port.Write(request);
    for (int poll = 0; poll < 3000 && port.InputCount() < answerBytes; ++poll)
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // Fails on a short answer after the last poll and on surplus bytes already there. The buffer
    // is then emptied, so that the next call counts from 0.
    EXPECT_EQ(port.InputCount(), answerBytes);
    port.ClearBuffer();
    return took.count();
}

// The benchmark's floors hold only if no answer comes sooner than the line could carry
// the request and the answer.
TEST(Simulator, AnswersNoSoonerThanTheLineAllows) {
    struct Case {
        std::uint8_t request;
        int answerBytes;
        double unitMs; // the unit's own time before it answers
    };
    // The sending's start comes last: the unit then waits for the sending's pieces.
    const Case cases[] = {
        {IdentifyRequest, IdentificationLength, 0},
        {DumpRequest, DumpSize, 0},
        {SendingStart, 1, SendingReadyMs},
    };
    SimProcess sim({"--protocol", "record"});
    SerialPort port;
    port.SetPortName(sim.LinePath());
    port.SetConnected(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The 1 is the request byte. For the sending's start this comes to SendingReadyMs plus two
        // bytes, about 1.04 ms. A busy machine only adds time and cannot fail the check.
        EXPECT_GE(MsUntilAnswered(port, c.request, c.answerBytes),
                  c.unitMs + (1 + c.answerBytes) * ByteMs);
    }
}

TEST(Simulator, ASlowAdapterHoldsEveryAnswerBack) {
    struct Case {
        QStringList adapter;
        double heldMs; // beyond the line's time, for the identification
    };
    // The latency timer holds the answer back once, while the trickle waits between bytes: n bytes
    // have n - 1 gaps.
    const Case cases[] = {
        {{"--latency", "40"}, 40},
        {{"--trickle", "10"}, (IdentificationLength - 1) * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter.join(' ').toStdString());
        SimProcess sim(c.adapter);
        SerialPort port;
        port.SetPortName(sim.LinePath());
        port.SetConnected(true);
        EXPECT_GE(MsUntilAnswered(port, IdentifyRequest, IdentificationLength),
                  c.heldMs + (1 + IdentificationLength) * ByteMs);
    }
}

// Fills the grid with the standard values, ready to send.
void ShowBuiltInStandardValues(Station& tool) {
    LoadStandardValuesFrom("", tool.modes, tool.displayTexts); // no file: the built-in set
    ShowStandardValues(tool.modes, tool.displayTexts, tool.grid);
}

TEST(EndToEndFaults, AMissingAcknowledgementEndsTheSendingAtThatPiece) {
    struct Case {
        const char* protocol;
        const char* piece;
        std::string step;
        std::size_t bytesReceived;
    };
    // The built-in set names four modes. Block pieces: times, small values, names...;
    // record pieces: ">", three header pieces, records.
    for (const Case& c : {Case{"block", "3", "strings", 64 + 48 + 18},
                          Case{"record", "8", "Satz Nr. 3", 53 + 4 * 32}}) {
        SCOPED_TRACE(c.protocol);
        SimProcess sim({"--protocol", c.protocol, "--withhold-ack", c.piece});
        Station tool(sim.LinePath());
        ShowBuiltInStandardValues(tool);

        const TransferOutcome outcome = tool.Send();
        EXPECT_EQ(outcome.result, TransferResult::NotAcknowledged);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(sim.Received().size(), c.bytesReceived) << "nothing is sent after the gap";
        EXPECT_TRUE(tool.port.Connected()) << "the port stays open after this failure";
    }
}

TEST(EndToEndFaults, AHangUpIsToldAndAReadOutChangesNothing) {
    struct Case {
        const char* protocol;
        bool send;
    };
    for (const Case& c : {Case{"block", false}, Case{"record", false}, Case{"record", true}}) {
        SCOPED_TRACE(std::string(c.protocol) + (c.send ? " sending" : " read-out"));
        SimProcess sim({"--protocol", c.protocol, "--hang-up-after", "100"});
        Station tool(sim.LinePath());
        ShowBuiltInStandardValues(tool);
        // Copies taken before the transfer, to compare with afterwards. The image belongs to them
        // because RecordSending takes its bytes from it.
        const PlainGrid grid = tool.grid;
        const auto modes = FieldsOf(tool.modes);
        const SettingsImage image = tool.image;

        const TransferOutcome outcome = c.send ? tool.Send() : tool.ReadOut();
        EXPECT_EQ(outcome.result, TransferResult::LineLost);
        EXPECT_EQ(outcome.portFailure.port, sim.LinePath());
        EXPECT_EQ(outcome.portFailure.reason, "the connection was lost");
        EXPECT_FALSE(tool.port.Connected()) << "a failed port is closed, to be opened afresh";
        EXPECT_TRUE(sim.WaitForExit(5000));
        // Only a read-out is held to leaving the grid, the image and the modes as they were.
        if (!c.send) {
            EXPECT_EQ(tool.grid.cells, grid.cells);
            EXPECT_EQ(tool.image, image);
            EXPECT_EQ(FieldsOf(tool.modes), modes);
        }
    }
}

} // namespace
