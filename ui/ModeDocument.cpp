/*
 * Keeps a working copy of settings and grid in step with an undo stack. A command runs inside
 * change, writes through ShownGrid so that views hear of new values, and ends in record, which
 * compares the present state with recorded_ and pushes the difference as one step. Undo and redo
 * come back through restore, which replaces the state without recording. The stack's clean mark
 * tells whether the copy is unsent, so loading, saving and sending set it only after their change
 * has been recorded.
 */
#include "ui/ModeDocument.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QUndoStack>

#include "link/ChosenModes.h"
#include "link/Comparison.h"
#include "link/Transfers.h"
#include "model/ModeSheet.h"
#include "model/StandardValues.h"
#include "platform/History.h"
#include "platform/OutputFile.h"
#include "text/TextFile.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

constexpr std::size_t RecentFileCount = 8;

// One change of the document, undone and redone as a whole. It is made once the change
// is done, so its first redo does nothing.
class StateChange : public QUndoCommand {
public:
    using Apply = std::function<void(const DocumentState&)>;
    StateChange(DocumentState before, DocumentState after, Apply apply)
        : before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {}

    void undo() override { apply_(before_); }
    void redo() override {
        if (!done_) apply_(after_);
        done_ = false;
    }

private:
    DocumentState before_;
    DocumentState after_;
    Apply apply_;
    // QUndoStack::push calls redo at once. Starting at true skips that call, as the grid already
    // holds the after state; a redo that follows an undo finds false and applies it.
    bool done_ = true;
};

} // namespace

// The grid as a command writes it: each cell that gets another value is shown.
class ModeDocument::ShownGrid final : public Grid {
public:
    explicit ShownGrid(ModeDocument& document) : document_(document) {}

    std::string Cell(int column, int row) const override {
        return document_.grid_.Cell(column, row);
    }
    void SetCell(int column, int row, const std::string& text) override {
        if (document_.grid_.Cell(column, row) == text) return;
        // Stored before the signal goes out: a slot that answers through editCell with the same
        // text then finds nothing to change.
        document_.grid_.SetCell(column, row, text);
        emit document_.cellChanged(column, row);
    }
    bool Switch(int box) const override { return document_.grid_.Switch(box); }
    void SetSwitch(int box, bool ticked) override {
        if (document_.grid_.Switch(box) == ticked) return;
        document_.grid_.SetSwitch(box, ticked);
        emit document_.switchChanged(box);
    }

private:
    ModeDocument& document_;
};

ModeDocument::ModeDocument(UnitSettings& unit, std::vector<std::string>& recentFiles,
                           QObject* parent)
    : QObject(parent), unit_(unit), recentFiles_(recentFiles), edits_(new QUndoStack(this)),
      recorded_(state()) {
    // QUndoStack takes a limit only while it is empty, so this comes before the first push.
    edits_->setUndoLimit(UndoSteps);
    connect(edits_, &QUndoStack::canUndoChanged, this, &ModeDocument::undoAvailable);
    connect(edits_, &QUndoStack::canRedoChanged, this, &ModeDocument::redoAvailable);
    connect(edits_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit unsentChanged(!clean); });
}

QString ModeDocument::fileFolder() const {
    const std::string& last =
        currentFile_.empty() && !recentFiles_.empty() ? recentFiles_.front() : currentFile_;
    if (last.empty()) return QDir::currentPath();
    return QFileInfo(ShownPath(last)).absolutePath();
}

std::string ModeDocument::fileToSave() const {
    return IsInHistory(currentFile_) ? std::string() : currentFile_;
}

QString ModeDocument::saveAsStart() const {
    if (currentFile_.empty()) return fileFolder();
    const QString file = ShownPath(currentFile_);
    if (!IsInHistory(currentFile_)) return file;
    return QDir::current().filePath(QFileInfo(file).fileName());
}

bool ModeDocument::maySaveTo(const std::string& path) {
    return !IsInHistory(path);
}

const PlainGrid& ModeDocument::gridAsSeen() {
    // With a direct connection the slots run before emit returns, so the reference handed back
    // already shows what an open editor committed.
    emit editWanted();
    return grid_;
}

SessionResult ModeDocument::transfer(const Transfer& run, const std::string& port) {
    SessionResult result;
    change([&](UnitSettings& unit, Grid& grid) {
        result = run(grid, unit);
        if (!result.transfer) return;
        const TransferOutcome& outcome = result.transfer->outcome;
        if (outcome.read) AdoptReadOut(*outcome.read, unit, grid);
        // The generation is no part of DocumentState: undoing the transfer brings back the old
        // values but leaves this as it is.
        if (outcome.generation) setGeneration(*outcome.generation);
    });
    // Has to follow change, whose push would otherwise move the stack off its clean mark.
    // takeReadBack comes last because it may withdraw that mark.
    if (result.transfer && result.transfer->Done()) markUnchanged(port);
    takeReadBack(result);
    return result;
}

