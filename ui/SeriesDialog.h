#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDialog>

#include "i18n/TextTable.h"
#include "session/Series.h"

class QEventLoop;
class QLabel;
class QPushButton;
class QTableWidget;

namespace qk7 {

// The window of a series. Before each unit it asks for the next: Return sends to the unit
// now on the port, "Wiederholen" does the chosen row's unit again, Escape ends. Each unit's
// row is listed once it is done. At the end the list stays, to be printed on the notice
// page's paper or exported as CSV, until the window is closed.
class SeriesDialog : public QDialog, public SeriesOperator {
    Q_OBJECT
public:
    SeriesDialog(const TextTable& texts, const DisplayTexts& displayTexts, std::string port,
                 QWidget* parent);

    SeriesStep NextUnit(const std::vector<SeriesRow>& rows) override;
    void RowDone(const SeriesRow& row) override;
    // Shows the list at the end, until the window is closed; not when the program quit the
    // series while it asked.
    void showEnd(const SeriesOutcome& outcome);
    // Shows the list of a series the history keeps, as at its end, until the window is closed.
    void showKept(const SeriesEntry& series);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void showRow(const SeriesEntry::Row& row);
    void showList(const QString& prompt);
    void answer(SeriesStep step);
    void repeatChosen();
    std::vector<std::vector<std::string>> table() const;
    void printList();
    void exportList();

    const TextTable& texts_;
    const DisplayTexts& displayTexts_;
    std::string port_;
    std::vector<SeriesEntry::Row> rows_;
    QDateTime time_; // of the series, on its page
    QLabel* prompt_;
    QTableWidget* list_;
    QPushButton* repeat_;
    QPushButton* print_;
    QPushButton* export_;
    QPushButton* close_;
    QEventLoop* waiting_ = nullptr; // while the series asks for the next unit
    std::optional<SeriesStep> answer_;
    bool ended_ = false; // by the operator
};

} // namespace qk7
