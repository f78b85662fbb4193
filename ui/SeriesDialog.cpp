/*
 * Runs a series' window in two phases. While the series goes on, NextUnit() blocks in a nested
 * event loop until Return, the repeat button or reject() ends it, and RowDone() lists each
 * finished row. Afterwards showEnd() runs the same window modally with the list; showKept() goes
 * straight there from stored rows. waiting_ tells the phases apart: it is set only while
 * NextUnit() waits, and the Return key, the repeat button and reject() go by it. rows_ mirrors the
 * list and feeds the print and export.
 */
#include "ui/SeriesDialog.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "messages/SeriesWords.h"
#include "model/ModeSheet.h"
#include "paper/ModePagePainter.h"
#include "platform/OutputFile.h"
#include "platform/QtText.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const std::string& text) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false); // Return is the series' own
    return button;
}

} // namespace

SeriesDialog::SeriesDialog(const TextTable& texts, const DisplayTexts& displayTexts,
                           std::string port, QWidget* parent)
    : QDialog(parent), texts_(texts), displayTexts_(displayTexts), port_(std::move(port)),
      prompt_(new QLabel(this)), list_(new QTableWidget(0, 5, this)),
      repeat_(MakeButton(this, "repeatButton", texts[TextSeriesRepeat])),
      print_(MakeButton(this, "printButton", texts[TextPrintCommand])),
      export_(MakeButton(this, "exportButton", texts[TextExportCommand])),
      close_(MakeButton(this, "closeButton", texts[TextHistoryClose])) {
    setObjectName(QStringLiteral("seriesDialog"));
    setModal(true); // nothing else starts on the line while it asks
    setWindowTitle(ToQString(texts[TextSeriesTitle]));
    prompt_->setObjectName(QStringLiteral("seriesPrompt"));
    prompt_->setTextFormat(Qt::PlainText);
    QFont large = prompt_->font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    prompt_->setFont(large);
    list_->setObjectName(QStringLiteral("seriesList"));
    QStringList header;
    for (const std::string& title : SeriesHeader(texts))
        header.append(ToQString(title));
    list_->setHorizontalHeaderLabels(header);
    list_->verticalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setWordWrap(true);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, 40);
    list_->setColumnWidth(1, 70);
    list_->setColumnWidth(2, 170);
    list_->setColumnWidth(3, 80);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(repeat_);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(export_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(820, 420);

    repeat_->setEnabled(false);
    print_->setEnabled(false);
    export_->setEnabled(false);
    connect(repeat_, &QPushButton::clicked, this, &SeriesDialog::repeatChosen);
    connect(print_, &QPushButton::clicked, this, &SeriesDialog::printList);
    connect(export_, &QPushButton::clicked, this, &SeriesDialog::exportList);
    connect(close_, &QPushButton::clicked, this, &SeriesDialog::reject);
    // Selecting a row arms the button only while NextUnit() waits; a selection made during a
    // sending is taken up by the next NextUnit().
    connect(list_, &QTableWidget::itemSelectionChanged, this,
            [this] { repeat_->setEnabled(waiting_ && !list_->selectedItems().isEmpty()); });
}

// Holds the caller until the operator answers, while events still run. waiting_ points to a loop
// on this stack frame, so it must be cleared before returning; answer() and reject() reach the
// loop through it.
SeriesStep SeriesDialog::NextUnit(const std::vector<SeriesRow>& /*rows*/) {
    prompt_->setText(ToQString(texts_[TextSeriesPrompt]));
    repeat_->setEnabled(!list_->selectedItems().isEmpty());
    // Shown on the first call, and again if the window was closed between two units.
    if (!isVisible()) show();
    QEventLoop waiting;
    waiting_ = &waiting;
    // Cleared so that a loop ended without an answer can't return the previous unit's step.
    answer_.reset();
    // Ends with an answer, or when the program quits every loop.
    waiting.exec();
    waiting_ = nullptr;
    repeat_->setEnabled(false);
    if (!answer_) return {};
    prompt_->setText(ToQString(texts_[TextStatusSending]));
    return *answer_;
}

void SeriesDialog::RowDone(const SeriesRow& row) {
    showRow(ShownRow(row, texts_, displayTexts_));
}

