#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/LinkSteps.h"
#include "link/Protocol.h"
#include "link/Transfers.h"
#include "model/CellConversions.h"

namespace {

constexpr int BlockBarStep = 5;

// The message of the piece that was not acknowledged; nullopt when all were.
using AckFailure = std::optional<std::string>;

// A piece of a sending with what the tool does around it.
struct Piece {
    std::span<const std::uint8_t> bytes;
    std::string name;                     // named when the acknowledgement does not come
    bool clearAfterAck = false;           // drops what follows the acknowledgement
    std::function<void()> before = [] {}; // runs just before the piece goes out
};

std::span<const std::uint8_t> BytesOf(std::span<const std::uint8_t> image, ImagePiece piece) {
    return image.subspan(piece.offset, piece.size);
}

// Both protocols start alike; whatever the unit said before does not count.
void StartSending(ComPort& port) {
    port.Write(SendingStart);
    port.ClearBuffer();
}

// Sends the pieces in turn, each acknowledged before the next; afterByte runs after
// every byte sent.
AckFailure SendPieces(TransferContext& c, const std::vector<Piece>& pieces,
                      const std::function<void()>& afterByte) {
    for (const Piece& piece : pieces) {
        piece.before();
        c.port.Write(piece.bytes);
        for (std::size_t sent = 0; sent < piece.bytes.size(); ++sent)
            afterByte();
        if (!WaitForAck(c.port)) return "Fehler beim Senden! (" + piece.name + ")";
        if (piece.clearAfterAck) c.port.ClearBuffer();
    }
    return std::nullopt;
}

// All cells are converted before anything is written, so a cell that is not a
// number leaves the model and the grid as they were.
ModeTable ConvertGridForBlock(const Grid& grid, ModeTable modes) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        const int row = entry + 1;
        ModeEntry& mode = modes[entry];
        mode.LeadTime = ConvertBlockTime(grid.Cell(ColumnLead, row), TimeField::Lead);
        mode.ShotTime = ConvertBlockTime(grid.Cell(ColumnShot, row), TimeField::Shot);
        mode.RunOnTime = ConvertBlockTime(grid.Cell(ColumnRunOn, row), TimeField::RunOn);
        mode.Repetitions = ConvertBlockRepetitions(grid.Cell(ColumnRepetitions, row));
        mode.ModeFlags = ModeFlagsFromSwitches(grid, entry);
    }
    return modes;
}

// The converted model as the unit is to hold it, but each name as its grid cell has it.
BlockImage BlockImageToSend(const TransferContext& c) {
    ModeTable modes = c.modes;
    for (int row = 1; row <= ModeCount; ++row)
        modes[row - 1].ModeName = c.grid.Cell(ColumnName, row);
    return EncodeBlockImage(modes, c.displayTexts);
}

// Leaves a named cell holding the name as its field sends it: cut or filled up.
void ShowNameAsSent(Grid& grid, int row, std::span<const std::uint8_t> field) {
    if (!grid.Cell(ColumnName, row).empty())
        grid.SetCell(ColumnName, row, std::string(field.begin(), field.begin() + NameTextSize));
}

// The bar moves before each name and each display-line-1 text.
std::vector<Piece> BlockSending(TransferContext& c, const BlockImage& image) {
    std::vector<Piece> pieces;
    for (const BlockPiece& piece : BlockSendingPieces()) {
        const std::span<const std::uint8_t> bytes = BytesOf(image, piece.bytes);
        const int row = piece.index + 1;
        switch (piece.field) {
        case BlockField::Times:
            pieces.push_back({.bytes = bytes, .name = "1", .clearAfterAck = true});
            break;
        case BlockField::SmallValues:
            pieces.push_back({.bytes = bytes, .name = "2"});
            break;
        case BlockField::Name:
            pieces.push_back({.bytes = bytes, .name = "strings", .before = [&c, row, bytes] {
                                  c.bar.SetPosition(BlockBarStep * row);
                                  ShowNameAsSent(c.grid, row, bytes);
                              }});
            break;
        case BlockField::Labels:
            pieces.push_back({.bytes = bytes, .name = "3"});
            break;
        case BlockField::LineOne:
            pieces.push_back({.bytes = bytes, .name = "strings 2", .before = [&c] {
                                  c.bar.SetPosition(c.bar.Position() + BlockBarStep);
                              }});
            break;
        }
    }
    return pieces;
}

