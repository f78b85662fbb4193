// The older generation: the block protocol, whose image holds one kind of field for all
// 16 modes in each block.

#include <algorithm>

#include "link/Protocol.h"
#include "link/UnitGeneration.h"

namespace qk7 {

namespace {

constexpr int BarStep = 5; // before each name and each display-line-1 text
constexpr int BarAfterNames = BarStep * ModeCount;

std::vector<std::uint8_t> EncodeImage(const UnitSettings& settings) {
    const BlockImage image = EncodeBlockImage(settings.modes, settings.displayTexts);
    return {image.begin(), image.end()};
}

UnitSettings DecodeImage(std::span<const std::uint8_t> image, const UnitSettings& held) {
    UnitSettings settings = held;
    DecodeBlockImage(image.first<BlockImageSize>(), settings.modes, settings.displayTexts);
    return settings;
}

// Every byte of the image belongs to a piece of the sending.
ImageField FieldAt(int offset) {
    if (const std::optional<ImageField> value = ValueFieldAt(BlockGeneration().places, offset))
        return *value;
    if (offset < BlockNamesOffset)
        return ModeField((offset - BlockSmallValuesOffset) / BlockSmallValuesEntrySize,
                         ImagePart::FlagByte);
    if (offset < BlockLabelsOffset) {
        const int entry = (offset - BlockNamesOffset) / NameFieldSize;
        if ((offset - BlockNamesOffset) % NameFieldSize < NameTextSize)
            return ValueField(StandardValue::ModeName, entry);
        return ModeField(entry, ImagePart::NameLineEnd);
    }
    if (offset < BlockLabelsOffset + BlockLabelSize * LabelCount)
        return ValueField(StandardValue::DisplayText,
                          (offset - BlockLabelsOffset) / BlockLabelSize);
    if (offset < BlockLineOneOffset)
        return {"filler and line end of the labels", {}, ImagePart::LabelsFiller};
    const int line = (offset - BlockLineOneOffset) / LineOneFieldSize;
    const ImageField text = ValueField(StandardValue::DisplayText, LineOneFirstText + line);
    if ((offset - BlockLineOneOffset) % LineOneFieldSize < LineOneTextSize) return text;
    return {"line end of " + text.name, {}, ImagePart::TextLineEnd, LineOneFirstText + line};
}

// The marker, the image, then bytes of no meaning.
std::vector<std::uint8_t> DumpOfImage(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> dump{BlockDumpMarker};
    dump.insert(dump.end(), image.begin(), image.end());
    dump.resize(DumpSize, 0);
    return dump;
}

// A dump cut short is refused rather than decoded with zeros for the bytes that never came.
std::optional<UnitSettings> DecodeDump(std::span<const std::uint8_t> dump, int received,
                                       const UnitSettings& current) {
    if (dump[0] != BlockDumpMarker || received < 1 + BlockImageSize) return std::nullopt;
    return DecodeImage(dump.subspan(1), current);
}

void ConvertGrid(const UnitGeneration& generation, Grid& grid, UnitSettings& settings) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        for (const ModeColumn& column : ModeColumns)
            if (column.value >= 0)
                settings.modes[entry].values[column.value] = static_cast<std::uint16_t>(*LineValue(
                    generation, column.gridColumn, grid.Cell(column.gridColumn, entry + 1)));
        settings.modes[entry].ModeFlags = ModeFlagsFromSwitches(grid, entry);
    }
    ShowModeValues(settings.modes, grid);
}

// The converted settings, but each name as its grid cell has it.
std::vector<std::uint8_t> ImageToSend(const UnitSettings& settings, const Grid& grid) {
    UnitSettings sent = settings;
    for (int row = 1; row <= ModeCount; ++row)
        sent.modes[row - 1].ModeName = grid.Cell(ColumnName, row);
    return EncodeImage(sent);
}

SendingPiece Piece(ImagePiece bytes, std::string step, PieceContents contents) {
    return {
        .offset = bytes.offset, .size = bytes.size, .step = std::move(step), .contents = contents};
}

// The same pieces for every image.
std::vector<SendingPiece> PiecesOf(std::span<const std::uint8_t>) {
    std::vector<SendingPiece> pieces;
    using enum PieceContents::Part;
    pieces.push_back(Piece(BlockTimesPiece, "1", {LeadAndShotTimes}));
    // What the unit said after the times does not count.
    pieces.back().clearAfterAck = true;
    pieces.push_back(Piece(BlockSmallValuesPiece, "2", {RunOnRepetitionsSwitches}));
    for (int entry = 0; entry < ModeCount; ++entry) {
        SendingPiece name = Piece(BlockNamePiece(entry), "strings", {ModeName, entry + 1});
        name.barBefore = BarStep * (entry + 1);
        name.nameRow = entry + 1;
        name.nameBytes = NameTextSize;
        pieces.push_back(name);
    }
    pieces.push_back(Piece(BlockLabelsPiece, "3", {Labels}));
    for (int line = 0; line < LineOneCount; ++line) {
        SendingPiece text = Piece(BlockLineOnePiece(line), "strings 2", {LineOneText, line + 1});
        text.barBefore = BarAfterNames + BarStep * (line + 1);
        pieces.push_back(text);
    }
    return pieces;
}

} // namespace

UnitGeneration DescribeBlockGeneration() {
    return {
        .name = "block",
        .identification = BlockProtocolId,
        .encodeImage = EncodeImage,
        .decodeImage = DecodeImage,
        .imageSize = BlockImageSize,
        .fieldAt = FieldAt,
        .places = {{ColumnLead, {BlockTimesOffset, BlockTimesEntrySize, 2}},
                   {ColumnShot, {BlockTimesOffset + 2, BlockTimesEntrySize, 2}},
                   {ColumnRunOn, {BlockSmallValuesOffset, BlockSmallValuesEntrySize, 1}},
                   {ColumnRepetitions, {BlockSmallValuesOffset + 1, BlockSmallValuesEntrySize, 1}}},
        .clearBeforeDumpRequest = false,
        .pauseBeforeDumpRequestMs = RequestPauseMs,
        .pauseAfterDumpRequestMs = 0,
        .dumpSize = DumpSize,
        .dumpIdleMs = BlockDumpIdleMs,
        .dumpTimeoutEndsOnTheSpot = true,
        .readBarMaximum = 100,
        .dumpOfImage = DumpOfImage,
        .dumpImageOffset = 1,
        .decodeDump = DecodeDump,
        .cellReading = CellReading::Strict,
        .limits = {{ColumnLead, {{0, 999}, true}},
                   {ColumnShot, {{10, 9999}, true}},
                   {ColumnRunOn, {{0, 99}, true}},
                   {ColumnRepetitions, {{1, 10}, true}}},
        .nameLength = NameTextSize,
        .namesWithoutGap = false,
        .sendBarMaximum = 100,
        .barCountsBytes = false,
        .convertGrid = ConvertGrid,
        .imageToSend = ImageToSend,
        .piecesOf = PiecesOf,
        .quietAfterSendingMs = 0, // the unit counts the pieces
    };
}

} // namespace qk7