void ModeDocument::takeSeries(const SeriesOutcome& outcome, const std::string& port) {
    // One unit that took the copy is enough: rows that failed before or after it do not count.
    if (std::ranges::any_of(outcome.rows,
                            [](const SeriesRow& row) { return row.result == SeriesResult::Done; }))
        markUnchanged(port);
}

SessionResult ModeDocument::sendModes(const ModesTransfer& run, const std::vector<int>& rows) {
    // A copy, so whatever the run writes into other rows, or before it fails, never reaches the
    // shown grid.
    PlainGrid sent = gridAsSeen();
    const SessionResult result = run(sent, unit_);
    // Only the chosen rows come back, and the clean mark is not set here: edits in the other rows
    // still count as unsent.
    if (result.transfer && result.transfer->Done())
        change([&](UnitSettings&, Grid& grid) { CopyModeRows(sent, rows, grid); });
    if (result.backup && result.backup->outcome.generation)
        setGeneration(*result.backup->outcome.generation);
    takeReadBack(result);
    return result;
}

// A unit that holds other values than were sent leaves the copy unsent.
void ModeDocument::takeReadBack(const SessionResult& result) {
    if (result.readBack && result.compared && !result.Same()) markUnsent();
}

void ModeDocument::begin(const Change& change) {
    {
        const QScopedValueRollback<bool> busy(changing_, true);
        ShownGrid grid(*this);
        change(unit_, grid);
    }
    // Taking the state over without a push is what makes this no undo step. The stack itself is
    // not cleared, so call it before the first change.
    recorded_ = state();
}

void ModeDocument::start() {
    begin([](UnitSettings& unit, Grid& grid) {
        LoadStandardValues(unit.modes, unit.displayTexts);
        SetUpGrid(unit.displayTexts, grid);
    });
}

void ModeDocument::change(const Change& change) {
    // Sent before changing_ is set, so a cell committed now is recorded as a step of its own.
    // Later, it would merge into the command's step.
    emit editWanted();
    {
        const QScopedValueRollback<bool> busy(changing_, true);
        ShownGrid grid(*this);
        change(unit_, grid);
    }
    record();
}

void ModeDocument::editCell(int column, int row, const std::string& text) {
    if (grid_.Cell(column, row) == text) return;
    grid_.SetCell(column, row, text);
    // During a change the text is only stored; the record at the end of that change takes it in.
    // No cellChanged is sent on this path.
    if (!changing_) record();
}

void ModeDocument::editSwitch(int box, bool ticked) {
    if (grid_.Switch(box) == ticked) return;
    grid_.SetSwitch(box, ticked);
    if (!changing_) record();
}

void ModeDocument::editCells(const std::vector<GridPlace>& cells, const std::string& text) {
    change([&](UnitSettings&, Grid& grid) {
        for (const GridPlace& cell : cells)
            grid.SetCell(cell.column, cell.row, text);
    });
}

void ModeDocument::editSwitches(const std::vector<int>& boxes, bool ticked) {
    change([&](UnitSettings&, Grid& grid) {
        for (const int box : boxes)
            grid.SetSwitch(box, ticked);
    });
}

bool ModeDocument::editDisplayTexts(const std::function<bool(DisplayTexts& texts)>& edit) {
    bool taken = false;
    change([&](UnitSettings& unit, Grid& grid) {
        taken = edit(unit.displayTexts);
        // Headers are drawn from the display texts, so they are renewed only when the edit took.
        if (taken) ShowHeaders(unit.displayTexts, grid);
    });
    return taken;
}

void ModeDocument::undo() {
    // A cell still being typed first becomes the newest step, and that is the step taken back.
    emit editWanted();
    edits_->undo();
}

void ModeDocument::redo() {
    // If this commits a changed cell, the push drops the steps that could be redone, and the redo
    // below does nothing.
    emit editWanted();
    edits_->redo();
}

bool ModeDocument::hasUnsentEdits() {
    emit editWanted();
    // The mark belongs to a position on the stack: send, edit one cell, undo, and the copy counts
    // as sent again.
    return !edits_->isClean();
}

void ModeDocument::markUnchanged(const std::string& source) {
    edits_->setClean();
    source_ = source;
}

void ModeDocument::markUnsent() {
    // Removes the mark altogether, so no undo or redo reaches a clean state until markUnchanged is
    // called again.
    edits_->resetClean();
}

bool ModeDocument::loadStandardValues() {
    bool fromFile = false;
    change([&](UnitSettings& unit, Grid& grid) {
        fromFile = LoadStandardValues(unit.modes, unit.displayTexts);
        ShowStandardValues(unit.modes, unit.displayTexts, grid);
    });
    markUnchanged(fromFile ? StandardValuesFileName : "");
    return fromFile;
}

