/*
 * Sends the same settings to one unit after another and sums up each session as a row. RunSeries
 * asks the operator for a step, SendToOneUnit runs a session on that step's port, and ResultOf and
 * GenerationOf read the row's result and generation from it. The answers about changes live in
 * RunSeries and are shared by its units. After the last step the rows are turned into history
 * entries and handed to the records in one go.
 */
#include "session/Series.h"

#include <algorithm>

#include "link/LineTrace.h"

namespace qk7 {

namespace {

// The order of the checks matters: a unit that already held the settings and one whose backup
// failed both leave session.transfer empty, so they must be gone before it is dereferenced.
SeriesResult ResultOf(const SessionResult& session) {
    if (session.alreadyHeld) return SeriesResult::NothingSent;
    if (session.BackupFailed()) return SeriesResult::Failed;
    switch (session.transfer->outcome.result) {
    case TransferResult::Done:
        break;
    case TransferResult::NothingToSend:
    case TransferResult::Cancelled:
    case TransferResult::OtherGeneration:
        return SeriesResult::NothingSent;
    default:
        return SeriesResult::Failed;
    }
    // A sending that was done still counts as failed when the read-back gave nothing to compare.
    // Same() alone would mislead here, as it is also true when no comparison was made.
    if (!session.readBack || !session.compared) return SeriesResult::Failed;
    return session.Same() ? SeriesResult::Done : SeriesResult::KeptOtherwise;
}

// The generation the unit told last.
const UnitGeneration* GenerationOf(const SessionResult& session) {
    // Latest first. The list holds copies of the transfers, but the pointer returned points at the
    // generation itself and so outlives them.
    for (const std::optional<LineTransfer>& transfer :
         {session.readBack, session.transfer, session.backup})
        if (transfer && transfer->outcome.generation) return transfer->outcome.generation;
    return nullptr;
}

// The operator's answer to a list of what a sending changes.
struct ChangesAnswer {
    std::vector<CellChange> changes;
    bool goOn = false;
};

// The settings in force give every unit of a generation the same list: it is asked once in
// the series, and the answer holds for the later units. A unit done again is asked again
// where the answer was no.
ConfirmChanges AskedOnce(const ConfirmChanges& ask, std::vector<ChangesAnswer>& answers,
                         bool repeat) {
    // An unset question stays unset: a wrapper around it would look set and then call nothing.
    if (!ask) return {};
    // ask and answers are held by reference, so the wrapper must not outlive the request and the
    // series' answers.
    return [&ask, &answers, repeat](const std::vector<CellChange>& changes) {
        const auto kept = std::ranges::find(answers, changes, &ChangesAnswer::changes);
        // A yes holds for repeats too, a no only for new units. If unit 1 gets a no, unit 2 with
        // the same list is refused unasked, while repeating unit 1 asks again; a yes then also
        // holds for unit 3.
        if (kept != answers.end() && (kept->goOn || !repeat)) return kept->goOn;
        const bool goOn = ask(changes);
        // The old answer is overwritten, as a second one for the same list would never be found
        // behind the first.
        if (kept != answers.end())
            kept->goOn = goOn;
        else
            answers.push_back({changes, goOn});
        return goOn;
    };
}

// A copy of the settings in force for each unit: a sending converts what it is given, and
// the next unit may be of the other generation.
SeriesRow SendToOneUnit(const SeriesRequest& request, const std::string& port, bool repeat,
                        std::vector<ChangesAnswer>& answers, const SeriesSeams& seams) {
    PlainGrid grid = request.grid;
    UnitSettings settings = request.settings;
    SeriesRow row{.port = port};
    // ResultOf counts on verify: without a read-back every done sending would come out as Failed.
    // The backup is what lets skipWhenHeld work; a repeat turns the skipping off.
    row.session = seams.sessionOn(port).Send(
        {.backup = true,
         .verify = true,
         .verifyAgainstGiven = request.verifyAgainstGiven,
         .confirmChanges = AskedOnce(request.confirmChanges, answers, repeat),
         .restore = request.restore,
         .skipWhenHeld = !repeat && !request.sendWhenHeld},
        grid, settings);
    row.time = seams.now();
    row.generation = GenerationOf(row.session);
    row.result = ResultOf(row.session);
    return row;
}

const char* ResultWord(SeriesResult result) {
    switch (result) {
    case SeriesResult::Done:
        return "done";
    case SeriesResult::KeptOtherwise:
        return "kept-otherwise";
    case SeriesResult::Failed:
        return "failed";
    case SeriesResult::NothingSent:
        return "not-sent";
    }
    return "";
}

// What the unit kept otherwise, or why nothing went or what stopped, and what it took.
std::vector<std::string> DetailsOf(const SeriesRow& row) {
    // Every branch but the first two works on session.Last(), which needs at least one transfer;
    // Send leaves one in each case.
    const SessionResult& session = row.session;
    if (session.alreadyHeld) return {"holds the settings already"};
    std::vector<std::string> details;
    if (row.result == SeriesResult::KeptOtherwise) {
        for (const ValueDifference& difference : session.differences)
            details.push_back(ValueField(difference.field.value, difference.field.index).name +
                              ": sent " + difference.wanted + ", unit " + difference.kept);
        for (const ByteDifference& bytes : session.bytes)
            details.push_back(bytes.field.name + ": sent " + HexBytes(bytes.sent) + ", unit " +
                              HexBytes(bytes.held));
        return details;
    }
    if (row.result == SeriesResult::Done) return details;
    const LineTransfer& last = session.Last();
    // Here the read-out itself went well and only the history refused it, so its ending words
    // would not tell why the unit failed.
    if (session.BackupFailed() && last.Done())
        details.push_back("the backup was not kept: " + last.notKept);
    else
        details.push_back(EndingWords(last.outcome));
    for (const PieceContents& piece : last.outcome.acknowledged)
        details.push_back("acknowledged: " + ContentsWords(piece));
    return details;
}

} // namespace

SeriesOutcome RunSeries(const SeriesRequest& request, SeriesOperator& op,
                        const SeriesSeams& seams) {
    SeriesOutcome outcome;
    std::vector<SeriesRow>& rows = outcome.rows;
    std::vector<ChangesAnswer> answers;
    for (SeriesStep step = op.NextUnit(rows); step.kind != SeriesStep::Kind::End;
         step = op.NextUnit(rows)) {
        const bool repeat = step.kind == SeriesStep::Kind::Repeat;
        // With three rows, a repeat of 0 or 4 is passed over and the operator is asked again;
        // rows[number - 1] below relies on this.
        if (repeat && (step.number < 1 || step.number > static_cast<int>(rows.size()))) continue;
        SeriesRow row = SendToOneUnit(request, step.port, repeat, answers, seams);
        // Row n stays at index n - 1: a new unit after two rows gets 3, and a repeat takes its old
        // number and place.
        row.number = repeat ? step.number : static_cast<int>(rows.size()) + 1;
        if (repeat)
            rows[row.number - 1] = row;
        else
            rows.push_back(row);
        op.RowDone(row);
    }
    // A series without rows leaves notKept empty, though nothing was kept.
    if (!rows.empty())
        outcome.notKept =
            seams.records.KeepSeries(SeriesEntryOf(rows, seams.now(), request.resultText));
    return outcome;
}

// The generation's name is copied, so the entry holds no pointer to it; a unit that never told its
// generation gets an empty name.
SeriesEntry::Row KeptRow(const SeriesRow& row, const std::string& shown) {
    return {.number = row.number,
            .time = row.time,
            .port = row.port,
            .generation = row.generation ? std::string(row.generation->name) : std::string(),
            .result = ResultWord(row.result),
            .details = DetailsOf(row),
            .shown = shown};
}

SeriesEntry SeriesEntryOf(const std::vector<SeriesRow>& rows, std::int64_t time,
                          const std::function<std::string(const SeriesRow& row)>& resultText) {
    SeriesEntry entry{.time = time};
    for (const SeriesRow& row : rows)
        entry.rows.push_back(KeptRow(row, resultText ? resultText(row) : std::string()));
    return entry;
}

} // namespace qk7
