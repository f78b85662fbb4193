#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "messages/CellMarks.h"
#include "messages/TransferMessages.h"
#include "platform/DiskRecords.h"
#include "platform/SerialPort.h"
#include "session/UnitSession.h"
#include "ui/ChangesDialog.h"

class QProgressBar;
class QWidget;

namespace qk7 {

struct AppData;
class ConnectionLamp;
class ModeDocument;
class PortChoice;

// The window's transfers: each runs a unit session on the chosen port with the lamp busy,
// the progress bar moving and the status line telling what runs, and then tells the
// result in the status line, in a box or as the list of differences, and marks in the grid
// where the unit holds other values than it. The program quits after a transfer, never in
// the middle of one.
class WindowTransfers : public QObject {
    Q_OBJECT
public:
    // The widgets it shows on and the window its boxes stand over, all outliving it.
    WindowTransfers(AppData& data, SerialPort& port, ModeDocument& document, PortChoice& ports,
                    ConnectionLamp& lamp, QProgressBar& progress, QWidget& window);

    // While one runs the port list holds still.
    bool running() const { return running_; }
    // Ends the program as its event loop quits, but never in the middle of a transfer:
    // after it.
    void quitWhenIdle();
    // Tells of each port whose last sending was cut off.
    void tellCutOffSendings(const std::vector<std::string>& ports);
    // Runs command as a transfer, for one that asks ports itself.
    void asTransfer(const std::function<void()>& command);
    // The lamp's state in words, in the texts as they stand now.
    void tellLampState();
    // Where the unit, last compared, holds other values than the grid; until the document
    // changes.
    const DifferenceMarks& unitMarks() const { return unitMarks_; }

    // A read-out into the document, or a sending of it.
    void transfer(Transfer transfer);
    // Only the modes of these rows.
    void sendModes(const std::vector<int>& rows);
    // The grid and the unit side by side: what a sending would change, marked and listed.
    void compare();
    void compareEntry(const HistoryEntry& entry);
    // The settings in force to one unit after another.
    void sendSeries();

signals:
    void statusTold(const QString& text);
    void unitMarksChanged();
    // A transfer met the unit: the legend gives its ranges.
    void unitGenerationKnown();

private:
    // Runs a session, the lamp busy and the status line telling meanwhile.
    SessionResult overTheLine(const std::function<SessionResult(UnitSession&)>& run);
    // The lamp idle, and in the status line how the session's last transfer ended and
    // whether the history kept it.
    // sendAgain: what to do after a sending cut off, as the series or F5 does it.
    void showSessionEnd(const SessionResult& result, TextSlot sendAgain = TextSendAgain);
    // A session on the chosen port that tells in the status line and the lamp what runs.
    UnitSession sessionWith(Pause& pause, ProgressBar& bar);
    bool askToCompareOnChosenPort(const HistoryEntry& entry);
    // Tells what a comparison found: a message when it failed or found nothing, else the
    // list of differences, marked in the grid too where the grid was compared (entry
    // nullptr), else headed by the entry's name.
    std::optional<TransferMessage> tellComparison(const SessionResult& result,
                                                  const ChangesLook& look, TextSlot sameText,
                                                  const HistoryEntry* entry);
    // What a read-out or a sending came to: a message, or the read-back's list told.
    std::optional<TransferMessage> tellTransfers(const SessionResult& result);
    void quitIfAsked();
    // The quit asked for meanwhile, and the message once the transfer is over.
    void tellEnd(const std::optional<TransferMessage>& message);
    // The look before a sending over the given window; whether the user sends.
    bool confirmChanges(const std::vector<CellChange>& changes, const DisplayTexts& labels,
                        QWidget* over);
    void showLampState(bool busy);

    AppData& data_;
    SerialPort& port_;
    ModeDocument& document_;
    PortChoice& ports_;
    ConnectionLamp& lamp_;
    QProgressBar& progress_;
    QWidget& window_;
    DiskRecords records_;
    bool running_ = false;
    bool quitAfterTransfer_ = false;
    DifferenceMarks unitMarks_;
};

} // namespace qk7