AckFailure SendBlockProtocol(TransferContext& c) {
    c.modes = ConvertGridForBlock(c.grid, c.modes);
    ShowModeValues(c.modes, c.grid);

    c.bar.SetMaximum(BlockBarMaximum);
    const BlockImage image = BlockImageToSend(c);
    StartSending(c.port);
    if (AckFailure failure = SendPieces(c, BlockSending(c, image), [] {})) return failure;
    c.bar.SetPosition(BlockBarMaximum);
    return std::nullopt;
}

// A named row after an unnamed one: the record protocol's count ends at the first gap.
struct NameGap {
    int unnamedRow;
    int namedRow;
};

std::optional<NameGap> FindNameGap(const Grid& grid) {
    std::optional<int> unnamed;
    for (int row = 1; row <= ModeCount; ++row) {
        const bool named = !grid.Cell(ColumnName, row).empty();
        if (!named && !unnamed) unnamed = row;
        if (named && unnamed) return NameGap{*unnamed, row};
    }
    return std::nullopt;
}

std::string NameGapMessage(const NameGap& gap) {
    return "Nummer " + std::to_string(gap.namedRow) + " wird nicht gesendet: Nummer " +
           std::to_string(gap.unnamedRow) +
           " hat keine Bezeichnung. Dieses Bedienteil \xFC"
           "bernimmt nur Nummern ohne L\xFC"
           "cke.";
}

// The unit acknowledges the start on its own; records without a name are not sent.
std::vector<Piece> RecordSending(const SettingsImage& image) {
    std::vector<Piece> pieces{{.bytes = {}, .name = "0"}};
    for (std::size_t k = 0; k < RecordHeaderPieces.size(); ++k)
        pieces.push_back({.bytes = BytesOf(image, RecordHeaderPieces[k]),
                          .name = std::to_string(k + 1),
                          .clearAfterAck = true});
    for (int entry = 0; entry < ModeCount; ++entry) {
        const ImagePiece record = ModeRecordPiece(entry);
        if (image[record.offset] == 0) continue;
        pieces.push_back({.bytes = BytesOf(image, record),
                          .name = "Satz Nr. " + std::to_string(entry),
                          .clearAfterAck = true});
    }
    return pieces;
}

AckFailure SendRecordProtocol(TransferContext& c) {
    c.bar.SetMaximum(SettingsImageSize);
    BuildSettingsImage(c.grid, c.displayTexts, c.image);
    // The grid shows what is about to be sent.
    DecodeSettingsImage(c.image, c.image[SettingsCountOffset], c.modes, c.displayTexts);
    ShowModeValues(c.modes, c.grid);
    TrimModeNames(c.modes);
    ShowModeNames(c.modes, c.displayTexts, c.grid);

    StartSending(c.port);
    // The bar counts the image bytes sent.
    int sent = 0;
    return SendPieces(c, RecordSending(c.image), [&c, &sent] { c.bar.SetPosition(++sent); });
}

} // namespace

void SendToUnit(TransferContext& c) {
    if (c.grid.Cell(ColumnName, 1).empty()) {
        c.messages.Show(c.texts[TextNothingToSend], c.texts[TextError]);
        return;
    }
    if (!OpenPort(c.port, c.messages, c.texts)) return;
    const std::string identification = ReadIdentification(c.port, c.pause);

    const bool block = identification == BlockProtocolId;
    const bool record = identification == RecordProtocolId;
    // A gap in the names is refused before the unit hears of a sending, so it keeps its modes.
    const std::optional<NameGap> gap = record ? FindNameGap(c.grid) : std::nullopt;
    if ((block || record) && !gap) {
        if (const AckFailure failure = block ? SendBlockProtocol(c) : SendRecordProtocol(c)) {
            // Ends on the spot: the port stays open and the bar where it stood.
            c.messages.Show(*failure, FixedErrorTitle);
            return;
        }
    }

    c.port.SetConnected(false);
    c.bar.SetPosition(0);
    if (gap)
        c.messages.Show(NameGapMessage(*gap), c.texts[TextError]);
    else if (block || record)
        c.messages.Show(c.texts[TextSent], c.texts[TextNotice]);
    else
        c.messages.Show(c.texts[TextSendFailed], c.texts[TextError]);
}