ModeDocument::FileLoad ModeDocument::loadFile(const std::string& path) {
    const std::optional<HistoryEntry> entry = ReadHistoryEntry(path);
    std::ifstream file;
    // Returning before change leaves the copy, its source and the recent files untouched.
    if (!entry && !OpenTextFile(path, file)) return {.failure = ReadFailure(path)};
    const FileLoad load{.entryFileChanged = !entry && EntryFileChanged(path)};
    change([&](UnitSettings& unit, Grid& grid) {
        if (entry) {
            AdoptReadOut(entry->settings, unit, grid);
        } else {
            ReadStandardValues(file, unit.modes, unit.displayTexts);
            ShowStandardValues(unit.modes, unit.displayTexts, grid);
        }
    });
    markUnchanged(FileNameOf(path));
    rememberFile(path);
    return load;
}

ModeDocument::FileContents ModeDocument::fileContents(const UnitSettings& asSent) const {
    // The text comes from asSent but the changes from grid_ as it stands; an open editor is not
    // committed here, whereas settingsAsSent does so.
    return {WriteStandardValues(asSent.modes, asSent.displayTexts),
            SendingChanges(*generation_, grid_)};
}

std::optional<QString> ModeDocument::save(const std::string& path, const std::string& bytes) {
    // After a failed write the copy stays unsent and fileToSave keeps its former answer.
    if (std::optional<QString> failure = writeFile(path, bytes)) return failure;
    markUnchanged(FileNameOf(path));
    rememberFile(path);
    return std::nullopt;
}

std::optional<QString> ModeDocument::writeFile(const std::string& path, const std::string& bytes) {
    OutputFile file(path);
    if (!file.IsOpen() || !file.Save(bytes)) return file.ErrorString();
    return std::nullopt;
}

std::optional<CellProblem> ModeDocument::unreadableCell() {
    return FirstUnreadableCell(*generation_, gridAsSeen());
}

UnitSettings ModeDocument::settingsAsSent() {
    // Call unreadableCell first: the result counts only when it found no cell.
    return SettingsAfterSending(*generation_, unit_, gridAsSeen(), unit_);
}

ModePage ModeDocument::page(const UnitSettings& asSent, const std::string& port,
                            const std::string& date, const TextTable& texts) const {
    return MakeModePage(source_.empty() ? port : source_, date, asSent.modes, asSent.displayTexts,
                        texts);
}

std::string ModeDocument::modesCsv(const TextTable& texts) {
    return WriteModesCsv(gridAsSeen(), SheetHeader(texts), SheetFormFor(DecimalSign(texts)));
}

ModeDocument::FileLoad ModeDocument::importRows(const std::string& path) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) return {.failure = ReadFailure(path)};
    const CsvContents contents =
        ReadModesCsv(std::string(std::istreambuf_iterator<char>(file), {}));
    change([&](UnitSettings&, Grid& grid) { PutCsvRows(contents, grid); });
    // Only the source changes. Without markUnchanged the imported rows count as unsent, and
    // without rememberFile Save keeps its former target.
    source_ = FileNameOf(path);
    return {.unreadLines = contents.unreadLines};
}

PasteReport ModeDocument::paste(const std::string& text, int row, std::size_t column) {
    PasteReport report;
    change([&](UnitSettings&, Grid& grid) { report = PasteCells(text, row, column, grid); });
    return report;
}

DocumentState ModeDocument::state() const {
    return {unit_, EditableContents(grid_)};
}

void ModeDocument::restore(const DocumentState& state) {
    {
        // Keeps edits that slots send back from being recorded, which would push onto the stack in
        // the middle of its own undo.
        const QScopedValueRollback<bool> busy(changing_, true);
        unit_ = state.unit;
        ShownGrid grid(*this);
        FillEditable(state.grid, grid);
        // The state holds only editable contents, so the headers are rebuilt from the texts of the
        // unit just put back.
        ShowHeaders(unit_.displayTexts, grid);
    }
    // The next record must compare with the restored state, or it would take the undo itself for a
    // new change.
    recorded_ = state;
    emit changed();
}

void ModeDocument::record() {
    DocumentState after = state();
    // Compares whole states: a command that sets a cell from 5 to 6 and back to 5 leaves no step.
    if (after == recorded_) return;
    edits_->push(
        new StateChange(recorded_, after, [this](const DocumentState& state) { restore(state); }));
    recorded_ = std::move(after);
    emit changed();
}

void ModeDocument::rememberFile(const std::string& path) {
    currentFile_ = path;
    // Erasing first keeps a path from standing twice: with a, b, c listed, opening c gives c, a,
    // b. A ninth path pushes out the last one.
    std::erase(recentFiles_, path);
    recentFiles_.insert(recentFiles_.begin(), path);
    if (recentFiles_.size() > RecentFileCount) recentFiles_.resize(RecentFileCount);
    emit recentFilesChanged();
}

} // namespace qk7
