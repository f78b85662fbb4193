#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "i18n/TextTable.h"
#include "link/Images.h"
#include "messages/CellMarks.h"
#include "messages/ModePage.h"
#include "messages/TransferMessages.h"
#include "model/ModeSheet.h"
#include "model/ModeTable.h"
#include "platform/History.h"
#include "platform/SerialPort.h"
#include "ui/Captions.h"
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
class WindowTransfers;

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
    void sendSeries();
    void showHistory();
    // Asks the ports the user ticks who is on them (MainWindowSearch.cpp).
    void findUnit();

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
    DisplayTextsDialog& displayTextsDialog();
    InfoDialog& infoDialog();

    AppData& data_;
    SerialPort& port_;
    const QString programDir_;
    bool shown_ = false;

    ModeDocument* document_ = nullptr;
    WindowTransfers* transfers_ = nullptr;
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
    // The switches a paste could not read; until the next change.
    std::vector<SwitchMark> pasteMarks_;
    // Built after the first paint, or on first use if that comes sooner.
    InfoDialog* infoDialog_ = nullptr;
    DisplayTextsDialog* displayTextsDialog_ = nullptr;

    Captions captions_;
    QtTexts qtTexts_;
};

} // namespace qk7
