// The main window's series: the settings in force to one unit after another.
#include <functional>

#include <QDateTime>

#include "messages/SeriesWords.h"
#include "session/Series.h"
#include "ui/ChangesDialog.h"
#include "ui/MainWindow.h"
#include "ui/SeriesDialog.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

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

// On the chosen port, one unit connected after another; the grid stays as it is.
void MainWindow::sendSeries() {
    const PlainGrid grid = document_->gridAsSeen();
    if (grid.Cell(ColumnName, 1).empty()) {
        ShowMessage({.text = data_.texts[TextNothingToSend], .title = data_.texts[TextError]},
                    this);
        return;
    }
    const UnitSettings settings = document_->unit();
    SeriesDialog dialog(data_.texts, settings.displayTexts, port_.PortName(), this);
    WhileUnitRuns op(dialog, transferRunning_, quitAfterTransfer_,
                     [this](const SeriesRow& row) { showSessionEnd(row.session); });
    RealPause pause;
    ProgressBarWidget bar(*progress_);
    const SeriesOutcome outcome = RunSeries(
        {.grid = grid,
         .settings = settings,
         .confirmChanges =
             [&](const std::vector<CellChange>& changes) {
                 return ChangesDialog(SendingLook,
                                      ChangeRows(changes, data_.texts, settings.displayTexts),
                                      data_.texts, &dialog)
                     .goOn();
             },
         .resultText =
             [&](const SeriesRow& row) {
                 return SeriesResultText(row, data_.texts, settings.displayTexts);
             }},
        op,
        {.sessionOn = [&](const std::string&) { return sessionWith(pause, bar); },
         .records = records_,
         .now = [] { return QDateTime::currentMSecsSinceEpoch(); }});
    transferRunning_ = false;
    quitIfAsked();
    dialog.showEnd(outcome);
}

} // namespace qk7
