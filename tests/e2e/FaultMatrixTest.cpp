#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "e2e/SimProcess.h"
#include "e2e/Station.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"
#include "support/TraceLines.h"
#include "support/TransferRig.h"

using namespace qk7;

// Every way a unit, a cable or another program can fail a read-out or a sending, over a
// real pseudo-terminal at the wire's pace: what the user is shown, what survives, whether
// the port is left open, and that the next command works again.
namespace {

// What stands in the model, the grid and the image after the command.
enum class Survives {
    Unchanged, // nothing the command could change has changed
    ReadOut,   // the unit's settings, as a read-out brings them
    Converted, // the grid converted for sending, as a successful sending leaves it
};

struct Fault {
    std::string name;
    const char* protocol;
    bool send;
    QStringList simOptions;
    std::optional<int> textSlot; // a message box with text N under text 38
    std::string fixedMessage;    // or a fixed message under "Fehler"
    std::string portError;       // or the line lost, for a reason that holds this
    Survives survives = Survives::Unchanged;
    bool portOpen = false;
    int namesRewritten = ModeCount; // block sending: name cells rewritten before it stopped
    bool holdPort = false;          // another program holds the port
    // The trace: the last step it names before the failure, and the line that tells where
    // and why it failed.
    std::string step;
    std::string traceShows;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

const char NoIdentification[] = "end: no known identification: the unit answered";
const char DumpStopped[] = "# timeout: the dump stopped after";

Fault ReadFails(std::string name, const char* protocol, QStringList options,
                std::string step = "identification", std::string traceShows = NoIdentification) {
    return {.name = name,
            .protocol = protocol,
            .send = false,
            .simOptions = options,
            .textSlot = TextReadFailed,
            .step = step,
            .traceShows = traceShows};
}
// The block protocol's dump never completes: the port stays open.
Fault ReadTimesOut(std::string name, QStringList options) {
    return {.name = name,
            .protocol = "block",
            .send = false,
            .simOptions = options,
            .fixedMessage = "Fehler beim Auslesen!",
            .portOpen = true,
            .step = "dump",
            .traceShows = DumpStopped};
}
Fault SendFails(std::string name, const char* protocol, QStringList options) {
    return {.name = name,
            .protocol = protocol,
            .send = true,
            .simOptions = options,
            .textSlot = TextSendFailed,
            .step = "identification",
            .traceShows = NoIdentification};
}
// No acknowledgement for piece `piece` (from 1): the command stops there, port open.
Fault NoAck(std::string name, const char* protocol, int piece, std::string message,
            int namesRewritten = ModeCount) {
    return {.name = name,
            .protocol = protocol,
            .send = true,
            .simOptions = {"--withhold-ack", QString::number(piece)},
            .fixedMessage = message,
            .survives = Survives::Converted,
            .portOpen = true,
            .namesRewritten = namesRewritten,
            .step = "acknowledgement of piece " + std::to_string(piece) + " ",
            .traceShows = "# timeout: no acknowledgement of piece " + std::to_string(piece) + " "};
}
// The line hangs up within the step.
Fault HangUp(std::string name, const char* protocol, bool send, int afterBytes, std::string step,
             int namesRewritten = ModeCount) {
    return {.name = name,
            .protocol = protocol,
            .send = send,
            .simOptions = {"--hang-up-after", QString::number(afterBytes)},
            .portError = "the connection was lost",
            .survives = send ? Survives::Converted : Survives::Unchanged,
            .namesRewritten = namesRewritten,
            .step = step,
            .traceShows = "end: the line was lost: the connection was lost"};
}
Fault PortHeld(std::string name, const char* protocol, bool send) {
    return {.name = name,
            .protocol = protocol,
            .send = send,
            .textSlot = TextOpenFailed,
            .holdPort = true,
            .traceShows = "end: the port could not be opened: "};
}

// The unit holds other modes than the standard values the tool starts with.
const char UnitSettings[] = "Ready\nGo\nNow\nLT\nST\nRT\nRe\nCC\n"
                            "Duell\n70\n30\n70\n5\n0\n1\n"
                            "Schnellfeuer\n30\n80\n20\n1\n1\n0\n";

// The record unit's dump holds its header and two records: bytes 0..21 of record 2 end
// at 53 + 32 + 22.
constexpr int RecordDecodedBytes = 53 + 32 + 22;
const QString Cut = QString::number(RecordDecodedBytes - 1);
const QString Whole = QString::number(RecordDecodedBytes);

const Fault Faults[] = {
    // Read-out: no answer; a wrong, partial or late identification; a flood.
    ReadFails("ReadSilentBlock", "block", {"--silent"}),
    ReadFails("ReadSilentRecord", "record", {"--silent"}),
    ReadFails("ReadPartialId", "block", {"--id-bytes", "6"}),
    ReadFails("ReadIdAfter100ms", "record", {"--id-delay", "150"}),
    ReadFails("ReadGarbage", "block", {"--garbage"}),
    // How many bytes came before the line went idle depends on the machine's load.
    ReadFails("ReadFlood", "record", {"--extra-bytes", "5000"}, "dump", "end: the dump of "),
    // Read-out: a dump cut short.
    ReadTimesOut("ReadBlockDumpNone", {"--dump-bytes", "0"}),
    ReadTimesOut("ReadBlockDumpCutAt300", {"--dump-bytes", "300"}),
    ReadTimesOut("ReadBlockDumpWithoutTail", {"--dump-bytes", "455"}),
    ReadFails("ReadRecordDumpNone", "record", {"--dump-bytes", "0"}, "dump", DumpStopped),
    ReadFails("ReadRecordDumpCutInHeader", "record", {"--dump-bytes", "40"}, "dump", DumpStopped),
    ReadFails("ReadRecordDumpCutInRecord", "record", {"--dump-bytes", Cut}, "dump", DumpStopped),
    {.name = "ReadRecordDumpOfDecodedBytes",
     .protocol = "record",
     .send = false,
     .simOptions = {"--dump-bytes", Whole},
     .survives = Survives::ReadOut,
     .step = "dump",
     .traceShows = DumpStopped},
    // Read-out: the line hangs up in the middle; another program holds the port.
    HangUp("ReadHangUpBlock", "block", false, 200, "dump"),
    HangUp("ReadHangUpRecord", "record", false, 200, "dump"),
    PortHeld("ReadPortHeld", "block", false),
    // Sending: no answer; a wrong or late identification.
    SendFails("SendSilent", "block", {"--silent"}),
    SendFails("SendGarbage", "record", {"--garbage"}),
    SendFails("SendIdAfter100ms", "block", {"--id-delay", "150"}),
    // Sending: no acknowledgement for each kind of piece.
    NoAck("SendBlockNoAckTimes", "block", 1, "Fehler beim Senden! (1)", 0),
    NoAck("SendBlockNoAckSmallValues", "block", 2, "Fehler beim Senden! (2)", 0),
    NoAck("SendBlockNoAckFirstName", "block", 3, "Fehler beim Senden! (strings)", 1),
    NoAck("SendBlockNoAckLastName", "block", 18, "Fehler beim Senden! (strings)"),
    NoAck("SendBlockNoAckLabels", "block", 19, "Fehler beim Senden! (3)"),
    NoAck("SendBlockNoAckLineOne", "block", 22, "Fehler beim Senden! (strings 2)"),
    NoAck("SendRecordNoAckStart", "record", 1, "Fehler beim Senden! (0)"),
    NoAck("SendRecordNoAckHeader", "record", 2, "Fehler beim Senden! (1)"),
    NoAck("SendRecordNoAckLineOneTexts", "record", 3, "Fehler beim Senden! (2)"),
    NoAck("SendRecordNoAckLabels", "record", 4, "Fehler beim Senden! (3)"),
    NoAck("SendRecordNoAckFirstRecord", "record", 5, "Fehler beim Senden! (Satz Nr. 0)"),
    NoAck("SendRecordNoAckLastRecord", "record", 8, "Fehler beim Senden! (Satz Nr. 3)"),
    // Sending: the line hangs up in the middle; another program holds the port.
    HangUp("SendHangUpBlock", "block", true, 30, "piece 1 (1)", 0),
    HangUp("SendHangUpRecord", "record", true, 150, "piece 7 (Satz Nr. 2)"),
    PortHeld("SendPortHeld", "record", true),
};

// The tool as a user leaves it before the command: the standard values in the grid,
// one of them edited so the conversion has something to do.
void Prepare(Station& tool) {
    LoadStandardValuesFrom("", tool.modes, tool.displayTexts); // no file: the built-in set
    ShowStandardValues(tool.modes, tool.displayTexts, tool.grid);
    tool.grid.SetCell(ColumnLead, 1, "12.55");
    tool.grid.SetCell(ColumnName, 2, "Training mit \xFC und mehr");
    tool.grid.SetSwitch(16 + 2, true);
}

void RunCommand(Station& tool, bool send) {
    send ? tool.Send() : tool.ReadOut();
}

QStringList WithUnitSettings(const TempDir& dir, const char* protocol, QStringList options) {
    return QStringList{"--protocol", protocol, "--settings",
                       QString::fromStdString((dir.Path() / "unit.txt").string())} +
           options;
}

// What the trace of the failed command shows: the bytes each way with their times, the
// step it failed in, and where and why.
void ExpectTraceShows(const Fault& fault, const std::string& trace) {
    const std::vector<TraceLine> lines = TimedLines(trace);
    ASSERT_FALSE(lines.empty()) << trace;
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                               [](const TraceLine& a, const TraceLine& b) { return a.at < b.at; }))
        << trace;
    EXPECT_TRUE(lines.back().event.starts_with("end: ")) << trace;
    const auto failure = std::find_if(lines.begin(), lines.end(), [&](const TraceLine& line) {
        return line.event.starts_with(fault.traceShows);
    });
    ASSERT_NE(failure, lines.end()) << fault.traceShows << " not in\n" << trace;
    if (fault.holdPort) return; // nothing went over the line
    const std::vector<TraceLine> before(lines.begin(), failure);
    const auto has = [&](const std::string& event) {
        return std::any_of(before.begin(), before.end(),
                           [&](const TraceLine& line) { return line.event.starts_with(event); });
    };
    EXPECT_TRUE(has("W  54 ")) << trace; // the identification request
    const bool unitSilent =
        fault.simOptions.contains("--silent") || fault.simOptions.contains("--id-delay");
    EXPECT_EQ(has("R  "), !unitSilent) << trace;
    const auto step = std::find_if(before.rbegin(), before.rend(), [](const TraceLine& line) {
        return line.event.starts_with("step ");
    });
    ASSERT_NE(step, before.rend()) << trace;
    EXPECT_THAT(step->event, testing::HasSubstr(fault.step)) << trace;
}

