// The main window's commands that compare the grid with a file and send only the modes of
// the selected rows.
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "link/FileComparison.h"
#include "platform/QtText.h"
#include "platform/SendingFile.h"
#include "ui/GridWidget.h"
#include "ui/MainWindow.h"
#include "ui/UiSeams.h"
#include "ui/WindowTransfers.h"

namespace qk7 {

void MainWindow::buildChosenCommands() {
    addCommand(fileMenu_, TextCompareFileCommand, "compareFileCommand", {Qt::SHIFT | Qt::Key_F9},
               &MainWindow::compareWithFile);
    addCommand(fileMenu_, TextSendChosenCommand, "sendChosenCommand", {Qt::SHIFT | Qt::Key_F5},
               &MainWindow::sendChosenModes);
}

// What a sending of the grid and one of the file would give the unit, protocol by
// protocol where they differ by protocol; the grid stays as it is.
void MainWindow::compareWithFile() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, ToQString(data_.texts[TextCompareFileCommand]), document_->fileFolder(),
        ToQString(data_.texts[TextFileFilter]));
    if (chosen.isEmpty()) return;
    const std::string path = PathOf(chosen);
    const std::optional<SendingSide> file = SendingOfFile(path);
    if (!file) {
        showFileError(TextCannotOpenFile, path, ReadFailure(path));
        return;
    }
    const SendingSide table{EditableContents(document_->gridAsSeen()), document_->unit()};
    const std::string fileName = FromQStringLossy(QFileInfo(chosen).fileName());
    const std::vector<ChangeRow> rows =
        FileComparisonRows(CompareSendings(table, *file), table, *file, fileName, data_.texts);
    if (rows.empty()) {
        ShowMessage({.text = data_.texts[TextCompareFileSame], .title = data_.texts[TextNotice]},
                    this);
        return;
    }
    TextTable texts = data_.texts;
    texts[TextCompareFileColumn] += " (" + fileName + ")";
    ChangesDialog(FileComparingLook, rows, texts, this).goOn();
}

void MainWindow::sendChosenModes() {
    const std::vector<int> rows = grid_->selectedRows();
    if (rows.empty()) {
        ShowMessage({.text = data_.texts[TextNoRowsChosen], .title = data_.texts[TextNotice]},
                    this);
        return;
    }
    transfers_->sendModes(rows);
}

} // namespace qk7