// Adds a row or replaces the one of the same number. Numbers start at 1: with two rows listed,
// number 3 goes to index 2 as a new row, while number 2 overwrites index 1. setItem() owns the new
// item and deletes the old one.
void SeriesDialog::showRow(const SeriesEntry::Row& row) {
    const std::vector<std::string> cells = SeriesCells(row, TimeOfDay(row.time));
    if (row.number > list_->rowCount()) list_->setRowCount(row.number);
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        auto* item = new QTableWidgetItem(ToQString(cells[column]));
        item->setToolTip(item->text());
        list_->setItem(row.number - 1, column, item);
    }
    list_->resizeRowToContents(row.number - 1);
    list_->scrollToItem(list_->item(row.number - 1, 0));
    // Appends at most one row, so numbers must come without gaps for rows_ to stay in step with
    // the list: 4 after 2 would land at index 2.
    if (static_cast<int>(rows_.size()) < row.number)
        rows_.push_back(row);
    else
        rows_[row.number - 1] = row;
}

void SeriesDialog::showEnd(const SeriesOutcome& outcome) {
    // Set only by reject() while the series asks, so after a program quit no new modal window
    // opens.
    if (!ended_) return;
    QString ended = ToQString(SeriesEndedText(rows_.size(), texts_));
    if (!outcome.notKept.empty())
        ended += QLatin1Char('\n') + ToQString(NotKeptText(outcome.notKept, texts_));
    time_ = QDateTime::currentDateTime();
    showList(ended);
}

void SeriesDialog::showKept(const SeriesEntry& series) {
    for (const SeriesEntry::Row& row : series.rows)
        showRow(row);
    time_ = QDateTime::fromMSecsSinceEpoch(series.time);
    repeat_->hide();
    showList(ToQString(FillIn(texts_[TextSeriesPageTitle], {PageDate(time_, texts_)})));
}

void SeriesDialog::showList(const QString& prompt) {
    prompt_->setText(prompt);
    print_->setEnabled(!rows_.empty());
    export_->setEnabled(!rows_.empty());
    // With waiting_ null, Return reaches QDialog, which presses the default button: it closes the
    // window.
    close_->setDefault(true);
    KeyboardBackAfterModal keyboard;
    exec();
}

void SeriesDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return goes on to the next unit only while one is asked for; otherwise QDialog gets the key,
    // as it does Escape, which it turns into reject().
    if (waiting_ && enter && event->modifiers() == Qt::NoModifier) {
        answer({.kind = SeriesStep::Kind::Next, .port = port_});
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape or closing ends the series while it asks, and the window after it.
void SeriesDialog::reject() {
    if (waiting_) {
        // answer_ stays empty, which ends NextUnit(); the window stays open for showEnd() to list
        // the rows.
        ended_ = true;
        waiting_->quit();
    } else
        QDialog::reject();
}

void SeriesDialog::answer(SeriesStep step) {
    answer_ = std::move(step);
    waiting_->quit();
}

void SeriesDialog::repeatChosen() {
    const QList<QTableWidgetItem*> chosen = list_->selectedItems();
    if (!waiting_ || chosen.isEmpty()) return;
    // Selection is by whole rows, so any chosen item gives the row; index 2 is number 3.
    answer({.kind = SeriesStep::Kind::Repeat, .port = port_, .number = chosen.front()->row() + 1});
}

std::vector<std::vector<std::string>> SeriesDialog::table() const {
    return SeriesTable(rows_, TimeOfDay, texts_);
}

void SeriesDialog::printList() {
    const std::string title = FillIn(texts_[TextSeriesPageTitle], {PageDate(time_, texts_)});
    const std::vector<std::vector<std::string>> lines = table();
    // The painting function holds title and lines by reference, so it may be called only until
    // printList() returns.
    PreviewPage(*this, ToQString(title),
                [&](QPrinter& target) { PaintSeriesPage(title, lines, target); });
}

// Whole or not at all.
void SeriesDialog::exportList() {
    const QString path = QFileDialog::getSaveFileName(this, ToQString(texts_[TextExportCommand]),
                                                      QString(), ToQString(texts_[TextCsvFilter]));
    if (path.isEmpty()) return;
    OutputFile file(PathOf(path));
    // Save() runs only on an open file; a failure of either falls through to the one message. The
    // decimal sign decides the column separator.
    if (file.IsOpen() && file.Save(WriteCsv(table(), SheetFormFor(DecimalSign(texts_)).separator)))
        return;
    ShowMessage({.text = FillIn(texts_[TextCannotWriteFile],
                                {FromQStringLossy(path), FromQStringLossy(file.ErrorString())}),
                 .title = texts_[TextError]},
                this);
}

} // namespace qk7
