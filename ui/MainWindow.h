#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "i18n/TextTable.h"
#include "link/Comparison.h"
#include "link/Images.h"
#include "messages/CellMarks.h"
#include "messages/ModePage.h"
#include "messages/TransferMessages.h"
#include "model/ModeSheet.h"
#include "model/ModeTable.h"
#include "platform/DiskRecords.h"
#include "platform/History.h"
#include "platform/SerialPort.h"
#include "session/UnitSession.h"
#include "ui/Captions.h"
#include "ui/ChangesDialog.h"
#include "ui/ModeDocument.h"
#include "ui/PortChoice.h"
#include "ui/QtTexts.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTableWidgetItem;

namespace qk7 {

class ConnectionLamp;
class DisplayTextsDialog;
class GridWidget;
class InfoDialog;
class SwitchColumns;
class WidgetGrid;

// The data that lives for the whole run; main owns it and lends it to the main window.
struct AppData {
    UnitSettings unit{}; // the unit's settings as the tool holds them
    TextTable texts{};
    std::string CurrentLanguageFile{};
    // The port the user chose, by its place in the list, its name and its adapter.
    std::int32_t ComNr = 0;
    std::string ComName{};
    std::string comSerialNumber{};
    std::string comUsbId{};
    std::vector<std::string> LanguageFiles{};
    std::vector<std::string> recentFiles{}; // standard-values files, newest first
    bool verifyAfterSending = false;
    bool backupBeforeSending = false;
};

// The main window: the grid that shows the mode document, its switch columns, the port
// choice, the connection lamp, the legend, and the menu bar whose items run the commands
// on the document and the unit. It owns the display-texts and Info dialogs.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // listPorts: the ports, listed first while the window is built and then as the
    // system's change; programDir: where the language files lie.
    MainWindow(AppData& data, SerialPort& port, PortChoice::PortSource listPorts,
               const QString& programDir);
    ~MainWindow() override;

    // Ends the program as its event loop quits, but never in the middle of a transfer:
    // after it.
    void quitWhenIdle();
    // Tells of each port whose last sending was cut off.
    void tellCutOffSendings(const std::vector<std::string>& ports);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Asks before unsent edits are thrown away.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildFileMenu();
    void buildStatusLine();
    void buildIntroduction();
    void buildLampBox();
    void buildReadyStateNote();
    void buildLegend();
    void bindTitleHeadersAndHints();
    QAction* addCommand(QWidget* menu, TextSlot slot, const char* name,
                        const QList<QKeySequence>& keys, void (MainWindow::*command)());

    void setUpOnFirstShow();
    void buildLanguageMenu();
    void applyTexts();
    void applyAccessibleNames();
    void applyDialogTexts();
    void runTransfer(Transfer transfer);
    // Runs a session on the chosen port, the lamp busy and the status line telling
    // meanwhile.
    SessionResult overTheLine(const std::function<SessionResult(UnitSession&)>& run);
    // The lamp idle, and in the status line how the session's last transfer ended and
    // whether the history kept it.
    void showSessionEnd(const SessionResult& result);
    // A session on the chosen port that tells in the status line and the lamp what runs.
    UnitSession sessionWith(Pause& pause, ProgressBar& bar);
    // Tells what a comparison found: a message when it failed or found nothing, else the
    // list of differences, marked in the grid too where the grid was compared (entry
    // nullptr), else headed by the entry's name.
    std::optional<TransferMessage> tellComparison(const SessionResult& result,
                                                  const ChangesLook& look, TextSlot sameText,
                                                  const HistoryEntry* entry);
    // Tells what the read-back after a sending found.
    std::optional<TransferMessage> tellVerifying(const SessionResult& result);
    // What a read-out or a sending came to: a message, or the read-back's list told.
    std::optional<TransferMessage> tellTransfers(const SessionResult& result);
    void quitIfAsked();
    std::optional<TransferMessage> messageFor(Transfer transfer,
                                              const TransferOutcome& outcome) const;
    std::optional<TransferMessage> messageFor(const LineTransfer& transfer) const;
    // Runs a command to its end: an error is shown as the application's error report and
    // the tool goes on, so no exception ever reaches Qt's event code.
    void runGuarded(const std::function<void()>& command);
    WidgetGrid gridSeam();
    // The document shown in the grid, and the user's edits of the grid taken into it.
    void showDocument();
    void takeEdit(const QTableWidgetItem& item);
    // Marks the cells that a sending to the unit last seen would not send as they stand.
    void markCells();

