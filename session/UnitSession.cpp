/*
 * Runs the transfers between the program and one unit, and gathers what came of them in a
 * SessionResult. Reading, sending and comparing all pass through OverTheLine, which runs the given
 * steps on the port, notes a sending while it runs, closes the port, and hands trace and entry to
 * the records. A full sending is a chain of backup, sending and read-back, where a failed link
 * ends the chain and leaves the later transfers unset. Comparisons add their differences to the
 * same result.
 */
#include "session/UnitSession.h"

#include "link/LineTrace.h"

namespace qk7 {

namespace {

// What the trace calls a transfer.
std::string TransferWords(EntryKind kind) {
    // Both kinds of sending share their words, because the trace is named before the transfer runs
    // and its end is known.
    switch (kind) {
    case EntryKind::ReadOut:
        return "read-out";
    case EntryKind::Backup:
        return "backup read-out before a sending";
    case EntryKind::ReadBack:
        return "read-back after a sending";
    case EntryKind::Comparison:
        return "read-out to compare";
    case EntryKind::Sending:
    case EntryKind::FailedSending:
        return "sending";
    }
    return {};
}

// Whether the unit that gave the read-out holds already every byte a sending of the grid,
// or of the image, sets.
bool HoldsWhatASendingSets(const TransferOutcome& readOut, const Grid& grid,
                           const UnitSettings& settings,
                           const std::optional<ImageToRestore>& restore) {
    // The read-out must have told its generation; Send asks only after a backup that was done and
    // kept.
    const UnitGeneration& generation = *readOut.generation;
    std::vector<std::uint8_t> sent;
    if (restore) {
        // Generations are compared by address, so both pointers must come from the same set of
        // generations. An image for another one is never held already.
        if (restore->generation != &generation) return false;
        sent = restore->bytes;
    } else {
        // Only the yes or no counts here and the refusal is dropped: a grid that would be refused
        // is not held, so Send goes on to the sending, whose outcome is the one reported.
        TransferOutcome refused;
        if (RefuseSending(generation, grid, refused)) return false;
        sent = ImageAfterSending(generation, settings, grid);
    }
    return DifferingBytes(generation, sent, readOut.image, {}).empty();
}

} // namespace

// Latest first, in the order read-back, transfer, backup. The backup is dereferenced unchecked, so
// the result must hold at least one transfer, as those the session's methods return do.
const LineTransfer& SessionResult::Last() const {
    if (readBack) return *readBack;
    if (transfer) return *transfer;
    return *backup;
}

LineTransfer
UnitSession::OverTheLine(EntryKind kind, Grid& grid, UnitSettings& settings,
                         const std::function<TransferOutcome(TransferContext&)>& steps) {
    if (seams_.transferStarts) seams_.transferStarts(kind);
    TracedLine line(seams_.port, seams_.pause, TransferWords(kind) + " on " + seams_.portName);
    // The steps get the traced line's port and pause, not those of the seams, so that their
    // traffic goes through the trace.
    TransferContext context{.port = line.port,
                            .pause = line.pause,
                            .bar = seams_.bar,
                            .grid = grid,
                            .settings = settings,
                            .generations = seams_.generations,
                            .trace = &line.trace};
    // Only a sending is noted as running; a backup, read-back or comparison only reads the unit.
    const bool sending = kind == EntryKind::Sending;
    if (sending) seams_.records.SendingStarts(seams_.portName);
    LineTransfer transfer{.kind = kind, .outcome = steps(context)};
    if (sending) seams_.records.SendingEnded(seams_.portName, transfer.Done());
    // Whatever happened, nothing holds the line now.
    line.port.SetConnected(false);
    // The ending goes in before Text() is taken below, or the kept trace would lack it.
    line.trace.End(EndingWords(transfer.outcome));
    // Nothing went over the line: no trace pushes out one that tells something.
    const std::string trace = transfer.outcome.result == TransferResult::NothingToSend
                                  ? std::string()
                                  : seams_.records.KeepTrace(kind, line.trace.Text());
    // Without an entry notKept stays empty, which then means that there was nothing to keep.
    // BackupFailed takes a filled notKept for a failed backup, so the sending after it does not
    // start.
    if (std::optional<HistoryEntry> entry = EntryOf(seams_.portName, transfer.outcome, kind)) {
        entry->trace = trace;
        transfer.notKept = seams_.records.Keep(std::move(*entry));
    }
    return transfer;
}

// A dump that came whole but is unusable is still compared by its bytes.
void UnitSession::CompareOverTheLine(EntryKind kind, Grid& grid, UnitSettings& settings,
                                     const std::optional<ImageToRestore>& restore,
                                     std::optional<LineTransfer>& transfer, SessionResult& result) {
    // The steps can return only an outcome, so the differences leave the lambda through this
    // variable. transfer refers to one of result's own members, the read-back or the transfer.
    Comparison comparison;
    transfer = OverTheLine(kind, grid, settings, [&](TransferContext& context) {
        context.restore = restore;
        comparison = CompareWithUnit(context);
        return comparison.outcome;
    });
    // Done without differences is a comparison, and so is a transfer that was not done but left
    // differing bytes. With neither, compared is false while Same() is true, so callers must look
    // at compared first.
    result.compared = transfer->Done() || !comparison.bytes.empty();
    result.differences = std::move(comparison.differences);
    result.bytes = std::move(comparison.bytes);
}

// kind has to be one of the read-outs: with Sending, OverTheLine would note a running sending and
// EntryOf would look for sent settings instead of read ones.
SessionResult UnitSession::Read(Grid& grid, UnitSettings& settings, EntryKind kind) {
    SessionResult result;
    result.transfer = OverTheLine(kind, grid, settings, ReadFromUnit);
    return result;
}

SessionResult UnitSession::Send(const SendRequest& request, Grid& grid, UnitSettings& settings) {
    SessionResult result;
    // With nothing to send the port is not touched, for a backup neither.
    const bool somethingToSend = !grid.Cell(ColumnName, 1).empty();
    // Without a backup, alreadyHeld stays false and the sending below still runs, so that
    // result.transfer says how it ended.
    if (request.backup && somethingToSend) {
        result.backup = OverTheLine(EntryKind::Backup, grid, settings, ReadFromUnit);
        if (result.BackupFailed()) return result;
        result.alreadyHeld =
            request.skipWhenHeld &&
            HoldsWhatASendingSets(result.backup->outcome, grid, settings, request.restore);
        if (result.alreadyHeld) return result;
    }
    // Taken before the sending, which converts grid and settings in place; a copy made later would
    // hold the converted values.
    const std::optional<PlainGrid> givenGrid =
        request.verifyAgainstGiven ? std::optional(EditableContents(grid)) : std::nullopt;
    const UnitSettings givenSettings = settings;
    result.transfer =
        OverTheLine(EntryKind::Sending, grid, settings, [&](TransferContext& context) {
            // OverTheLine leaves these two unset in the context, so each sending has to add its
            // own.
            context.confirmChanges = request.confirmChanges;
            context.restore = request.restore;
            return SendToUnit(context);
        });
    if (!request.verify || !result.transfer->Done()) return result;
    if (givenGrid) {
        // The comparison takes its grid and settings by non-const reference, so it works on copies
        // and the caller's keep what the sending made of them.
        PlainGrid given = *givenGrid;
        UnitSettings held = givenSettings;
        CompareOverTheLine(EntryKind::ReadBack, given, held, request.restore, result.readBack,
                           result);
    } else {
        CompareOverTheLine(EntryKind::ReadBack, grid, settings, request.restore, result.readBack,
                           result);
    }
    return result;
}

SessionResult UnitSession::SendModes(const ModesRequest& request, Grid& grid,
                                     const UnitSettings& settings) {
    SessionResult result;
    // unit and shown are working copies: the caller's settings are never changed, and its grid
    // only once the sending is done.
    UnitSettings unit = settings;
    PlainGrid shown;
    // The backup is not optional here, as the image to send is built from the bytes it read.
    result.backup = OverTheLine(EntryKind::Backup, shown, unit, ReadFromUnit);
    if (result.BackupFailed()) return result;
    const TransferOutcome& read = result.backup->outcome;
    TransferOutcome refusal{.identification = read.identification, .generation = read.generation};
    // Refused before the unit hears of a sending.
    const auto notSent = [&](TransferResult why) {
        // The transfer is made up here without OverTheLine, so a refusal leaves no note, trace or
        // history entry, yet the result still names the unit's generation.
        refusal.result = why;
        result.transfer = LineTransfer{.kind = EntryKind::Sending, .outcome = refusal};
        return result;
    };
    const std::optional<ModesSending> sending =
        SendingOfModes(*read.generation, read.image, settings, grid, request.rows, refusal);
    if (!sending) return notSent(refusal.result);
    // Asked only when the list has cells, and before the check for an unchanged image, so a no
    // ends as Cancelled even where nothing would have been sent.
    if (request.confirmChanges && !sending->changes.empty() &&
        !request.confirmChanges(sending->changes))
        return notSent(TransferResult::Cancelled);
    // transfer stays unset, so Last() gives the backup.
    if (sending->ChangesNothing()) {
        result.alreadyHeld = true;
        return result;
    }
    if (request.confirmSending && !request.confirmSending(*sending))
        return notSent(TransferResult::Cancelled);

    // A whole image goes, the unit's own with the chosen modes replaced, and its generation comes
    // from the same read-out, so the two belong together.
    const ImageToRestore image{read.generation, sending->image};
    // Brings unit and shown in line with the image, since the sending and the read-back take their
    // settings and grid from them.
    AdoptReadOut(SettingsAsRead(*image.generation, image.bytes, settings), unit, shown);
    result.transfer = OverTheLine(EntryKind::Sending, shown, unit, [&](TransferContext& context) {
        context.restore = image;
        return SendToUnit(context);
    });
    if (!result.transfer->Done()) return result;
    // Copied before the read-back, so the caller's grid shows the rows as sent even if that fails;
    // after a sending that was not done it stays untouched.
    CopyModeRows(shown, request.rows, grid);
    CompareOverTheLine(EntryKind::ReadBack, shown, unit, image, result.readBack, result);
    return result;
}

SessionResult UnitSession::Compare(Grid& grid, UnitSettings& settings,
                                   const std::optional<ImageToRestore>& restore) {
    SessionResult result;
    CompareOverTheLine(EntryKind::Comparison, grid, settings, restore, result.transfer, result);
    return result;
}

std::optional<HistoryEntry> EntryOf(const std::string& port, const TransferOutcome& outcome,
                                    EntryKind kind) {
    // A sending is cut off once the unit has heard of it; before, nothing changed there.
    const bool sending = kind == EntryKind::Sending;
    const bool cutOff = sending && (outcome.result == TransferResult::NotAcknowledged ||
                                    outcome.result == TransferResult::LineLost);
    // A read-out is judged by whether it read settings, a sending by its result and by having sent
    // settings. A lost line after that gives a FailedSending entry, a cancelled sending gives
    // none. The check also guards the dereferences below.
    if (!outcome.generation ||
        (sending ? (outcome.result != TransferResult::Done && !cutOff) || !outcome.sent
                 : !outcome.read))
        return std::nullopt;
    // Time and trace are left at their defaults: Keep stamps the time, and OverTheLine adds the
    // trace.
    HistoryEntry entry{.port = port,
                       .generation = std::string(outcome.generation->name),
                       .kind = cutOff ? EntryKind::FailedSending : kind,
                       .settings = sending ? *outcome.sent : *outcome.read,
                       .image = outcome.image};
    for (const PieceContents& piece : outcome.acknowledged)
        entry.acknowledged.push_back(ContentsWords(piece));
    return entry;
}

// The history holds the generation only by name, while a sending needs the pointer, so it is
// looked up again.
ImageToRestore RestoringOf(const HistoryEntry& entry) {
    return {GenerationNamed(entry.generation), entry.image};
}

} // namespace qk7
