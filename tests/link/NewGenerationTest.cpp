// A generation the tool does not know, described in this file alone: the read-out and
// the sending speak it from its entry, and the fake unit plays it from the same entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/Protocol.h"
#include "support/TransferRig.h"

using namespace qk7;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Per mode: a name of up to 10 bytes (NUL-filled), lead and shot time low byte first,
// run-on time, repetitions, flags; then the eight display texts in 4 bytes each.
constexpr int EntrySize = 17;
constexpr int NameSize = 10;
// The texts follow directly after the last mode's entry.
constexpr int TextsOffset = EntrySize * ModeCount;
constexpr int TextSize = 4;
constexpr int ImageSize = TextsOffset + TextSize * 8;
constexpr std::uint8_t Marker = '#'; // the first byte of a dump

// Cuts the field at its first NUL. A field filled to its last byte has none; find then gives npos
// and substr keeps the whole field.
std::string Field(std::span<const std::uint8_t> bytes, int offset, int size) {
    std::string text(bytes.begin() + offset, bytes.begin() + offset + size);
    return text.substr(0, text.find('\0'));
}

// Clears the field first, so nothing older remains behind a short text, and cuts a text that is
// too long. In a name field "Duell" is followed by five NULs, while the twelve letters of
// "Schnellfeuer" leave "Schnellfeu" and no NUL at all.
void PutField(Bytes& bytes, int offset, int size, const std::string& text) {
    std::fill_n(bytes.begin() + offset, size, 0);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), size), bytes.begin() + offset);
}

Bytes EncodeImage(const UnitSettings& settings) {
    Bytes image(ImageSize, 0);
    for (int entry = 0; entry < ModeCount; ++entry) {
        const ModeEntry& mode = settings.modes[entry];
        const int at = EntrySize * entry;
        PutField(image, at, NameSize, mode.ModeName);
        // Low byte first: 500 is 0x01F4 and is stored as F4 01. DecodeImage must put the bytes
        // together in the same order.
        image[at + 10] = mode.LeadTime() & 0xFF;
        image[at + 11] = mode.LeadTime() >> 8;
        image[at + 12] = mode.ShotTime() & 0xFF;
        image[at + 13] = mode.ShotTime() >> 8;
        // Run-on time and repetitions have one byte each, and the cast drops anything above 255.
        // The limits in Third, 50 and 20, keep them well below that.
        image[at + 14] = static_cast<std::uint8_t>(mode.RunOnTime());
        image[at + 15] = static_cast<std::uint8_t>(mode.Repetitions());
        image[at + 16] = mode.ModeFlags;
    }
    for (int k = 0; k < 8; ++k)
        PutField(image, TextsOffset + TextSize * k, TextSize, settings.displayTexts[k]);
    return image;
}

// The reverse of EncodeImage; both rely on the same offsets and have to be changed together. It
// starts from the held settings, so whatever the image does not carry keeps its value.
UnitSettings DecodeImage(std::span<const std::uint8_t> image, const UnitSettings& held) {
    UnitSettings settings = held;
    for (int entry = 0; entry < ModeCount; ++entry) {
        ModeEntry& mode = settings.modes[entry];
        const int at = EntrySize * entry;
        mode.ModeName = Field(image, at, NameSize);
        // The shift is done before the "or": F4 and 01 give 0xF4 | 0x100, which is 500 again.
        mode.LeadTime() = static_cast<std::uint16_t>(image[at + 10] | image[at + 11] << 8);
        mode.ShotTime() = static_cast<std::uint16_t>(image[at + 12] | image[at + 13] << 8);
        mode.RunOnTime() = image[at + 14];
        mode.Repetitions() = image[at + 15];
        mode.ModeFlags = image[at + 16];
    }
    for (int k = 0; k < 8; ++k)
        settings.displayTexts[k] = Field(image, TextsOffset + TextSize * k, TextSize);
    return settings;
}