    void exitProgram();
    void usePort(const std::string& name);
    void chooseLanguage(int index);
    void readFromUnit();
    void sendToUnit();
    void editDisplayTexts();
    void showStandardValues();
    void showInfo();
    void openFile();
    void openRecentFile(const std::string& path);
    void saveFile();
    void saveFileAs();
    void undo();
    void redo();
    void compareWithUnit();
    // The settings in force to one unit after another (MainWindowSeries.cpp).
    void sendSeries();
    void showHistory();
    // Asks the ports the user ticks who is on them (MainWindowSearch.cpp).
    void findUnit();
    void compareEntry(const HistoryEntry& entry);
    bool askToCompareOnChosenPort(const HistoryEntry& entry);

    // The grid compared with a file, and only the selected modes sent (MainWindowChosen.cpp).
    void buildChosenCommands();
    void compareWithFile();
    void sendChosenModes();

    // The modes on paper and in spreadsheets (MainWindowSheets.cpp).
    void buildSheetCommands();
    // The page of what a sending would give the unit; nullopt when a cell is no number.
    std::optional<ModePage> modePage();
    void printModes();
    void saveModesPdf();
    void exportCsv();
    void writeFileAs(TextSlot title, TextSlot filter, TextSlot status, const std::string& bytes);
    void importCsv();
    void copyRows();
    void pasteCells();
    void tellPasteReport(const PasteReport& report);

    // The bug report for support (MainWindowReport.cpp).
    void buildHelpMenu();
    void saveSupportReport();

    // Asks before unsent edits are thrown away.
    bool mayThrowAwayEdits();

    void loadFile(const std::string& path);
    void saveTo(const std::string& path);
    // What a sending to the unit last seen would give it from the grid; nullopt when a cell
    // is no number, which is told as the sending tells it.
    std::optional<UnitSettings> settingsAsSent();
    void showRecentFiles();
    void showFileError(TextSlot slot, const std::string& path, const QString& reason);
    void showStatus(const QString& text);
    // And why the transfer is not in the history, when it is not.
    void showStatus(const QString& text, const std::string& notKept);
    void showTransferStatus(Transfer transfer, const TransferOutcome& outcome,
                            const std::optional<TransferMessage>& message);
    void showLampState(bool busy);
    DisplayTextsDialog& displayTextsDialog();
    InfoDialog& infoDialog();

    AppData& data_;
    SerialPort& port_;
    DiskRecords records_;
    const QString programDir_;
    bool shown_ = false;
    bool transferRunning_ = false;
    bool quitAfterTransfer_ = false;

    ModeDocument* document_ = nullptr;
    PortChoice* portChoice_ = nullptr;
    GridWidget* grid_ = nullptr;
    SwitchColumns* switches_ = nullptr;
    ConnectionLamp* lamp_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusPort_ = nullptr;
    QAction* verifyCommand_ = nullptr;
    QAction* backupCommand_ = nullptr;
    // Where the unit, last compared, holds other values than the grid; until the next change.
    DifferenceMarks unitMarks_;
    // Built after the first paint, or on first use if that comes sooner.
    InfoDialog* infoDialog_ = nullptr;
    DisplayTextsDialog* displayTextsDialog_ = nullptr;

    Captions captions_;
    QtTexts qtTexts_;
};

} // namespace qk7
