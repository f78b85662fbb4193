#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "i18n/TextTable.h"
#include "link/SendingChanges.h"
#include "link/UnitGeneration.h"
#include "messages/ModePage.h"
#include "model/Grid.h"
#include "model/ModeSheet.h"
#include "model/ModeTable.h"
#include "model/StandardValuesWriter.h"
#include "session/Series.h"
#include "session/UnitSession.h"

class QUndoStack;

namespace qk7 {

// What an undo step brings back: the settings the tool holds and what the grid shows of
// them.
struct DocumentState {
    UnitSettings unit;
    PlainGrid grid; // EditableContents
    bool operator==(const DocumentState&) const = default;
};

// The working copy of the modes that the window shows and the user edits: the settings
// the tool holds, the grid of modes with its switch boxes, the unit last seen, the undo
// steps, the file it came from and the files opened last. Every change goes through here,
// so each one is an undo step, marks the copy unsent and is shown.
class ModeDocument : public QObject {
    Q_OBJECT
public:
    // How many changes Ctrl+Z takes back: each keeps a whole table, and a window may stay
    // open over a thousand transfers.
    static constexpr int UndoSteps = 100;
    // A command's change of the settings and the grid.
    using Change = std::function<void(UnitSettings& unit, Grid& grid)>;

    // unit and recentFiles belong to the run and outlive the document.
    ModeDocument(UnitSettings& unit, std::vector<std::string>& recentFiles, QObject* parent);

    const UnitSettings& unit() const { return unit_; }
    // The grid as the document holds it, for showing.
    const PlainGrid& grid() const { return grid_; }
    // The grid as the user sees it, a cell still being typed taken in: what a command reads.
    const PlainGrid& gridAsSeen();
    // The unit last seen by a read-out or a sending; its limits decide what is sent.
    const UnitGeneration& generation() const { return *generation_; }
    void setGeneration(const UnitGeneration& generation) { generation_ = &generation; }
    // What the copy was last filled from or saved to: a port or a file name; empty for the
    // built-in set.
    const std::string& source() const { return source_; }
    const std::string& currentFile() const { return currentFile_; }
    const std::vector<std::string>& recentFiles() const { return recentFiles_; }
    // Where a file dialog opens: beside the file last opened or saved.
    QString fileFolder() const;
    // The file Save writes; empty when Save must ask for one: there is none yet, or it is
    // an entry of the history, which stays as it was kept.
    std::string fileToSave() const;
    // Where Save As starts: at the file, or at its name in the working directory for an
    // entry of the history.
    QString saveAsStart() const;
    // Whether Save As may write the file: never into the history, where the tool alone
    // writes.
    static bool maySaveTo(const std::string& path);

    // A read-out or a sending on the copy, as one undo step: the copy then holds what the
    // unit gave or was given and knows its generation, and is unchanged from the unit on
    // `port` once the transfer is done, unless the read-back after it found otherwise.
    using Transfer = std::function<SessionResult(Grid& grid, UnitSettings& unit)>;
    SessionResult transfer(const Transfer& run, const std::string& port);
    // A sending of only the chosen rows, on a copy of the grid: once it is done they show
    // what was sent, as one undo step, and the other rows keep what they show. The copy
    // then knows the unit's generation from the read-out before it.
    using ModesTransfer = std::function<SessionResult(Grid& grid, const UnitSettings& unit)>;
    SessionResult sendModes(const ModesTransfer& run, const std::vector<int>& rows);
    // A series of the copy on `port`: once a unit took it, as after a sending, the copy is
    // unchanged from it.
    void takeSeries(const SeriesOutcome& outcome, const std::string& port);

