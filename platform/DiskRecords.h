#pragma once

#include <memory>
#include <string>

#include "session/HistoryEntry.h"

namespace qk7 {

class SendingNote;

// The history in HistoryFolder() and the sending notes of SendingNote.
class DiskRecords : public TransferRecords {
public:
    DiskRecords();
    ~DiskRecords() override;
    DiskRecords(const DiskRecords&) = delete;
    DiskRecords& operator=(const DiskRecords&) = delete;

    std::string Keep(HistoryEntry entry) override;
    void SendingStarts(const std::string& port) override;
    // One that is done forgets that an earlier sending to the port was cut off, as the
    // unit then holds what was sent.
    void SendingEnded(const std::string& port, bool done) override;
    // In TraceFolder(), the newest KeptTraces.
    std::string KeepTrace(EntryKind kind, const std::string& trace) override;
    std::string KeepSeries(const SeriesEntry& series) override;

private:
    std::unique_ptr<SendingNote> note_;
};

} // namespace qk7
