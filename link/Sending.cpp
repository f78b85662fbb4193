#include <optional>

#include "link/Comparison.h"
#include "link/LineTrace.h"
#include "link/LinkSteps.h"
#include "link/Protocol.h"
#include "link/Transfers.h"

namespace qk7 {

namespace {

std::optional<NameGap> FindNameGap(const Grid& grid) {
    std::optional<int> unnamed;
    for (int row = 1; row <= ModeCount; ++row) {
        const bool named = !grid.Cell(ColumnName, row).empty();
        if (!named && !unnamed) unnamed = row;
        if (named && unnamed) return NameGap{*unnamed, row};
    }
    return std::nullopt;
}

// Both generations start alike; whatever the unit said before does not count. The line
// is cleared before the ">", not after it: a record unit acknowledges the ">" within a
// millisecond, and a PC that comes back late from the write would clear that away.
void StartSending(ComPort& port) {
    port.ClearBuffer();
    port.Write(SendingStart);
}

// Leaves a named cell holding the name as its piece carries it: cut or filled up.
void ShowNameAsSent(Grid& grid, const SendingPiece& piece, std::span<const std::uint8_t> bytes) {
    if (!grid.Cell(ColumnName, piece.nameRow).empty())
        grid.SetCell(ColumnName, piece.nameRow,
                     std::string(bytes.begin(), bytes.begin() + piece.nameBytes));
}

// "piece 3 (strings): the name of mode 1", numbered from 1 as the unit counts them.
std::string PieceName(int number, const SendingPiece& piece) {
    const std::string contents = ContentsWords(piece.contents);
    return "piece " + std::to_string(number) + " (" + piece.step + ")" +
           (contents.empty() ? "" : ": " + contents);
}

// Sends the image's pieces in turn, each acknowledged before the next, then keeps the
// line quiet for a unit that ends a sending by a pause. Returns false where the sending
// ends on the spot, leaving the port open.
bool SendPieces(TransferContext& context, const UnitGeneration& generation,
                std::vector<std::uint8_t> image, TransferOutcome& outcome) {
    context.bar.SetMaximum(generation.sendBarMaximum);
    outcome.image = std::move(image);
    outcome.sent = SettingsAsRead(generation, outcome.image, context.settings);
    const std::span<const std::uint8_t> bytesOfImage(outcome.image);
    TraceStep(context.trace, "start of the sending");
    StartSending(context.port);
    int sent = 0;
    int number = 0;
    for (const SendingPiece& piece : generation.piecesOf(bytesOfImage)) {
        const std::string name = PieceName(++number, piece);
        TraceStep(context.trace, name);
        const std::span<const std::uint8_t> bytes = bytesOfImage.subspan(piece.offset, piece.size);
        if (piece.barBefore >= 0) context.bar.SetPosition(piece.barBefore);
        if (piece.nameRow > 0) ShowNameAsSent(context.grid, piece, bytes);
        context.port.Write(bytes);
        if (generation.barCountsBytes)
            for (std::size_t byte = 0; byte < bytes.size(); ++byte)
                context.bar.SetPosition(++sent);
        TraceStep(context.trace, "acknowledgement of " + name);
        if (!WaitForAck(context.port, context.pause)) {
            TraceTimeOut(context.trace, "no acknowledgement of " + name);
            outcome.result = TransferResult::NotAcknowledged;
            outcome.step = piece.step;
            return false;
        }
        if (piece.contents.part != PieceContents::Part::None)
            outcome.acknowledged.push_back(piece.contents);
        if (piece.clearAfterAck) context.port.ClearBuffer();
    }
    if (!generation.barCountsBytes) context.bar.SetPosition(generation.sendBarMaximum);
    if (generation.quietAfterSendingMs > 0) {
        TraceStep(context.trace, "quiet after the last piece");
        context.pause.Sleep(generation.quietAfterSendingMs);
    }
    return true;
}

// The image as it is; the settings and the grid then hold what it holds.
bool SendImage(TransferContext& context, const UnitGeneration& generation,
               TransferOutcome& outcome) {
    const ImageToRestore& restore = *context.restore;
    if (restore.generation != &generation) {
        outcome.result = TransferResult::OtherGeneration;
        return true;
    }
    AdoptReadOut(SettingsAsRead(generation, restore.bytes, context.settings), context.settings,
                 context.grid);
    return SendPieces(context, generation, restore.bytes, outcome);
}

// Everything after the port has opened; returns false where the sending ends on the
// spot, leaving the port open.
bool SendOverOpenPort(TransferContext& context, TransferOutcome& outcome) {
    TraceStep(context.trace, "identification");
    outcome.identification = ReadIdentification(context.port, context.pause);
    outcome.generation = IdentifyGeneration(context.generations, outcome.identification);
    if (!outcome.generation) {
        outcome.result = TransferResult::NoIdentification;
        return true;
    }
    const UnitGeneration& generation = *outcome.generation;
    if (context.restore) return SendImage(context, generation, outcome);
    // Refused before the unit hears of a sending, so it keeps its modes. A cell it cannot
    // read leaves the port open, as it always has.
    if (RefuseSending(generation, context.grid, outcome))
        return outcome.result == TransferResult::GapInNames;
    if (context.confirmChanges) {
        const std::vector<CellChange> changes = SendingChanges(generation, context.grid);
        if (!changes.empty() && !context.confirmChanges(changes)) {
            outcome.result = TransferResult::Cancelled;
            return true;
        }
    }
    generation.convertGrid(generation, context.grid, context.settings);
    return SendPieces(context, generation, generation.imageToSend(context.settings, context.grid),
                      outcome);
}

} // namespace

bool RefuseSending(const UnitGeneration& generation, const Grid& grid, TransferOutcome& outcome) {
    if (generation.namesWithoutGap) {
        if (const std::optional<NameGap> gap = FindNameGap(grid)) {
            outcome.result = TransferResult::GapInNames;
            outcome.gap = *gap;
            return true;
        }
    }
    if (std::optional<CellProblem> problem = FirstUnreadableCell(generation, grid)) {
        outcome.result = TransferResult::NotANumber;
        outcome.cell = *problem;
        return true;
    }
    return false;
}

TransferOutcome SendToUnit(TransferContext& context) {
    if (context.grid.Cell(ColumnName, 1).empty()) return {.result = TransferResult::NothingToSend};
    return RunOverPort(context, SendOverOpenPort);
}

} // namespace qk7
