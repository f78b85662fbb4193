// The newer generation: the record protocol, whose image holds a header with the display
// texts and one record per mode.

#include <algorithm>

#include "link/Protocol.h"
#include "link/UnitGeneration.h"

namespace qk7 {

namespace {

SettingsImage AsSettingsImage(std::span<const std::uint8_t> bytes) {
    SettingsImage image{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    return image;
}

std::vector<std::uint8_t> EncodeImage(const UnitSettings& settings) {
    const SettingsImage image = EncodeSettingsImage(settings.modes, settings.displayTexts);
    return {image.begin(), image.end()};
}

UnitSettings DecodeImage(std::span<const std::uint8_t> bytes, const UnitSettings& held) {
    UnitSettings settings = held;
    settings.image = AsSettingsImage(bytes);
    DecodeSettingsImage(settings.image, settings.image[SettingsCountOffset], settings.modes,
                        settings.displayTexts);
    return settings;
}

ImageField RecordFieldAt(int entry, int offset) {
    if (offset < ModeRecordNameSize) return ValueField(StandardValue::ModeName, entry);
    if (offset == RecordFlagsOffset) return ModeField(entry, ImagePart::FlagByte);
    return ModeField(entry, ImagePart::ReservedBytes);
}

ImageField FieldAt(int offset) {
    if (const std::optional<ImageField> value = ValueFieldAt(RecordGeneration().places, offset))
        return *value;
    if (offset >= SettingsHeaderSize)
        return RecordFieldAt((offset - SettingsHeaderSize) / ModeRecordSize,
                             (offset - SettingsHeaderSize) % ModeRecordSize);
    if (offset >= SettingsLabelsOffset)
        return ValueField(StandardValue::DisplayText,
                          (offset - SettingsLabelsOffset) / SettingsLabelSize);
    if (offset >= SettingsLineOneOffset)
        return ValueField(StandardValue::DisplayText,
                          LineOneFirstText + (offset - SettingsLineOneOffset) / LineOneTextSize);
    if (offset == SettingsCountOffset) return {"number of modes", {}, ImagePart::ModeCount};
    if (offset == SettingsMarkerOffset)
        return {"marker of the header", {}, ImagePart::HeaderMarker};
    return {"header byte " + std::to_string(offset), {}, ImagePart::HeaderByte, offset};
}

// The dump is the image.
std::vector<std::uint8_t> DumpOfImage(std::span<const std::uint8_t> image) {
    return {image.begin(), image.end()};
}

// The header and the used bytes of each of the first count records.
int BytesDecoded(int count) {
    return count == 0 ? SettingsHeaderSize : ModeRecordOffset(count - 1) + ModeRecordUsedSize;
}

// A dump that stopped before the bytes to be decoded is refused, so that a broken
// transfer cannot replace the modes with zeros. The image keeps only what is decoded.
std::optional<UnitSettings> DecodeDump(std::span<const std::uint8_t> dump, int received,
                                       const UnitSettings& current) {
    if (dump[SettingsMarkerOffset] != SettingsMarker) return std::nullopt;
    const std::uint8_t countByte = dump[SettingsCountOffset];
    const int count = RecordCount(countByte);
    if (received < BytesDecoded(count)) return std::nullopt;

    UnitSettings settings = current;
    SettingsImage& image = settings.image;
    image.fill(0);
    // The header bytes before the texts are not taken from the dump.
    std::copy(dump.begin() + SettingsLineOneOffset, dump.begin() + SettingsHeaderSize,
              image.begin() + SettingsLineOneOffset);
    for (int entry = 0; entry < count; ++entry) {
        const auto record = dump.begin() + ModeRecordOffset(entry);
        std::copy(record, record + ModeRecordUsedSize, image.begin() + ModeRecordOffset(entry));
    }
    DecodeSettingsImage(image, countByte, settings.modes, settings.displayTexts);
    return settings;
}

// The grid then shows what is about to be sent; rows after the first unnamed one show
// what the settings held for them.
void ConvertGrid(const UnitGeneration&, Grid& grid, UnitSettings& settings) {
    BuildSettingsImage(grid, settings.displayTexts, settings.image);
    DecodeSettingsImage(settings.image, settings.image[SettingsCountOffset], settings.modes,
                        settings.displayTexts);
    TrimModeNames(settings.modes);
    ShowModeValues(settings.modes, grid);
    ShowModeNames(settings.modes, settings.displayTexts, grid);
}

std::vector<std::uint8_t> ImageToSend(const UnitSettings& settings, const Grid&) {
    return {settings.image.begin(), settings.image.end()};
}

SendingPiece Piece(ImagePiece bytes, std::string step, PieceContents contents) {
    // What the unit said before a piece does not count for the next.
    return {.offset = bytes.offset,
            .size = bytes.size,
            .step = std::move(step),
            .contents = contents,
            .clearAfterAck = true};
}

// The unit acknowledges the start on its own; then the header, then as many records as
// the header counts.
std::vector<SendingPiece> PiecesOf(std::span<const std::uint8_t> image) {
    std::vector<SendingPiece> pieces{{.step = "0"}};
    using enum PieceContents::Part;
    const PieceContents header[] = {{NumberOfModes}, {LineOneTexts}, {Labels}};
    for (std::size_t k = 0; k < RecordHeaderPieces.size(); ++k)
        pieces.push_back(Piece(RecordHeaderPieces[k], std::to_string(k + 1), header[k]));
    for (int entry = 0; entry < RecordCount(image[SettingsCountOffset]); ++entry)
        pieces.push_back(
            Piece(ModeRecordPiece(entry), "Satz Nr. " + std::to_string(entry), {Mode, entry + 1}));
    return pieces;
}

} // namespace

UnitGeneration DescribeRecordGeneration() {
    return {
        .name = "record",
        .identification = RecordProtocolId,
        .encodeImage = EncodeImage,
        .decodeImage = DecodeImage,
        .imageSize = SettingsImageSize,
        .fieldAt = FieldAt,
        .places = {{ColumnLead, {ModeRecordOffset(0) + RecordLeadOffset, ModeRecordSize, 2}},
                   {ColumnShot, {ModeRecordOffset(0) + RecordShotOffset, ModeRecordSize, 2}},
                   {ColumnRunOn, {ModeRecordOffset(0) + RecordRunOnOffset, ModeRecordSize, 1}},
                   {ColumnRepetitions,
                    {ModeRecordOffset(0) + RecordRepetitionsOffset, ModeRecordSize, 1}}},
        .clearBeforeDumpRequest = true,
        .pauseBeforeDumpRequestMs = 0,
        .pauseAfterDumpRequestMs = RequestPauseMs,
        .dumpSize = DumpSize,
        .dumpIdleMs = RecordDumpIdleMs,
        .dumpTimeoutEndsOnTheSpot = false,
        .readBarMaximum = DumpSize,
        .dumpOfImage = DumpOfImage,
        .dumpImageOffset = 0,
        .decodeDump = DecodeDump,
        .cellReading = CellReading::Lenient,
        .limits = {{ColumnLead, {{10, 999}, false}},
                   {ColumnShot, {{10, 9999}, false}},
                   {ColumnRunOn, {{0, 199}, false}},
                   {ColumnRepetitions, {{1, 99}, false}}},
        .nameLength = ModeRecordNameLength,
        .namesWithoutGap = true,
        .sendBarMaximum = SettingsImageSize,
        .barCountsBytes = true,
        .convertGrid = ConvertGrid,
        .imageToSend = ImageToSend,
        .piecesOf = PiecesOf,
        // Records may follow the count, so a unit may take records until the line pauses;
        // how long such a unit waits is not known: a second leaves it room.
        .quietAfterSendingMs = 1000,
    };
}

} // namespace qk7
