// The main window's commands that compare the grid with a file and send only the modes of
// the selected rows.
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>

#include "link/FileComparison.h"
#include "platform/QtText.h"
#include "platform/SendingFile.h"
#include "ui/GridWidget.h"
#include "ui/MainWindow.h"
#include "ui/UiSeams.h"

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

// The unit is read first; the selected modes replace its own, the rest goes back as it
// holds it, and it is read back. The selected rows then show what was sent; the other
// rows keep what they show.
void MainWindow::sendChosenModes() {
    const std::vector<int> rows = grid_->selectedRows();
    if (rows.empty()) {
        ShowMessage({.text = data_.texts[TextNoRowsChosen], .title = data_.texts[TextNotice]},
                    this);
        return;
    }
    const QScopedValueRollback<bool> running(transferRunning_, true);
    // The unit's values first, then what it will hold.
    const auto confirmSending = [this](const ModesSending& sending) {
        return ChangesDialog(
                   ChosenLook,
                   ChosenSendingRows(sending, data_.texts, document_->unit().displayTexts),
                   data_.texts, this)
            .goOn();
    };
    const SessionResult result = document_->sendModes(
        [&](Grid& grid, const UnitSettings& settings) {
            return overTheLine([&](UnitSession& session) {
                return session.SendModes({.rows = rows, .confirmSending = confirmSending}, grid,
                                         settings);
            });
        },
        rows);
    if (result.backup && result.backup->outcome.generation)
        applyTexts(); // the legend gives the unit's ranges
    const std::optional<TransferMessage> message = tellTransfers(result);
    quitIfAsked();
    if (message) ShowMessage(*message, this);
}

} // namespace qk7