// The image moves back by one byte behind the marker, which is why Third has a dump size of 1 +
// ImageSize and an image offset of 1.
Bytes DumpOfImage(std::span<const std::uint8_t> image) {
    Bytes dump{Marker};
    dump.insert(dump.end(), image.begin(), image.end());
    return dump;
}

// Tells which setting a byte of the image belongs to. From TextsOffset on, every 4 bytes make a
// text, so TextsOffset + 5 is in text 1. Before that, every 17 bytes make a mode, so offset 20 is
// in entry 1; the part within the entry is not told apart.
ImageField FieldAt(int offset) {
    if (offset >= TextsOffset)
        return ValueField(StandardValue::DisplayText, (offset - TextsOffset) / TextSize);
    return ModeField(offset / EntrySize, ImagePart::ReservedBytes);
}

// Gives nothing if the first byte is not the marker or the dump is incomplete. The first byte is
// read before the count is looked at, so the span must not be empty.
std::optional<UnitSettings> DecodeDump(std::span<const std::uint8_t> dump, int received,
                                       const UnitSettings& current) {
    if (dump[0] != Marker || received < 1 + ImageSize) return std::nullopt;
    return DecodeImage(dump.subspan(1), current);
}

// Fills the settings from the grid and then writes them back to it, so that the grid shows the
// values after limiting. Grid rows count from 1 and modes from 0, hence entry + 1.
void ConvertGrid(const UnitGeneration& generation, Grid& grid, UnitSettings& settings) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        ModeEntry& mode = settings.modes[entry];
        mode.ModeName = grid.Cell(ColumnName, entry + 1).substr(0, generation.nameLength);
        // The result of LineValue is used without a check, which relies on the lenient reading
        // finding a number in every text. A reading that can refuse a cell would need a check
        // before this.
        for (const ModeColumn& column : ModeColumns)
            if (column.value >= 0)
                mode.values[column.value] = static_cast<std::uint16_t>(*LineValue(
                    generation, column.gridColumn, grid.Cell(column.gridColumn, entry + 1)));
        mode.ModeFlags = ModeFlagsFromSwitches(grid, entry);
    }
    ShowModeValues(settings.modes, grid);
    ShowModeNames(settings.modes, settings.displayTexts, grid);
}

// The grid is not needed, because ConvertGrid has already put names, values and flags into the
// settings.
Bytes ImageToSend(const UnitSettings& settings, const Grid&) {
    return EncodeImage(settings);
}

// A piece per mode, then the texts.
std::vector<SendingPiece> PiecesOf(std::span<const std::uint8_t>) {
    std::vector<SendingPiece> pieces;
    // The pieces lie end to end and cover the image without a gap, so the bytes sent, joined
    // together, are the image itself.
    for (int entry = 0; entry < ModeCount; ++entry)
        pieces.push_back({.offset = EntrySize * entry,
                          .size = EntrySize,
                          .step = "mode",
                          .contents = {PieceContents::Part::Mode, entry + 1}});
    pieces.push_back({.offset = TextsOffset,
                      .size = TextSize * 8,
                      .step = "texts",
                      .contents = {PieceContents::Part::LineOneTexts}});
    return pieces;
}

// The entry ties the functions above together, and its numbers must agree with them: the name
// length with the name field, the dump size and offset with the marker. Limits for times are in
// tenths, so lead time runs from 0.5 to 50.0; those for repetitions are plain counts. Designated
// initialisers must keep the order in which the struct declares its members.
const UnitGeneration Third{
    .name = "third",
    .identification = "QK7V0900 c",
    .encodeImage = EncodeImage,
    .decodeImage = DecodeImage,
    .imageSize = ImageSize,
    .fieldAt = FieldAt,
    .clearBeforeDumpRequest = true,
    .pauseBeforeDumpRequestMs = 0,
    .pauseAfterDumpRequestMs = RequestPauseMs,
    .dumpSize = 1 + ImageSize,
    .dumpIdleMs = 1000,
    .dumpTimeoutEndsOnTheSpot = false,
    .readBarMaximum = 100,
    .dumpOfImage = DumpOfImage,
    .dumpImageOffset = 1,
    .decodeDump = DecodeDump,
    .cellReading = CellReading::Lenient,
    .limits = {{ColumnLead, {{5, 500}, false}},
               {ColumnShot, {{10, 2000}, false}},
               {ColumnRunOn, {{0, 50}, false}},
               {ColumnRepetitions, {{1, 20}, false}}},
    .nameLength = NameSize,
    .namesWithoutGap = false,
    .sendBarMaximum = 100,
    .barCountsBytes = false,
    .convertGrid = ConvertGrid,
    .imageToSend = ImageToSend,
    .piecesOf = PiecesOf,
    .quietAfterSendingMs = 0,
};

