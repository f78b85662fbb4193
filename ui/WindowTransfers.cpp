#include "ui/WindowTransfers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QTime>
#include <QTimer>

#include "messages/ChangeRows.h"
#include "messages/SeriesWords.h"
#include "messages/StatusWords.h"
#include "platform/QtText.h"
#include "platform/SendingNote.h"
#include "session/Series.h"
#include "ui/ConnectionLamp.h"
#include "ui/HistoryDialog.h"
#include "ui/MainWindow.h"
#include "ui/ModeDocument.h"
#include "ui/PortChoice.h"
#include "ui/SeriesDialog.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

std::string ClockTime() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

// The window is in a transfer from the operator's answer until the unit's row is done: a
// program told to quit meanwhile quits after the unit, and asks for no other.
class WhileUnitRuns : public SeriesOperator {
public:
    WhileUnitRuns(SeriesOperator& op, bool& running, const bool& quitAsked,
                  std::function<void(const SeriesRow&)> unitDone)
        : op_(op), running_(running), quitAsked_(quitAsked), unitDone_(std::move(unitDone)) {}

    SeriesStep NextUnit(const std::vector<SeriesRow>& rows) override {
        running_ = false;
        if (quitAsked_) return {};
        const SeriesStep step = op_.NextUnit(rows);
        running_ = step.kind != SeriesStep::Kind::End;
        return step;
    }
    void RowDone(const SeriesRow& row) override {
        unitDone_(row);
        op_.RowDone(row);
    }

private:
    SeriesOperator& op_;
    bool& running_;
    const bool& quitAsked_;
    std::function<void(const SeriesRow&)> unitDone_;
};

} // namespace

WindowTransfers::WindowTransfers(AppData& data, SerialPort& port, ModeDocument& document,
                                 PortChoice& ports, ConnectionLamp& lamp, QProgressBar& progress,
                                 QWidget& window)
    : QObject(&window), data_(data), port_(port), document_(document), ports_(ports), lamp_(lamp),
      progress_(progress), window_(window) {
    // What the unit was last compared with is no longer what the grid holds.
    connect(&document_, &ModeDocument::changed, this, [this] { unitMarks_ = {}; });
}

void WindowTransfers::quitWhenIdle() {
    if (running_)
        quitAfterTransfer_ = true;
    else
        // Every event loop ends, a modal one's too; quit() would ask the windows first.
        QCoreApplication::exit(0);
}

