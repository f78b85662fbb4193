#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QMainWindow>

#include "i18n/ApplyTexts.h"
#include "i18n/TextTable.h"
#include "link/Images.h"
#include "link/Transfers.h"
#include "model/ModeTable.h"

class ComLed;
class GridWidget;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QtComPort;
class SwitchColumns;
class WidgetGrid;
class TZeltoInfoDlg;
class TZeltoSpaltenBezDlg;

// The data that lives for the whole run; main owns it and lends it to the windows.
struct AppData {
    ModeTable modes{};
    TextTable texts{};
    SettingsImage image{};
    std::string CurrentLanguageFile;
    std::int32_t ComNr = 0;
    std::vector<std::string> LanguageFiles;
};

// The main window: the grid of modes with its switch columns, the port choice, the
// legend, and the menu bar whose items run the commands.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // portNames: the entries of the port list; programDir: where the language files lie.
    TForm1(AppData& data, QtComPort& port, std::vector<std::string> portNames,
           const QString& programDir);
    ~TForm1() override;

    // The dialogs exist only after the main window; ApplyTexts and the commands reach them.
    void AttachDialogs(TZeltoInfoDlg& info, TZeltoSpaltenBezDlg& displayTexts);

    DisplayTexts displayTexts;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenu();
    void BuildTopPanel();
    void BuildPortChoice();
    void BuildLampBox();
    void BuildNotePanel();
    void BuildLegend();
    QAction* AddCommand(const char* name, QKeySequence key, void (TForm1::*command)());
    QLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry);

    void FormShow();
    void SelectComPort(int index);
    void BuildLanguageItems();
    void ApplyTexts();
    void ApplyText(TextTarget target, const QString& text);
    void RunTransfer(void (*command)(TransferContext&));
    // Runs a command to its end: an error is shown as the application's error report and
    // the tool goes on, so no exception ever reaches Qt's event code.
    void RunGuarded(const std::function<void()>& command);
    WidgetGrid GridSeam();

    void Ende2Click();
    void ComRadioGroup1Click(int index);
    void SpracheClick(int index);
    void ausBedienteilauslesen1Click();
    void anBedienteilsenden1Click();
    void Displaytextebearbeiten1Click();
    void Standardwerteanzeigen1Click();
    void Info1Click();

    AppData& data_;
    QtComPort& ComPort1;
    const std::vector<std::string> portNames_;
    const QString programDir_;
    bool shown_ = false;

    GridWidget* StringGrid1 = nullptr;
    SwitchColumns* Panel3 = nullptr;
    QGroupBox* ComRadioGroup1 = nullptr;
    QButtonGroup* comButtons_ = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    ComLed* ComLed1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenu* Sprache1 = nullptr;
    TZeltoInfoDlg* ZeltoInfoDlg = nullptr;
    TZeltoSpaltenBezDlg* ZeltoSpaltenBezDlg = nullptr;

    // The controls whose caption comes from the text table.
    std::map<TextTarget, QAction*> actions_;
    std::map<TextTarget, QLabel*> labels_;
    std::map<TextTarget, QGroupBox*> groups_;
};