class NewGeneration : public testing::Test {
protected:
    NewGeneration() {
        // Added before the list is handed to the rig, so that the rig's list includes it.
        generations.push_back(Third);
        rig.generations = generations;
    }

    // Declared before the rig and therefore destroyed after it, so the list outlives anything in
    // the rig that refers to it.
    std::vector<UnitGeneration> generations = {UnitGenerations().begin(), UnitGenerations().end()};
    TransferRig rig;
};

TEST_F(NewGeneration, IsReadOutFromItsEntry) {
    UnitSettings unit;
    // 300 does not fit in one byte, so the high byte has to come through as well.
    unit.modes[0] = {.values = {70, 300, 20, 5}, .ModeFlags = 0xD0, .ModeName = "Duell"};
    unit.displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Go", "Now", "Then"};
    rig.Use(FakeUnitOf(Third, DumpOfImage(EncodeImage(unit))));

    TransferContext context = rig.Context();
    const TransferOutcome outcome = ReadFromUnit(context);
    ASSERT_EQ(outcome.result, TransferResult::Done);
    EXPECT_EQ(outcome.generation->name, "third");
    // Stops the test here, since the lines below dereference the settings read.
    ASSERT_TRUE(outcome.read);
    EXPECT_EQ(FieldsOf(outcome.read->modes)[0], FieldsOf(unit.modes)[0]);
    EXPECT_EQ(outcome.read->displayTexts, unit.displayTexts);
    EXPECT_EQ(rig.bar.Positions().back(), 0);
    EXPECT_FALSE(rig.device.Connected());
}

TEST_F(NewGeneration, TakesASendingInItsPiecesWithItsLimits) {
    rig.Use(FakeUnitOf(Third, {}));
    // Apart from the shot time, which is exactly at its lower limit of 10 tenths, these go beyond
    // what the unit takes: 60 makes 600 and is held at 500, 9 makes 90 and is held at 50, 30
    // repetitions become 20, and the name is two letters too long.
    const std::vector<std::string> row = {"Schnellfeuer", "60", "1", "9", "30"};
    for (int column = ColumnName; column <= ColumnRepetitions; ++column)
        rig.grid.SetCell(column, 1, row[column - ColumnName]);
    rig.grid.SetSwitch(0, true);
    rig.displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Go", "Now", "Then"};

    TransferContext context = rig.Context();
    const TransferOutcome outcome = SendToUnit(context);
    ASSERT_EQ(outcome.result, TransferResult::Done);
    // One acknowledgement for each mode's piece and one for the texts.
    EXPECT_EQ(outcome.acknowledged.size(), ModeCount + 1u);

    const Bytes written = rig.device.WrittenBytes();
    ASSERT_EQ(written.size(), 1u + 1u + ImageSize); // "T", ">", the image
    // Skips the two request bytes and decodes onto empty settings, so that what is compared comes
    // from the bytes sent.
    const UnitSettings sent = DecodeImage(std::span(written).subspan(2), {});
    // Cut to the unit's name field and kept within its ranges.
    EXPECT_EQ(FieldsOf(sent.modes)[0], (ModeFields{500, 10, 50, 20, {}, 0xC0, "Schnellfeu"}));
    EXPECT_EQ(rig.grid.Cell(ColumnLead, 1), "50.0") << "the grid shows what was sent";
    EXPECT_EQ(rig.bar.Positions(), (std::vector<int>{100, 0}));
}

} // namespace
