#pragma once

#include <string>

#include "link/ComPort.h"
#include "link/Seams.h"
#include "platform/DiskRecords.h"
#include "platform/SerialPort.h"
#include "session/HistoryEntry.h"

namespace qk7 {

class SleepingPause : public Pause {
public:
    void Sleep(int milliseconds) override;
};

// The transfer's progress as one line on standard error, drawn only when that is a
// terminal; a bar at 0 is taken away.
class ConsoleProgress : public ProgressBar {
public:
    explicit ConsoleProgress(bool drawn) : drawn_(drawn) {}
    ~ConsoleProgress() override { Erase(); }
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    // Like the window's bar, the position stays within 0 and the maximum.
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    // Takes the line away, so that a message does not run into it.
    void Erase();

private:
    void Draw();

    bool drawn_;
    int maximum_ = 100;
    int position_ = 0;
    std::size_t shownWidth_ = 0;
};

// What the transfer commands talk and keep over: the system's in qk7ctl, a test's fakes.
class StationSeams {
public:
    virtual ~StationSeams() = default;
    virtual ComPort& PortNamed(const std::string& name) = 0;
    virtual Pause& Clock() = 0;
    virtual TransferRecords& Records() = 0;
};

// The system's: its serial port, its clock, the history on disk.
class SystemSeams : public StationSeams {
public:
    ComPort& PortNamed(const std::string& name) override;
    Pause& Clock() override { return pause_; }
    TransferRecords& Records() override { return records_; }

private:
    SerialPort port_;
    SleepingPause pause_;
    DiskRecords records_;
};

// The seams, with every trace of the line also written to one file, after those before.
class TraceCopySeams : public StationSeams, private TransferRecords {
public:
    TraceCopySeams(StationSeams& seams, std::string path) : seams_(seams), path_(std::move(path)) {}

    ComPort& PortNamed(const std::string& name) override { return seams_.PortNamed(name); }
    Pause& Clock() override { return seams_.Clock(); }
    TransferRecords& Records() override { return *this; }

private:
    std::string Keep(HistoryEntry entry) override { return seams_.Records().Keep(entry); }
    void SendingStarts(const std::string& port) override { seams_.Records().SendingStarts(port); }
    void SendingEnded(const std::string& port, bool done) override {
        seams_.Records().SendingEnded(port, done);
    }
    std::string KeepSeries(const SeriesEntry& series) override {
        return seams_.Records().KeepSeries(series);
    }
    // A copy that cannot be written is told, and the transfer goes on as it went.
    std::string KeepTrace(EntryKind kind, const std::string& trace) override;

    StationSeams& seams_;
    std::string path_;
};

} // namespace qk7
