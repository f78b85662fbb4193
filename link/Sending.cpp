#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "link/LinkSteps.h"
#include "link/Protocol.h"
#include "link/Transfers.h"
#include "model/CellConversions.h"

namespace {

constexpr int BlockBarMaximum = 100;
constexpr int BlockBarStep = 5;

// The message of the piece that was not acknowledged; nullopt when all were.
using AckFailure = std::optional<std::string>;

std::string SendFailed(const std::string& piece) {
    return "Fehler beim Senden! (" + piece + ")";
}

void Send(ComPort& port, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes)
        port.Write(byte);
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

std::span<const std::uint8_t> PieceOf(std::span<const std::uint8_t> image, ImagePiece piece) {
    return image.subspan(piece.offset, piece.size);
}

// Sends the name field of the row and leaves the cell holding the name as sent.
void SendNameField(TransferContext& c, int row, std::span<const std::uint8_t> field) {
    if (!c.grid.Cell(ColumnName, row).empty())
        c.grid.SetCell(ColumnName, row, std::string(field.begin(), field.begin() + NameTextSize));
    Send(c.port, field);
}

AckFailure SendBlockProtocol(TransferContext& c) {
    c.modes = ConvertGridForBlock(c.grid, c.modes);
    ShowModeValues(c.modes, c.grid);

    c.bar.SetMaximum(BlockBarMaximum);
    const BlockImage image = BlockImageToSend(c);
    const auto pieces = BlockSendingPieces();
    c.port.Write(SendingStart);
    c.port.ClearBuffer();
    Send(c.port, PieceOf(image, pieces[0].bytes));
    if (!WaitForAck(c.port, c.pause)) return SendFailed("1");

    c.port.ClearBuffer();
    Send(c.port, PieceOf(image, pieces[1].bytes));
    if (!WaitForAck(c.port, c.pause)) return SendFailed("2");

    for (int row = 1; row <= ModeCount; ++row) {
        c.bar.SetPosition(BlockBarStep * row);
        SendNameField(c, row, PieceOf(image, pieces[1 + row].bytes));
        if (!WaitForAck(c.port, c.pause)) return SendFailed("strings");
    }

    Send(c.port, PieceOf(image, pieces[2 + ModeCount].bytes));
    if (!WaitForAck(c.port, c.pause)) return SendFailed("3");

    for (int k = 0; k < LineOneCount; ++k) {
        c.bar.SetPosition(c.bar.Position() + BlockBarStep);
        Send(c.port, PieceOf(image, pieces[3 + ModeCount + k].bytes));
        if (!WaitForAck(c.port, c.pause)) return SendFailed("strings 2");
    }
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

// Sends image bytes [first, end); the bar shows how many image bytes have gone out.
void SendImageBytes(TransferContext& c, int first, int end, int& sent) {
    for (int i = first; i < end; ++i) {
        c.port.Write(c.image[i]);
        c.bar.SetPosition(++sent);
    }
}

AckFailure SendRecordProtocol(TransferContext& c) {
    c.bar.SetMaximum(SettingsImageSize);
    BuildSettingsImage(c.grid, c.displayTexts, c.image);
    // The grid shows what is about to be sent.
    DecodeSettingsImage(c.image, c.image[SettingsCountOffset], c.modes, c.displayTexts);
    ShowModeValues(c.modes, c.grid);
    ShowModeNames(c.modes, c.displayTexts, c.grid);

    c.port.Write(SendingStart);
    c.port.ClearBuffer();
    if (!WaitForAck(c.port, c.pause)) return SendFailed("0");

    int sent = 0;
    SendImageBytes(c, 0, SettingsLineOneOffset, sent);
    if (!WaitForAck(c.port, c.pause)) return SendFailed("1");

    c.port.ClearBuffer();
    SendImageBytes(c, SettingsLineOneOffset, SettingsLabelsOffset, sent);
    if (!WaitForAck(c.port, c.pause)) return SendFailed("2");

    c.port.ClearBuffer();
    SendImageBytes(c, SettingsLabelsOffset, SettingsHeaderSize, sent);
    if (!WaitForAck(c.port, c.pause)) return SendFailed("3");

    c.port.ClearBuffer();
    for (int entry = 0; entry < ModeCount; ++entry) {
        const int record = ModeRecordOffset(entry);
        if (c.image[record] == 0) continue; // unnamed
        SendImageBytes(c, record, record + ModeRecordSize, sent);
        if (!WaitForAck(c.port, c.pause)) return SendFailed("Satz Nr. " + std::to_string(entry));
        c.port.ClearBuffer();
    }
    return std::nullopt;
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
    const bool known = block || identification == RecordProtocolId;
    if (known && !block) {
        // Refused before the unit hears of a sending, so it keeps its modes.
        if (const std::optional<NameGap> gap = FindNameGap(c.grid)) {
            c.port.SetConnected(false);
            c.bar.SetPosition(0);
            c.messages.Show(NameGapMessage(*gap), c.texts[TextError]);
            return;
        }
    }
    if (known) {
        if (const AckFailure failure = block ? SendBlockProtocol(c) : SendRecordProtocol(c)) {
            // Ends on the spot: the port stays open and the bar where it stood.
            c.messages.Show(*failure, FixedErrorTitle);
            return;
        }
    }

    c.port.SetConnected(false);
    c.bar.SetPosition(0);
    if (known)
        c.messages.Show(c.texts[TextSent], c.texts[TextNotice]);
    else
        c.messages.Show(c.texts[TextSendFailed], c.texts[TextError]);
}
