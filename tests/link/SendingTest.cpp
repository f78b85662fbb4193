/*
 * Checks sending the grid's settings to a simulated unit over the block and the record protocol. A
 * test fills the grid, scripts the unit's answers, sends, and compares the bytes written, the
 * acknowledged pieces and the state of grid, model, image, bar and port. The settings go out in
 * pieces, each of which the unit must acknowledge with 0xFE before the next follows, so a failure
 * is arranged by changing the answer to one piece. A refusal before the ">" leaves the settings as
 * they were, while a failure after it keeps them as converted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "support/TransferRig.h"

using namespace qk7;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Call = ProgressRecorder::Call;
using enum TransferResult;

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Takes the left side by value, so a chain of additions builds up its own copy and changes no
// operand. A bare braced list cannot stand beside an operator, which is why the expectations spell
// out Bytes.
Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

Bytes Repeat(const Bytes& bytes, int times) {
    Bytes result;
    for (int i = 0; i < times; ++i)
        result = result + bytes;
    return result;
}

Bytes Zeros(int count) {
    // The parentheses matter: braces would make a list of the two values instead of that many
    // zeros.
    return Bytes(count, 0);
}

// Rows count from 1. The cells are name, lead time, shot time, run-on and repetitions, and all
// five must be given, since the loop indexes them without a check.
void FillRow(Grid& grid, int row, const std::vector<std::string>& cells) {
    for (int column = ColumnName; column <= ColumnRepetitions; ++column)
        grid.SetCell(column, row, cells[column - ColumnName]);
}

// Returns the outcome as it is: unlike a read-out, a sending changes grid and model through the
// context, so nothing has to be adopted afterwards.
TransferOutcome SendWith(TransferRig& rig) {
    TransferContext context = rig.Context();
    return SendToUnit(context);
}

class SendingTest : public testing::Test {
protected:
    TransferOutcome Send() { return SendWith(rig); }

    // All 16 rows named, so that every piece of both protocols is sent.
    void NameEveryRow() {
        // "12.50" is written so that the conversion can be seen: the cell reads "12.5" once the
        // grid has been rewritten.
        for (int row = 1; row <= ModeCount; ++row)
            FillRow(rig.grid, row, {"Modus " + std::to_string(row), "12.50", "3", "1.5", "4"});
    }

    TransferRig rig;
};

TEST_F(SendingTest, BlockSendsEveryPieceConvertedFromTheGrid) {
    rig.Use(BlockUnit({}));
    FillRow(rig.grid, 1, {"Duell", "12.50", "3", "1.5", "4"});
    // Row 2 holds the edge cases: a name longer than 16 characters, a negative time, one above the
    // limit, and empty cells. The negative time ends at the upper limit 999, not at 0.
    FillRow(rig.grid, 2, {"Zweiter Modus mit langem Namen", "-5", "7000", "", ""});
    rig.grid.SetSwitch(0, true);      // row 1, switch A
    rig.grid.SetSwitch(16 + 1, true); // row 2, switch B
    // Differs from the grid's name to show that the block protocol sends the grid's name and
    // leaves the model's alone.
    rig.modes[0].ModeName = "Im Modell";
    // "Z" has to be filled up to its width and "Start 2 und mehr" cut to ten characters.
    rig.displayTexts = {"Vz", "Sz", "Nz", "Rp", "Z", "Bereit", "Start 1234", "Start 2 und mehr"};
    const TransferOutcome outcome = Send();

    // Times go low byte first: 12.5 s is 125 = 0x7D 0x00, and 999 is 0xE7 0x03. In the flags 0x80
    // is set in each mode, 0x40 is switch A and 0x10 switch B, which gives 0xC0 for row 1 and 0x90
    // for row 2.
    const Bytes expected =
        Text("T>") +
        // times: 12.5 s, 3 s; -5 and 7000 limited to 999 and 9999; empty cells 0 and 1 s
        Bytes{0x7D, 0x00, 0x1E, 0x00} + Bytes{0xE7, 0x03, 0x0F, 0x27} +
        Repeat({0x00, 0x00, 0x0A, 0x00}, 14) +
        // run-on, repetitions, flags
        Bytes{15, 4, 0xC0} + Bytes{0, 1, 0x90} + Repeat({0, 1, 0x80}, 14) +
        Text("Duell           \n\r") + Text("Zweiter Modus mi\n\r") +
        Repeat(Bytes{0xFF} + Text("               \n\r"), 14) + Text("VzSzNzRpZ       \n\r") +
        Text("Bereit    \n\r") + Text("Start 1234\n\r") + Text("Start 2 un\n\r");
    EXPECT_EQ(rig.device.WrittenBytes(), expected);

    EXPECT_EQ(outcome.result, Done);
    EXPECT_EQ(outcome.generation, &BlockGeneration());
    // Two blocks of numbers, 16 names, one line of labels and three texts make 22 pieces.
    EXPECT_EQ(outcome.acknowledged.size(), 22u);
    EXPECT_FALSE(rig.device.Connected());
    EXPECT_EQ(FieldsOf(rig.modes)[0], (ModeFields{125, 30, 15, 4, {}, 0xC0, "Im Modell"}));
    // The grid shows what was sent: names filled up or cut to 16 characters and limited times. An
    // unnamed row shows an empty name, not its 0xFF marker.
    const std::vector<std::vector<std::string>> rows{
        {"Duell           ", "12.5", "3.0", "1.5", "4"},
        {"Zweiter Modus mi", "99.9", "999.9", "0.0", "1"},
        {"", "0.0", "1.0", "0.0", "1"}};
    for (int row = 1; row <= 3; ++row)
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            EXPECT_EQ(rig.grid.Cell(column, row), rows[row - 1][column - ColumnName]) << row;

    // Each of the 16 names and three texts moves the bar by 5, which gives 95; the end adds 100
    // and the return to 0.
    std::vector<Call> bar{{Call::Maximum, 100}};
    for (int position = 5; position <= 95; position += 5)
        bar.push_back({Call::Position, position});
    bar.push_back({Call::Position, 100});
    bar.push_back({Call::Position, 0});
    EXPECT_EQ(rig.bar.calls, bar);
}

TEST_F(SendingTest, RecordSendsTheImageBuiltFromTheGrid) {
    rig.Use(RecordUnit({}));
    // The record protocol accepts the decimal comma, which the block protocol refuses, and limits
    // the 150 repetitions to 99.
    FillRow(rig.grid, 1, {"Duell", "12,5", "3", "1.5", "150"});
    // The name field has 15 bytes and its last stays zero, so this name of 16 characters is cut to
    // 14.
    FillRow(rig.grid, 2, {"Sechzehn Zeichen", "0.5", "", "12.", ""});
    rig.grid.SetSwitch(0, true);
    rig.grid.SetSwitch(16 + 1, true);
    rig.modes[3].ModeName = "Im Modell";
    rig.displayTexts = {"Vz", "Sz", "Nz", "Rp", "", "Bereit", "Start 1234", "Start 2 und mehr"};
    const TransferOutcome outcome = Send();

    // 53 bytes: a zero, the number of modes, the marker, five times 0xFF, three texts of ten bytes
    // and five labels of three. Short texts are filled up with zeros, and the empty fifth label is
    // three zeros.
    const Bytes header = Bytes{0x00, 2, '!'} + Repeat({0xFF}, 5) + Text("Bereit") + Zeros(4) +
                         Text("Start 1234") + Text("Start 2 un") + Text("Vz") + Zeros(1) +
                         Text("Sz") + Zeros(1) + Text("Nz") + Zeros(1) + Text("Rp") + Zeros(1) +
                         Zeros(3);
    // A record has 32 bytes: 15 for the name, seven for times, run-on, repetitions and flags, and
    // ten zeros.
    const Bytes first =
        Text("Duell") + Zeros(10) + Bytes{0x7D, 0x00, 0x1E, 0x00, 15, 99, 0xC0} + Zeros(10);
    const Bytes second =
        Text("Sechzehn Zeich") + Zeros(1) + Bytes{10, 0, 10, 0, 12, 1, 0x90} + Zeros(10);
    EXPECT_EQ(rig.device.WrittenBytes(), Text("T>") + header + first + second);

    EXPECT_EQ(outcome.result, Done);
    using enum PieceContents::Part;
    // The ">" is acknowledged by the unit as well but carries no settings, so it is missing from
    // this list.
    EXPECT_EQ(outcome.acknowledged,
              (std::vector<PieceContents>{
                  {NumberOfModes}, {LineOneTexts}, {Labels}, {Mode, 1}, {Mode, 2}}));
    EXPECT_FALSE(rig.device.Connected());
    EXPECT_EQ(rig.grid.Cell(ColumnName, 2), "Sechzehn Zeich");
    EXPECT_EQ(rig.grid.Cell(ColumnLead, 1), "12.5");
    // Here the model takes over the name as sent, unlike in the block protocol.
    EXPECT_EQ(rig.modes[1].ModeName, "Sechzehn Zeich");
    EXPECT_EQ(rig.modes[3].ModeName, "") << "the unit now holds two modes, and so does the model";
    EXPECT_EQ(rig.grid.Cell(ColumnName, 4), "");
    EXPECT_EQ(rig.displayTexts[4], "");

    // The maximum is the full size of 565, but the bar moves byte by byte and two modes end at 53
    // + 64 = 117, from where it goes straight back to 0.
    std::vector<Call> bar{{Call::Maximum, 565}};
    for (int position = 1; position <= 53 + 2 * 32; ++position)
        bar.push_back({Call::Position, position});
    bar.push_back({Call::Position, 0});
    EXPECT_EQ(rig.bar.calls, bar);
}

// A unit may take records for as long as they come: after the last piece the line stays
// quiet for its pause before the sending is done and the port is given up. A block unit
// counts its pieces and needs none.
TEST_F(SendingTest, TheLineStaysQuietAfterARecordSending) {
    for (const UnitGeneration* generation : {&RecordGeneration(), &BlockGeneration()}) {
        SCOPED_TRACE(generation->name);
        // Hides the fixture's rig, so each protocol starts with its own clock and device.
        TransferRig rig;
        rig.Use(FakeUnitOf(*generation, {}));
        FillRow(rig.grid, 1, {"Duell", "7.0", "3.0", "2.0", "5"});
        const TransferOutcome outcome = SendWith(rig);
        ASSERT_EQ(outcome.result, Done);
        // The time between the last byte written and the return from the sending.
        const std::int64_t quiet = rig.clock.Now() - rig.device.written.back().at;
        if (generation == &RecordGeneration())
            EXPECT_GE(quiet, 500) << "the port closes only once the unit has ended the sending";
        else
            EXPECT_LT(quiet, 100);
        EXPECT_FALSE(rig.device.Connected());
    }
}

// The count byte and the names of the records that went out after the last "T>".
struct RecordSending {
    int count;
    std::vector<std::string> names;
};

// The device keeps the bytes of earlier commands too, so the search goes for the last "T>". One
// must be there, because the start is taken two bytes after the match.
RecordSending LastRecordSending(const Bytes& written) {
    const Bytes start = Text("T>");
    const auto at = std::find_end(written.begin(), written.end(), start.begin(), start.end());
    const Bytes sent(at + 2, written.end());
    // Byte 1 after the ">" is the count; -1 stands for a sending that ended before it.
    RecordSending sending{sent.size() > 1 ? sent[1] : -1, {}};
    // Goes through whole records and ignores a cut one at the end. Each name is read up to its
    // first zero byte, so the name field must contain one.
    for (std::size_t record = 53; record + 32 <= sent.size(); record += 32)
        sending.names.emplace_back(reinterpret_cast<const char*>(&sent[record]));
    return sending;
}

TEST_F(SendingTest, RecordReadOutOfFiveThenSendingSendsExactlyThoseFive) {
    Bytes dump(565, 0);
    dump[1] = 5;
    dump[2] = '!';
    // One digit as the name; the zeros of the dump end it.
    for (int n = 1; n <= 5; ++n)
        dump[53 + 32 * (n - 1)] = '0' + n;
    rig.Use(RecordUnit(dump));
    // Standard values in the model and the grid before the read-out.
    for (int entry = 0; entry < ModeCount; ++entry) {
        // Fills all 16 entries, so that any of the entries 6 to 16 the read-out failed to clear
        // would be sent along and raise the count.
        rig.modes[entry].ModeName = "Standard";
        FillRow(rig.grid, entry + 1, {"Standard", "1.0", "2.0", "3.0", "1"});
    }
    TransferContext context = rig.Context();
    const TransferOutcome readOut = ReadFromUnit(context);
    ASSERT_EQ(readOut.result, Done);
    // The sending works from the grid, so the result must be adopted before it starts.
    rig.Adopt(readOut);
    for (int row = 6; row <= ModeCount; ++row)
        EXPECT_EQ(rig.grid.Cell(ColumnName, row), "") << row;

    EXPECT_EQ(Send().result, Done);
    const RecordSending sending = LastRecordSending(rig.device.WrittenBytes());
    EXPECT_EQ(sending.count, 5);
    EXPECT_EQ(sending.names, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(SendingTest, RecordNeverSendsRecordsWhoseNamesWereCleared) {
    rig.Use(RecordUnit({}));
    for (int row = 1; row <= 10; ++row)
        FillRow(rig.grid, row, {"Modus " + std::to_string(row), "1", "2", "3", "4"});
    EXPECT_EQ(Send().result, Done);
    ASSERT_EQ(LastRecordSending(rig.device.WrittenBytes()).names.size(), 10u);

    // The model still holds ten names from the first sending; the count of four must therefore
    // come from the grid.
    for (int row = 5; row <= 10; ++row)
        rig.grid.SetCell(ColumnName, row, "");
    rig.Use(RecordUnit({})); // a unit that has taken the sending and waits again
    EXPECT_EQ(Send().result, Done);
    const RecordSending sending = LastRecordSending(rig.device.WrittenBytes());
    EXPECT_EQ(sending.count, 4);
    EXPECT_EQ(sending.names,
              (std::vector<std::string>{"Modus 1", "Modus 2", "Modus 3", "Modus 4"}));
    for (int row = 5; row <= 10; ++row)
        EXPECT_EQ(rig.grid.Cell(ColumnName, row), "") << row;
}

struct NameGapCase {
    const char* name;
    // Must not be empty and is listed in ascending order, since the last entry is taken as the
    // last named row.
    std::vector<int> namedRows;
    NameGap gap; // none: all zero
};

void PrintTo(const NameGapCase& c, std::ostream* out) {
    *out << c.name;
}

class NameGapTest : public SendingTest, public testing::WithParamInterface<NameGapCase> {
protected:
    void NameRows() {
        for (const int row : GetParam().namedRows)
            FillRow(rig.grid, row, {"Modus " + std::to_string(row), "1", "2", "3", "4"});
        // Switch indexes count from 0, so this is switch A of the last named row.
        rig.grid.SetSwitch(GetParam().namedRows.back() - 1, true);
    }
};

TEST_P(NameGapTest, RecordUnitRefusesBeforeTheSendingStarts) {
    rig.Use(RecordUnit({}));
    NameRows();
    const auto before = rig.Take();
    const TransferOutcome outcome = Send();

    // Without a gap the sending must go through; the rest of the test is about refusals.
    if (GetParam().gap == NameGap{}) {
        EXPECT_EQ(outcome.result, Done);
        return;
    }
    EXPECT_EQ(outcome.result, TransferResult::GapInNames);
    EXPECT_EQ(outcome.gap, GetParam().gap);
    EXPECT_EQ(rig.device.WrittenBytes(), Text("T")) << "only the identification request";
    EXPECT_FALSE(rig.device.Connected());
    rig.ExpectUnchangedSince(before);
}

TEST_P(NameGapTest, BlockUnitSendsUnnamedModesWithTheirMarker) {
    rig.Use(BlockUnit({}));
    NameRows();
    EXPECT_EQ(Send().result, Done);
    // The size does not depend on the names: "T", ">", 64 bytes of times, 48 of small values, 16
    // names of 18, the labels and three texts of 12 make 456.
    EXPECT_EQ(rig.device.WrittenBytes().size(), 1 + 1 + 64 + 48 + 16 * 18 + 18 + 3 * 12u);
}

// A gap is reported as the first unnamed row and the next named row after it: rows 1, 2, 4, 5 give
// 3 and 4, and rows 1, 16 give 2 and 16.
INSTANTIATE_TEST_SUITE_P(
    Rows, NameGapTest,
    testing::Values(NameGapCase{"NoGap", {1, 2, 3}, {}},
                    NameGapCase{"ThirdEmpty", {1, 2, 4, 5}, {.unnamedRow = 3, .namedRow = 4}},
                    NameGapCase{
                        "OnlyTheLastAfterAGap", {1, 16}, {.unnamedRow = 2, .namedRow = 16}}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit's answer to the small-values block (block piece 1).
TEST_F(SendingTest, AcknowledgementMustBeTheByteFEWithin2000Polls) {
    struct Case {
        const char* name;
        Answer answer;
        bool sent;
    };
    // Other bytes are skipped until 0xFE comes and do not end the wait. An answer at 1999 still
    // counts, one at 2000 does not.
    for (const Case& c :
         {Case{"at once", Acknowledge(1), true}, Case{"on the last poll", Acknowledge(1999), true},
          Case{"too late", Acknowledge(2000), false},
          Case{"after other bytes", {{{1, {0x41, 0x42, 0xFE}}}}, true},
          Case{"another byte", {{{1, {0x41}}}}, false}, Case{"nothing", {}, false}}) {
        TransferRig fresh;
        FakeUnit unit = BlockUnit({});
        unit.pieceAnswers[1] = c.answer;
        fresh.Use(unit);
        // One named row is needed, or the sending would be refused before it reaches this piece.
        fresh.grid.SetCell(ColumnName, 1, "Duell");
        const TransferOutcome outcome = SendWith(fresh);
        EXPECT_EQ(outcome.result, c.sent ? Done : NotAcknowledged) << c.name;
        if (!c.sent) EXPECT_EQ(outcome.step, "2") << c.name;
    }
}

enum class Protocol { Block, Record };

struct MissingAck {
    Protocol protocol;
    // Counted from 0 in the order of sending; in the record protocol piece 0 is the ">".
    int piece;
    std::string step;
};

void PrintTo(const MissingAck& c, std::ostream* out) {
    *out << "piece " << c.piece << " (" << c.step << ")";
}

// Block pieces are the times (0), small values (1), names (2 to 17), labels (18) and texts (19 to
// 21). Record pieces are the ">" (0), the count (1), the texts (2), the labels (3) and the modes
// (4 to 19). The mode number in the record step counts from 0, so piece 4 is "Satz Nr. 0".
std::vector<MissingAck> EveryPiece() {
    std::vector<MissingAck> cases{{Protocol::Block, 0, "1"}, {Protocol::Block, 1, "2"}};
    for (int piece = 2; piece < 18; ++piece)
        cases.push_back({Protocol::Block, piece, "strings"});
    cases.push_back({Protocol::Block, 18, "3"});
    for (int piece = 19; piece < 22; ++piece)
        cases.push_back({Protocol::Block, piece, "strings 2"});
    for (int piece = 0; piece < 4; ++piece)
        cases.push_back({Protocol::Record, piece, std::to_string(piece)});
    for (int record = 0; record < 16; ++record)
        cases.push_back({Protocol::Record, 4 + record, "Satz Nr. " + std::to_string(record)});
    return cases;
}

class MissingAckTest : public SendingTest, public testing::WithParamInterface<MissingAck> {};

TEST_P(MissingAckTest, EndsOnTheSpotWithTheMessageOfThatPiece) {
    const MissingAck& c = GetParam();
    FakeUnit unit = c.protocol == Protocol::Block ? BlockUnit({}) : RecordUnit({});
    // An empty answer means silence. A piece without an entry is acknowledged as usual.
    unit.pieceAnswers[c.piece] = {};
    rig.Use(unit);
    NameEveryRow();
    const TransferOutcome outcome = Send();

    EXPECT_EQ(outcome.result, NotAcknowledged);
    EXPECT_EQ(outcome.step, c.step);
    // The record protocol's start carries nothing of the settings.
    const int acknowledged = c.protocol == Protocol::Record ? std::max(c.piece - 1, 0) : c.piece;
    EXPECT_EQ(outcome.acknowledged.size(), static_cast<std::size_t>(acknowledged))
        << "what the unit may hold";
    EXPECT_TRUE(rig.device.Connected());

    // The sizes up to and including the unanswered piece add up to what was sent; the one byte
    // more is the "T" of the identification.
    std::vector<int> pieces = unit.pieces;
    pieces.resize(c.piece + 1);
    const int sentUpToThePiece = std::accumulate(pieces.begin(), pieces.end(), 0);
    EXPECT_EQ(rig.device.written.size(), 1u + sentUpToThePiece) << "nothing after that piece";

    const std::vector<int> positions = rig.bar.Positions();
    if (c.protocol == Protocol::Record) {
        // The bar counts each byte after the ">", hence one less than was sent; with piece 0 it
        // has not moved at all.
        EXPECT_EQ(positions.empty() ? 0 : positions.back(), sentUpToThePiece - 1)
            << "bar not reset";
        EXPECT_EQ(rig.image[2], '!') << "the image is kept as built";
    } else {
        // The bar moves when a name or text has been sent, not when it is acknowledged, so the
        // unanswered piece counts. Piece 2, the first name, gives 5; piece 19, the first text,
        // gives 16 * 5 + 5 = 85.
        const int names = std::clamp(c.piece - 1, 0, 16);
        const int texts = std::max(c.piece - 18, 0);
        EXPECT_EQ(positions.empty() ? 0 : positions.back(), 5 * names + 5 * texts)
            << "bar not reset";
    }
    EXPECT_EQ(rig.modes[0].LeadTime(), 125) << "the model is kept as converted";
    EXPECT_EQ(rig.grid.Cell(ColumnLead, 1), "12.5") << "the grid is kept as rewritten";
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, MissingAckTest, testing::ValuesIn(EveryPiece()),
                         [](const auto& info) {
                             // Protocol and piece number make the name unique. The step could not
                             // serve, since 16 block pieces share "strings" and some steps contain
                             // blanks.
                             return std::string(info.param.protocol == Protocol::Block ? "Block"
                                                                                       : "Record") +
                                    std::to_string(info.param.piece);
                         });

// A unit that acknowledges a piece twice and then stays silent: the second 0xFE passes
// for the next piece's acknowledgement, unless the line is cleared after the first.
// The block protocol clears it only after the times block, the record protocol after
// every piece but the ">".
TEST(LineClearing, ARepeatedAcknowledgementPassesForTheNextWhereTheLineIsNotCleared) {
    for (const MissingAck& c : EveryPiece()) {
        // The first piece has none before it whose acknowledgement could be doubled.
        if (c.piece == 0) continue;
        const int doubled = c.piece - 1;
        // Block piece 1 follows the times block, after which the line is cleared, so its silence
        // is noticed. Block piece 2 follows piece 1, and there the spare 0xFE lets the sending run
        // to its end.
        const bool cleared = c.protocol == Protocol::Block ? doubled == 0 : doubled >= 1;
        SCOPED_TRACE(testing::PrintToString(c));
        TransferRig rig;
        FakeUnit unit = c.protocol == Protocol::Block ? BlockUnit({}) : RecordUnit({});
        // Both bytes come in one chunk, so the second is already waiting when the first is read.
        unit.pieceAnswers[doubled] = {{{1, {0xFE, 0xFE}}}};
        unit.pieceAnswers[c.piece] = {};
        rig.Use(unit);
        for (int row = 1; row <= ModeCount; ++row)
            FillRow(rig.grid, row, {"Modus " + std::to_string(row), "1", "2", "3", "4"});
        const TransferOutcome outcome = SendWith(rig);
        EXPECT_EQ(outcome.result, cleared ? NotAcknowledged : Done);
    }
}

// The record unit acknowledges the ">" on its own; an acknowledgement that comes the
// moment the ">" has gone (a busy PC comes back late from the write) still counts.
TEST_F(SendingTest, AnAcknowledgementOfTheStartThatComesAtOnceCounts) {
    FakeUnit unit = RecordUnit({});
    // Were the line cleared after the ">", this answer would be thrown away and the sending would
    // end without an acknowledgement.
    unit.pieceAnswers[0] = Acknowledge(0);
    rig.Use(unit);
    NameEveryRow();
    EXPECT_EQ(Send().result, Done);
}

TEST_F(SendingTest, NextCommandUsesThePortLeftOpen) {
    FakeUnit unit = RecordUnit({});
    // Piece 5 is the second mode's record, so the first sending stops halfway and leaves the port
    // open.
    unit.pieceAnswers[5] = {};
    rig.Use(unit);
    NameEveryRow();
    EXPECT_EQ(Send().result, NotAcknowledged);
    ASSERT_TRUE(rig.device.Connected());

    unit.pieceAnswers.clear();
    rig.Use(unit); // as after a power cycle of the unit
    EXPECT_EQ(Send().result, Done);
    // Still one opening after two commands: the second sending took over the open port.
    EXPECT_EQ(rig.device.opens, 1);
    EXPECT_FALSE(rig.device.Connected());
}

TEST_F(SendingTest, BlockCellThatIsNoNumberStopsBeforeAnythingChanges) {
    // A comma is no number for the block protocol, although the record protocol takes it.
    for (const std::string cell : {"abc", "12,5", "1.2.3"}) {
        TransferRig fresh;
        fresh.Use(BlockUnit({}));
        for (int row = 1; row <= 5; ++row)
            FillRow(fresh.grid, row, {"Modus", "1.25", "3", "1", "2"});
        // The bad cell sits in the last named row. If rows were converted and written back one at
        // a time, "1.25" in rows 1 to 4 would already have changed, so the check must cover the
        // whole grid first.
        fresh.grid.SetCell(ColumnRunOn, 5, cell);
        const auto before = fresh.Take();
        const TransferOutcome outcome = SendWith(fresh);

        EXPECT_EQ(outcome.result, NotANumber) << cell;
        EXPECT_EQ(outcome.cell, (CellProblem{5, ColumnRunOn, cell}));
        fresh.ExpectUnchangedSince(before);
        EXPECT_EQ(fresh.device.WrittenBytes(), Text("T")) << cell;
        // Unlike the refusal for a gap in the names, this one leaves the port open.
        EXPECT_TRUE(fresh.device.Connected());
    }
}

// The port cannot be used any more: it is closed, so the next command opens it afresh.
TEST_F(SendingTest, LineLostInTheMiddleSaysWhatTheUnitTook) {
    FakeUnit unit = BlockUnit({});
    // Piece 3 is the second name, and the line drops in place of its acknowledgement. Pieces 0 to
    // 2 had been acknowledged and must be reported.
    unit.pieceAnswers[3] = {{}, true};
    rig.Use(unit);
    NameEveryRow();
    const TransferOutcome outcome = Send();
    EXPECT_EQ(outcome.result, LineLost);
    using enum PieceContents::Part;
    EXPECT_EQ(outcome.acknowledged,
              (std::vector<PieceContents>{
                  {LeadAndShotTimes}, {RunOnRepetitionsSwitches}, {ModeName, 1}}));
    EXPECT_FALSE(rig.device.Connected());
    // The grid was rewritten before the pieces went out, so the name is filled up to 16 characters
    // although the unit did not confirm it.
    EXPECT_EQ(rig.grid.Cell(ColumnName, 2), "Modus 2         ");
}

struct Refusal {
    const char* name;
    std::function<void(TransferRig&)> arrange;
    TransferResult result;
    // Whether the refusal comes after the port was opened, and so after the identification request
    // was sent.
    bool opened;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

class RefusalTest : public SendingTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, SaysWhyAndChangesNothing) {
    rig.Use(BlockUnit({}));
    NameEveryRow();
    // Runs last of the preparations, so that a case can override the unit or the cells set above;
    // the snapshot then includes its changes.
    GetParam().arrange(rig);
    const auto before = rig.Take();
    EXPECT_EQ(Send().result, GetParam().result);
    EXPECT_FALSE(rig.device.Connected());
    EXPECT_EQ(rig.device.opens, GetParam().opened ? 1 : 0);
    EXPECT_EQ(rig.device.written.size(), GetParam().opened ? 1u : 0u)
        << "at most the identification request";
    rig.ExpectUnchangedSince(before);
}

// An unnamed first mode is refused before the port is opened, even with rows 2 to 16 named. The
// last two cases differ in that the first unit never answers the "T" and the second answers it
// with a text that is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Situations, RefusalTest,
    testing::Values(Refusal{"FirstModeUnnamed",
                            [](TransferRig& r) { r.grid.SetCell(ColumnName, 1, ""); },
                            NothingToSend, false},
                    Refusal{"PortCannotBeOpened",
                            [](TransferRig& r) { r.device.refuseOpen = true; }, OpenFailed, false},
                    Refusal{"NoIdentification", [](TransferRig& r) { r.Use(FakeUnit{}); },
                            NoIdentification, true},
                    Refusal{"OtherIdentification",
                            [](TransferRig& r) {
                                FakeUnit unit = RecordUnit({});
                                unit.requests['T'] = Say("QK7V0614 B");
                                r.Use(unit);
                            },
                            NoIdentification, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