class FaultMatrix : public testing::TestWithParam<Fault> {};

TEST_P(FaultMatrix, TheUserIsToldAndNothingIsHalfChanged) {
    const Fault& fault = GetParam();
    TempDir dir;
    dir.Write("unit.txt", UnitSettings);
    SimProcess sim(WithUnitSettings(dir, fault.protocol, fault.simOptions));
    Station tool(sim.LinePath());
    Prepare(tool);
    const Workbench::Snapshot before = tool.Take();

    SerialPort otherProgram;
    if (fault.holdPort) {
        otherProgram.SetPortName(sim.LinePath());
        otherProgram.SetConnected(true);
    }

    RunCommand(tool, fault.send);
    ExpectTraceShows(fault, tool.trace);

    // What the user is shown.
    using Box = std::pair<std::string, std::string>; // text and title
    std::vector<Box> expected;
    if (fault.textSlot)
        expected.push_back({tool.texts[*fault.textSlot], tool.texts[TextError]});
    else if (!fault.fixedMessage.empty())
        expected.push_back({fault.fixedMessage, "Fehler"});
    else if (!fault.portError.empty())
        expected.push_back(
            {FillIn(tool.texts[TextLineLost], {sim.LinePath()}), tool.texts[TextError]});
    std::vector<Box> shown;
    for (const TransferMessage& message : tool.shown)
        shown.push_back({message.text, message.title});
    EXPECT_EQ(shown, expected);
    if (!fault.portError.empty() && !tool.shown.empty())
        EXPECT_THAT(tool.shown[0].detail, testing::HasSubstr(fault.portError));

    // What survives.
    EXPECT_EQ(tool.port.Connected(), fault.portOpen);
    switch (fault.survives) {
    case Survives::Unchanged:
        tool.ExpectUnchangedSince(before);
        break;
    case Survives::ReadOut:
        EXPECT_EQ(tool.grid.Cell(ColumnName, 1), "Duell");
        EXPECT_EQ(tool.grid.Cell(ColumnName, 2), "Schnellfeuer");
        EXPECT_EQ(tool.grid.Cell(ColumnRunOn, 1), "7.0");
        EXPECT_TRUE(tool.grid.Switch(16));
        EXPECT_EQ(tool.displayTexts[5], "Ready");
        break;
    case Survives::Converted: {
        // The same grid sent to a unit that answers everything.
        SimProcess healthy(WithUnitSettings(dir, fault.protocol, {}));
        Station reference(healthy.LinePath());
        Prepare(reference);
        ASSERT_EQ(reference.Send().result, TransferResult::Done);
        EXPECT_EQ(FieldsOf(tool.modes), FieldsOf(reference.modes));
        EXPECT_EQ(tool.displayTexts, reference.displayTexts);
        EXPECT_EQ(tool.grid.switches, reference.grid.switches);
        for (int column = 0; column < GridColumns; ++column)
            for (int row = 0; row < GridRows; ++row) {
                // The block protocol rewrites each name cell just before its piece goes out.
                const bool unsentName = column == ColumnName && row > fault.namesRewritten;
                EXPECT_EQ(tool.grid.cells[column][row],
                          (unsentName ? before.grid : reference.grid).cells[column][row])
                    << "column " << column << ", row " << row;
            }
        EXPECT_EQ(tool.image, reference.image);
        break;
    }
    }

    // The tool goes on: the next command, at a unit that answers, works (on the port
    // left open, or opened afresh).
    otherProgram.SetConnected(false);
    SimProcess healthy(WithUnitSettings(dir, fault.protocol, {}));
    tool.port.SetPortName(healthy.LinePath());
    EXPECT_EQ(tool.ReadOut().result, TransferResult::Done);
    EXPECT_EQ(tool.grid.Cell(ColumnName, 1), "Duell");
    EXPECT_FALSE(tool.port.Connected());
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, testing::ValuesIn(Faults),
                         [](const auto& info) { return info.param.name; });

} // namespace