void WindowTransfers::quitIfAsked() {
    // Queued, it quits the message box's loop as well.
    if (quitAfterTransfer_)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void WindowTransfers::tellEnd(const std::optional<TransferMessage>& message) {
    quitIfAsked();
    if (message) ShowMessage(*message, &window_);
}

void WindowTransfers::tellCutOffSendings(const std::vector<std::string>& ports) {
    TransferMessage message;
    message.title = data_.texts[TextNotice];
    for (const std::string& port : ports) {
        message.text = FillIn(data_.texts[TextSendingCutOff], {port});
        ShowMessage(message, &window_);
        ForgetCutOffSending(port); // seen
    }
}

// An end asked for meanwhile comes after it, as after a transfer.
void WindowTransfers::asTransfer(const std::function<void()>& command) {
    const QScopedValueRollback<bool> running(running_, true);
    command();
    quitIfAsked();
}

void WindowTransfers::tellLampState() {
    showLampState(running_);
}

void WindowTransfers::showLampState(bool busy) {
    const int state = !lamp_.isLit() ? TextLampNotConnected
                      : busy         ? TextLampBusy
                                     : TextLampConnected;
    lamp_.tellState(ToQString(data_.texts[state]));
}

bool WindowTransfers::confirmChanges(const std::vector<CellChange>& changes,
                                     const DisplayTexts& labels, QWidget* over) {
    return ChangesDialog(SendingLook, ChangeRows(changes, data_.texts, labels), data_.texts, over)
        .goOn();
}

// What the user sees in the grid is what the command reads: the document takes an open
// cell editor in first, so nothing typed is lost or written over the command's result
// later. The command lasts until its message is closed.
void WindowTransfers::transfer(Transfer transfer) {
    const QScopedValueRollback<bool> running(running_, true);
    const auto confirm = [this](const std::vector<CellChange>& changes) {
        return confirmChanges(changes, document_.unit().displayTexts, &window_);
    };
    const SessionResult result = document_.transfer(
        [&](Grid& grid, UnitSettings& unit) {
            return overTheLine([&](UnitSession& session) {
                if (transfer == Transfer::ReadOut) return session.Read(grid, unit);
                return session.Send({.backup = data_.backupBeforeSending,
                                     .verify = data_.verifyAfterSending,
                                     .confirmChanges = confirm},
                                    grid, unit);
            });
        },
        FromQStringLossy(ShownPath(port_.PortName())));
    if (result.transfer && result.transfer->outcome.generation) emit unitGenerationKnown();
    tellEnd(tellTransfers(result));
}

// The unit is read first; the selected modes replace its own, the rest goes back as it
// holds it, and it is read back. The selected rows then show what was sent; the other
// rows keep what they show.
void WindowTransfers::sendModes(const std::vector<int>& rows) {
    const QScopedValueRollback<bool> running(running_, true);
    // The unit's values first, then what it will hold.
    const auto confirmSending = [this](const ModesSending& sending) {
        return ChangesDialog(ChosenLook,
                             ChosenSendingRows(sending, data_.texts, document_.unit().displayTexts),
                             data_.texts, &window_)
            .goOn();
    };
    const SessionResult result = document_.sendModes(
        [&](Grid& grid, const UnitSettings& settings) {
            return overTheLine([&](UnitSession& session) {
                return session.SendModes({.rows = rows, .confirmSending = confirmSending}, grid,
                                         settings);
            });
        },
        rows);
    if (result.backup && result.backup->outcome.generation) emit unitGenerationKnown();
    tellEnd(tellTransfers(result));
}

void WindowTransfers::compare() {
    PlainGrid grid = document_.gridAsSeen();
    UnitSettings settings = document_.unit();
    const QScopedValueRollback<bool> running(running_, true);
    const SessionResult result =
        overTheLine([&](UnitSession& session) { return session.Compare(grid, settings); });
    tellEnd(tellComparison(result, ComparingLook, TextCompareSame, nullptr));
}

// With the unit on the entry's port where the system has it; else the chosen port, if
// the user wants that.
void WindowTransfers::compareEntry(const HistoryEntry& entry) {
    const bool present = ports_.shows(entry.port);
    if (!present && entry.port != data_.ComName && !askToCompareOnChosenPort(entry)) return;
    const QScopedValueRollback<bool> running(running_, true);
    if (present) port_.SetPortName(entry.port);
    PlainGrid grid;
    UnitSettings settings = entry.settings;
    AdoptReadOut(entry.settings, settings, grid);
    // As the image the entry keeps, as a restore of it would send.
    const SessionResult result = overTheLine(
        [&](UnitSession& session) { return session.Compare(grid, settings, RestoringOf(entry)); });
    port_.SetPortName(data_.ComName); // closed by now
    tellEnd(tellComparison(result, ComparingLook, TextCompareSame, &entry));
}

// Return compares, Escape does not.
bool WindowTransfers::askToCompareOnChosenPort(const HistoryEntry& entry) {
    QMessageBox box(QMessageBox::Question, ToQString(data_.texts[TextCompareTitle]),
                    ToQString(FillIn(data_.texts[TextEntryPortMissing],
                                     {entry.port, FromQStringLossy(ShownPath(data_.ComName))})),
                    QMessageBox::Ok | QMessageBox::Cancel, &window_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    KeyboardBackAfterModal keyboard;
    return box.exec() == QMessageBox::Ok;
}

// On the chosen port, one unit connected after another; the grid stays as it is.
void WindowTransfers::sendSeries() {
    const PlainGrid grid = document_.gridAsSeen();
    if (grid.Cell(ColumnName, 1).empty()) {
        ShowMessage({.text = data_.texts[TextNothingToSend], .title = data_.texts[TextError]},
                    &window_);
        return;
    }
    const UnitSettings settings = document_.unit();
    SeriesDialog dialog(data_.texts, settings.displayTexts, port_.PortName(), &window_);
    WhileUnitRuns op(dialog, running_, quitAfterTransfer_, [this](const SeriesRow& row) {
        showSessionEnd(row.session, TextSeriesSendAgain);
    });
    RealPause pause;
    ProgressBarWidget bar(progress_);
    const SeriesOutcome outcome =
        RunSeries({.grid = grid,
                   .settings = settings,
                   .confirmChanges =
                       [&](const std::vector<CellChange>& changes) {
                           return confirmChanges(changes, settings.displayTexts, &dialog);
                       },
                   .resultText =
                       [&](const SeriesRow& row) {
                           return SeriesResultText(row, data_.texts, settings.displayTexts);
                       }},
                  op,
                  {.sessionOn = [&](const std::string&) { return sessionWith(pause, bar); },
                   .records = records_,
                   .now = [] { return QDateTime::currentMSecsSinceEpoch(); }});
    running_ = false;
    document_.takeSeries(outcome, FromQStringLossy(ShownPath(port_.PortName())));
    quitIfAsked();
    dialog.showEnd(outcome);
}

// The lamp busy and the status line telling meanwhile; then the status line tells how the
// last transfer over the line ended, and whether the history kept it.
SessionResult WindowTransfers::overTheLine(const std::function<SessionResult(UnitSession&)>& run) {
    const QScopedValueRollback<bool> running(running_, true);
    RealPause pause;
    ProgressBarWidget bar(progress_);
    UnitSession session = sessionWith(pause, bar);
    const SessionResult result = run(session);
    showSessionEnd(result);
    return result;
}

void WindowTransfers::showSessionEnd(const SessionResult& result, TextSlot sendAgain) {
    showLampState(false);
    emit statusTold(ToQString(SessionEndStatus(result, data_.texts, document_.unit().displayTexts,
                                               ClockTime(), sendAgain)));
}

UnitSession WindowTransfers::sessionWith(Pause& pause, ProgressBar& bar) {
    return UnitSession(
        {.port = port_,
         .pause = pause,
         .bar = bar,
         .records = records_,
         .portName = port_.PortName(),
         .transferStarts = [this](EntryKind kind) {
             emit statusTold(ToQString(
                 data_.texts[kind == EntryKind::Sending ? TextStatusSending : TextStatusReading]));
             showLampState(true);
         }});
}

// Every value and every byte the unit holds otherwise is listed: a unit that gives back
// its values right but a flag byte wrong does not hold what was sent.
std::optional<TransferMessage> WindowTransfers::tellComparison(const SessionResult& result,
                                                               const ChangesLook& look,
                                                               TextSlot sameText,
                                                               const HistoryEntry* entry) {
    if (!result.compared)
        return MessageFor(result.Last(), data_.texts, document_.unit().displayTexts);
    if (result.Same())
        return TransferMessage{.text = data_.texts[sameText], .title = data_.texts[TextNotice]};
    TextTable texts = data_.texts;
    if (entry) {
        texts[TextCompareTable] = FillIn(texts[TextCompareEntry], {EntryName(*entry, texts)});
    } else {
        unitMarks_ = MarksOfDifferences(result.differences, data_.texts);
        emit unitMarksChanged();
    }
    ChangesDialog(
        look,
        DifferenceRows(result.differences, result.bytes, texts, document_.unit().displayTexts),
        texts, &window_)
        .goOn();
    return std::nullopt;
}

// A backup that cannot be made or kept stops the sending before the unit hears of it.
std::optional<TransferMessage> WindowTransfers::tellTransfers(const SessionResult& result) {
    if (result.BackupFailed())
        return BackupFailedMessage(*result.backup, data_.texts, document_.unit().displayTexts);
    if (result.alreadyHeld)
        return TransferMessage{.text = data_.texts[TextChosenAlreadyHeld],
                               .title = data_.texts[TextNotice]};
    if (result.readBack) return tellComparison(result, VerifyingLook, TextVerified, nullptr);
    return MessageFor(result.Last(), data_.texts, document_.unit().displayTexts);
}

} // namespace qk7
