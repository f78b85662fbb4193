#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QFutureWatcher>
#include <QMainWindow>

#include "i18n/ApplyTexts.h"
#include "i18n/TextTable.h"
#include "link/Images.h"
#include "link/PortList.h"
#include "link/Transfers.h"
#include "messages/TransferMessages.h"
#include "model/ModeTable.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QVBoxLayout;

namespace qk7 {

class ConnectionLamp;
class DisplayTextsDialog;
class GridWidget;
class InfoDialog;
class QtComPort;
class SwitchColumns;
class WidgetGrid;

// The data that lives for the whole run; main owns it and lends it to the main window.
struct AppData {
    UnitSettings unit{}; // the unit's settings as the tool holds them
    TextTable texts{};
    std::string CurrentLanguageFile{};
    // The port the user chose, by its place in the list and by its name.
    std::int32_t ComNr = 0;
    std::string ComName{};
    std::vector<std::string> LanguageFiles{};
};

// The main window: the grid of modes with its switch columns, the port choice, the
// connection lamp, the legend, and the menu bar whose items run the commands. It owns
// the display-texts and Info dialogs.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Lists the serial ports to choose from; called on a worker thread, so it must be
    // thread-safe.
    using PortSource = std::function<std::vector<PortInfo>()>;

    // listPorts: the ports, listed first while the window is built and then as the
    // system's change; programDir: where the language files lie.
    MainWindow(AppData& data, QtComPort& port, PortSource listPorts, const QString& programDir);
    ~MainWindow() override;

    // Ends the program as its event loop quits, but never in the middle of a transfer:
    // after it.
    void quitWhenIdle();
    // Tells of each port whose last sending was cut off.
    void tellCutOffSendings(const std::vector<std::string>& ports);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void buildIntroduction();
    void buildPortChoice();
    void buildLampBox();
    void buildReadyStateNote();
    void buildLegend();
    QAction* addCommand(TextTarget target, const char* name, QKeySequence key,
                        void (MainWindow::*command)());
    QLabel* addLabel(QWidget* parent, TextTarget target, const char* name, const QRect& geometry);

    void setUpOnFirstShow();
    void showPorts(const std::vector<PortEntry>& entries);
    void labelPorts();
    std::optional<std::string> checkedPort() const;
    void refreshPorts();
    void portsListed();
    void selectPort(int index);
    void buildLanguageMenu();
    void applyTexts();
    void applyDialogTexts();
    void applyText(TextTarget target, const QString& text);
    void runTransfer(Transfer transfer);
    // Runs a command to its end: an error is shown as the application's error report and
    // the tool goes on, so no exception ever reaches Qt's event code.
    void runGuarded(const std::function<void()>& command);
    WidgetGrid gridSeam();

    void exitProgram();
    void choosePort(int index);
    void chooseLanguage(int index);
    void readFromUnit();
    void sendToUnit();
    void editDisplayTexts();
    void showStandardValues();
    void showInfo();
    DisplayTextsDialog& displayTextsDialog();
    InfoDialog& infoDialog();

    AppData& data_;
    QtComPort& port_;
    const PortSource listPorts_;
    const QString programDir_;
    bool shown_ = false;
    bool transferRunning_ = false;
    bool quitAfterTransfer_ = false;

    std::vector<PortEntry> ports_; // as shown, one radio button each
    QFutureWatcher<std::vector<PortInfo>> portListing_;
    QTimer* portRefresh_ = nullptr;

    GridWidget* grid_ = nullptr;
    SwitchColumns* switches_ = nullptr;
    QGroupBox* portChoice_ = nullptr;
    QButtonGroup* portButtons_ = nullptr;
    QVBoxLayout* portButtonColumn_ = nullptr;
    ConnectionLamp* lamp_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    // Built after the first paint, or on first use if that comes sooner.
    InfoDialog* infoDialog_ = nullptr;
    DisplayTextsDialog* displayTextsDialog_ = nullptr;

    // The controls whose caption comes from the text table.
    std::map<TextTarget, QAction*> actions_;
    std::map<TextTarget, QLabel*> labels_;
    std::map<TextTarget, QGroupBox*> groups_;
};

} // namespace qk7
