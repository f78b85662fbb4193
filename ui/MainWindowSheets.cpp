// The main window's commands that put the modes on paper and into spreadsheets.
#include <algorithm>
#include <iterator>

#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>

#include "messages/PasteWords.h"
#include "model/ModeSheet.h"
#include "paper/ModePagePainter.h"
#include "platform/QtText.h"
#include "ui/GridWidget.h"
#include "ui/MainWindow.h"
#include "ui/UiSeams.h"

namespace qk7 {

void MainWindow::buildSheetCommands() {
    fileMenu_->addSeparator();
    addCommand(fileMenu_, TextPrintCommand, "printCommand", {QKeySequence::Print},
               &MainWindow::printModes);
    addCommand(fileMenu_, TextPdfCommand, "pdfCommand", {}, &MainWindow::saveModesPdf);
    addCommand(fileMenu_, TextExportCommand, "exportCommand", {}, &MainWindow::exportCsv);
    addCommand(fileMenu_, TextImportCommand, "importCommand", {}, &MainWindow::importCsv);
    fileMenu_->addSeparator();
    // An open cell editor takes these keys for its own text first.
    addCommand(fileMenu_, TextCopyRowsCommand, "copyRowsCommand", {QKeySequence::Copy},
               &MainWindow::copyRows);
    addCommand(fileMenu_, TextPasteCommand, "pasteCommand", {QKeySequence::Paste},
               &MainWindow::pasteCells);
}

std::optional<ModePage> MainWindow::modePage() {
    const std::optional<UnitSettings> settings = settingsAsSent();
    if (!settings) return std::nullopt;
    return document_->page(*settings, FromQStringLossy(ShownPath(data_.ComName)),
                           PageDate(QDateTime::currentDateTime(), data_.texts), data_.texts);
}

void MainWindow::printModes() {
    const std::optional<ModePage> page = modePage();
    if (!page) return;
    PreviewPage(*this, ToQString(page->title),
                [&page](QPrinter& target) { PaintModePage(*page, target); });
}

void MainWindow::saveModesPdf() {
    const std::optional<ModePage> page = modePage();
    if (page)
        writeFileAs(TextPdfCommand, TextPdfFilter, TextStatusSaved,
                    ModePagePdf(*page).toStdString());
}

void MainWindow::exportCsv() {
    writeFileAs(TextExportCommand, TextCsvFilter, TextStatusExported,
                document_->modesCsv(data_.texts));
}

// Whole or not at all; the status line names the file written.
void MainWindow::writeFileAs(TextSlot title, TextSlot filter, TextSlot status,
                             const std::string& bytes) {
    const QString path =
        QFileDialog::getSaveFileName(this, ToQString(data_.texts[title]), document_->fileFolder(),
                                     ToQString(data_.texts[filter]));
    if (path.isEmpty()) return;
    if (const std::optional<QString> failure = ModeDocument::writeFile(PathOf(path), bytes)) {
        showFileError(TextCannotWriteFile, PathOf(path), *failure);
        return;
    }
    showStatus(ToQString(data_.texts[status]).arg(path));
}

// The rows the file names go into the grid as if typed, one undo step; the marks and the
// look before a sending then tell what the unit would get otherwise.
void MainWindow::importCsv() {
    const QString shown = QFileDialog::getOpenFileName(
        this, ToQString(data_.texts[TextImportCommand]), document_->fileFolder(),
        ToQString(data_.texts[TextCsvFilter]));
    if (shown.isEmpty()) return;
    const std::string path = PathOf(shown);
    const ModeDocument::FileLoad load = document_->importRows(path);
    if (load.failure) {
        showFileError(TextCannotOpenFile, path, *load.failure);
        return;
    }
    showStatus(ToQString(data_.texts[TextStatusImported]).arg(shown));
    if (load.unreadLines.empty()) return;
    ShowMessage({.text = FillIn(data_.texts[TextLinesNotImported],
                                {FromQStringLossy(shown), UnreadLineList(load.unreadLines)}),
                 .title = data_.texts[TextNotice]},
                this);
}

// The rows of the selected cells, or the current cell's row.
void MainWindow::copyRows() {
    std::vector<int> rows = grid_->selectedRows();
    if (rows.empty() && grid_->currentRow() > 0) rows.push_back(grid_->currentRow());
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(
        ToQString(CopyRows(document_->grid(), rows, DecimalSign(data_.texts))));
}

void MainWindow::pasteCells() {
    const int row = std::max(grid_->currentRow(), 1);
    const std::size_t column = SheetColumnAt(grid_->currentColumn());
    tellPasteReport(
        document_->paste(TypeableText(QGuiApplication::clipboard()->text()), row, column));
}

// Switches it could not read are marked, and all it left out is told.
void MainWindow::tellPasteReport(const PasteReport& report) {
    std::ranges::copy(PasteMarks(report, data_.texts), std::back_inserter(pasteMarks_));
    markCells();
    const std::string told = PasteReportWords(report, data_.texts);
    if (!told.empty()) ShowMessage({.text = told, .title = data_.texts[TextNotice]}, this);
}

} // namespace qk7
