/*
 * Puts a transfer's records on disk: entries and series in the history folder, traces in the trace
 * folder. Keep and KeepTrace stamp the current time, while a series brings its own. A SendingNote
 * exists from SendingStarts until SendingEnded.
 */
#include "platform/DiskRecords.h"

#include <QDateTime>

#include "platform/History.h"
#include "platform/SendingNote.h"
#include "platform/TraceFiles.h"

namespace qk7 {

// Defined here because unique_ptr needs the complete SendingNote to destroy it.
DiskRecords::DiskRecords() = default;
DiskRecords::~DiskRecords() = default;

std::string DiskRecords::Keep(HistoryEntry entry) {
    entry.time = QDateTime::currentMSecsSinceEpoch();
    return KeepInHistory(HistoryFolder(), entry);
}

void DiskRecords::SendingStarts(const std::string& port) {
    note_ = std::make_unique<SendingNote>(port);
}

void DiskRecords::SendingEnded(const std::string& port, bool done) {
    // The note of this sending goes in either case; an earlier cut-off is forgotten only after
    // success.
    note_.reset();
    if (done) ForgetCutOffSending(port);
}

std::string DiskRecords::KeepTrace(EntryKind kind, const std::string& trace) {
    return KeepTraceFile(TraceFolder(), QDateTime::currentMSecsSinceEpoch(), KindWord(kind), trace);
}

std::string DiskRecords::KeepSeries(const SeriesEntry& series) {
    return KeepSeriesInHistory(HistoryFolder(), series);
}

} // namespace qk7
