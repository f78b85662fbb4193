// The main window's commands that compare the grid with a file and send only the modes of
// the selected rows.
#include <algorithm>
#include <iterator>

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>

#include "link/FileComparison.h"
#include "messages/SidesWords.h"
#include "platform/History.h"
#include "platform/QtText.h"
#include "platform/SendingFile.h"
#include "ui/GridWidget.h"
#include "ui/MainWindow.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

// Before a sending of the selected modes: what the unit holds, and what it holds after.
constexpr ChangesLook ChosenLook{TextSendChosenCommand, TextChosenIntro, TextCompareUnit,
                                 TextChosenAfter,       TextChosenSend,  "sendChosen"};

// The lines of one protocol's comparison of the grid (first) with the file (second).
std::vector<ChangeRow> ComparisonRows(const SidesComparison& comparison, const SendingSide& table,
                                      const SendingSide& file, const std::string& fileName,
                                      const TextTable& texts) {
    std::vector<ChangeRow> rows;
    if (comparison.Same()) return rows;
    for (const auto& [side, outcome, name] :
         {std::tuple{&table, &comparison.first, texts[TextCompareTable]},
          std::tuple{&file, &comparison.second, fileName}})
        if (const std::string words =
                NotSentWords(*outcome, *side, texts, side->settings.displayTexts);
            !words.empty())
            rows.push_back({"", "", FillIn(words, {name}), ""});
    std::vector<ValueDifference> shown;
    for (const SidesDifference& difference : comparison.differences)
        shown.push_back(
            {difference.field,
             SideValueWords(difference.field, difference.first, ShownFieldValue, texts),
             SideValueWords(difference.field, difference.second, ShownFieldValue, texts)});
    std::ranges::copy(ChangeRows(shown, texts, table.settings.displayTexts),
                      std::back_inserter(rows));
    for (const ByteDifference& bytes : comparison.bytes)
        rows.push_back(
            {"", ImageFieldName(bytes.field, texts), HexBytes(bytes.sent), HexBytes(bytes.held)});
    return rows;
}

} // namespace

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
    std::vector<std::pair<const UnitGeneration*, std::vector<ChangeRow>>> found;
    for (const UnitGeneration* generation : GenerationsToCompare(table, *file))
        found.emplace_back(generation, ComparisonRows(CompareSendings(*generation, table, *file),
                                                      table, *file, fileName, data_.texts));
    const bool alike = std::ranges::all_of(
        found, [&](const auto& each) { return each.second == found.front().second; });
    std::vector<ChangeRow> rows;
    for (const auto& [generation, each] : found) {
        if (each.empty() || (alike && !rows.empty())) continue;
        if (!alike)
            rows.push_back(
                {"", FillIn(data_.texts[TextUnitOfGeneration], {std::string(generation->name)}), "",
                 ""});
        std::ranges::copy(each, std::back_inserter(rows));
    }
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
    PlainGrid grid = document_->gridAsSeen();
    const UnitSettings settings = document_->unit();
    const auto confirmSending = [this](const ModesSending& sending) {
        // The unit's values first, then what it will hold.
        std::vector<ValueDifference> values;
        for (const ValueDifference& value : sending.values)
            values.push_back({value.field, value.kept, value.wanted});
        std::vector<ChangeRow> list =
            ChangeRows(values, data_.texts, document_->unit().displayTexts);
        for (const ByteDifference& bytes : sending.bytes)
            list.push_back({"", ImageFieldName(bytes.field, data_.texts), HexBytes(bytes.held),
                            HexBytes(bytes.sent)});
        return ChangesDialog(ChosenLook, list, data_.texts, this).goOn();
    };
    const SessionResult result = overTheLine([&](UnitSession& session) {
        return session.SendModes({.rows = rows, .confirmSending = confirmSending}, grid, settings);
    });
    if (result.transfer && result.transfer->Done())
        document_->change([&](UnitSettings&, Grid& shown) { CopyModeRows(grid, rows, shown); });
    if (result.backup && result.backup->outcome.generation) {
        document_->setGeneration(*result.backup->outcome.generation);
        applyTexts(); // the legend gives the unit's ranges
    }
    std::optional<TransferMessage> message;
    if (result.BackupFailed())
        message = backupFailed(*result.backup);
    else if (result.alreadyHeld)
        message = TransferMessage{.text = data_.texts[TextChosenAlreadyHeld],
                                  .title = data_.texts[TextNotice]};
    else if (result.readBack)
        message = tellVerifying(result);
    else
        message = messageFor(result.Last());
    quitIfAsked();
    if (message) ShowMessage(*message, this);
}

} // namespace qk7