    // The state the copy starts from: no undo step, nothing unsent.
    void begin(const Change& change);
    // Begins with the standard values in the settings only: they give the headers and the
    // legend their labels, and the rows stay empty.
    void start();
    // A command's change, as one undo step; a cell still being typed is taken in first.
    void change(const Change& change);
    // The user's own edit of an editable cell or a switch box, as one undo step.
    void editCell(int column, int row, const std::string& text);
    void editSwitch(int box, bool ticked);
    // The user's edit of several cells or boxes at once, as one undo step.
    void editCells(const std::vector<GridPlace>& cells, const std::string& text);
    void editSwitches(const std::vector<int>& boxes, bool ticked);
    // The display texts as the edit leaves them, the headers showing them, as one undo
    // step; whether the edit took.
    bool editDisplayTexts(const std::function<bool(DisplayTexts& texts)>& edit);
    void undo();
    void redo();

    // Whether the copy holds edits that neither the unit nor a file has; a cell still
    // being typed counts.
    bool hasUnsentEdits();
    // The copy is what the source holds now.
    void markUnchanged(const std::string& source);
    // The unit holds something else than the copy, which was taken for sent.
    void markUnsent();

    // Loads the standard values, from their file or the built-in set, and shows them;
    // returns whether they came from the file.
    bool loadStandardValues();
    // What reading a file into the copy came to.
    struct FileLoad {
        std::optional<QString> failure; // why the file cannot be read; the copy is unchanged
        bool entryFileChanged = false;  // a history entry's file, changed after it was kept
        std::vector<int> unreadLines{}; // a spreadsheet's lines that give no row
    };
    // Loads a standard-values file, or a history entry exactly as it was kept. A file that
    // cannot be read is said so, never the built-in set in its place.
    FileLoad loadFile(const std::string& path);
    // What saving gives the file from these settings, and the cells a sending would not
    // send as they stand.
    struct FileContents {
        StandardValuesText text;
        std::vector<CellChange> changes;
    };
    FileContents fileContents(const UnitSettings& asSent) const;
    // Writes the file whole or not at all; the system's reason when it cannot.
    std::optional<QString> save(const std::string& path, const std::string& bytes);
    // Writes a file that is no copy of the document (a page, a spreadsheet) whole or not
    // at all; the system's reason when it cannot.
    static std::optional<QString> writeFile(const std::string& path, const std::string& bytes);

    // The grid cell that a sending to the unit last seen cannot read; nullopt when there
    // is none.
    std::optional<CellProblem> unreadableCell();
    // What a sending to the unit last seen would give it from the grid, whose every cell
    // it can read.
    UnitSettings settingsAsSent();
    // The page of these settings, headed by the copy's source or, for the built-in set,
    // by the port.
    ModePage page(const UnitSettings& asSent, const std::string& port, const std::string& date,
                  const TextTable& texts) const;
    // The grid as a spreadsheet in the language's decimal form.
    std::string modesCsv(const TextTable& texts);
    // Puts the rows a spreadsheet file names into the grid as if typed: one undo step.
    FileLoad importRows(const std::string& path);
    // Puts tab-separated text into the grid from the row and sheet column on, as if
    // typed: one undo step.
    PasteReport paste(const std::string& text, int row, std::size_t column);

signals:
    // Before a command uses the copy: an open cell editor is committed now.
    void editWanted();
    // A cell or a box that the user did not change himself now shows another value.
    void cellChanged(int column, int row);
    void switchChanged(int box);
    // The copy holds other values than before.
    void changed();
    void unsentChanged(bool unsent);
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void recentFilesChanged();

private:
    class ShownGrid;
    DocumentState state() const;
    void restore(const DocumentState& state);
    void record();
    void rememberFile(const std::string& path);
    void takeReadBack(const SessionResult& result);

    UnitSettings& unit_;
    std::vector<std::string>& recentFiles_;
    PlainGrid grid_;
    const UnitGeneration* generation_ = &BlockGeneration();
    QUndoStack* edits_;
    DocumentState recorded_{};
    bool changing_ = false; // while a change or an undo step is under way
    std::string source_;
    std::string currentFile_; // the file last opened or saved
};

} // namespace qk7
