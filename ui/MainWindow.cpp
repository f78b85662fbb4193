/*
 * Builds the main window and ties the mode document to the widgets that show it. User edits go
 * from the grid and the switch boxes into document_, whose signals bring changes back through
 * gridSeam() and redraw the marks. Menu commands run inside runGuarded() and hand work on the unit
 * to transfers_, while file work goes through document_; those that would replace the grid's
 * contents ask mayThrowAwayEdits() first. Texts are bound to captions_ while the window is built
 * and filled in by applyTexts(), which runs again whenever the language, the display texts or the
 * unit's generation may have changed. Language, document and stored port are set up at the first
 * show.
 */
#include "ui/MainWindow.h"

#include <algorithm>
#include <iterator>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "i18n/ApplyTexts.h"
#include "i18n/ColumnTexts.h"
#include "i18n/LanguageCode.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "messages/CellMarks.h"
#include "model/Grid.h"
#include "model/StandardValues.h"
#include "platform/QtText.h"
#include "platform/SerialPort.h"
#include "text/PathText.h"
#include "ui/Application.h"
#include "ui/ChangesDialog.h"
#include "ui/ConnectionLamp.h"
#include "ui/DisplayTextsDialog.h"
#include "ui/GridWidget.h"
#include "ui/HistoryDialog.h"
#include "ui/InfoDialog.h"
#include "ui/SwitchColumns.h"
#include "ui/UiSeams.h"
#include "ui/WindowLook.h"
#include "ui/WindowTransfers.h"

namespace qk7 {

namespace {

// The parts are placed by hand to fill this area: the lamp box ends at 472 + 121 = 593 across, and
// the progress bar at 453 + 17 = 470 down. A changed size means moving them too.
constexpr QSize ClientSize(593, 470);

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QRect& geometry) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

// Plain text keeps a "<" in a translated text from being read as markup, which Qt would otherwise
// detect by itself.
QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// Where a text must wrap, centred both ways.
void MakeNote(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

// Taken from the running executable, so a renamed program shows its new name in the Info dialog's
// title.
std::string ProgramFileName() {
    return FromQStringLossy(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace

// The order of the steps matters. The port list is built before transfers_ exists, so its "is a
// transfer running" check tests the pointer first. The data and the port belong to the caller and
// must outlive the window, which keeps references to both.
MainWindow::MainWindow(AppData& data, SerialPort& port, PortChoice::PortSource listPorts,
                       const QString& programDir)
    : data_(data), port_(port), programDir_(programDir),
      document_(new ModeDocument(data.unit, data.recentFiles, this)),
      // The system takes tens of milliseconds to list its ports: the port list is made
      // first, so that its first listing runs on another core while the window is built,
      // before any transfer can.
      portChoice_(new PortChoice(
          std::move(listPorts), {data_.ComNr, data_.ComName, data_.comSerialNumber, data_.comUsbId},
          [this] { return transfers_ && transfers_->running(); }, nullptr)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);
    // The layout holds the window at its size hint, so the frame follows the fixed client area
    // plus the menu and status bars, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu();

    // Placed in tab order: the grid first, so it has the focus when the window opens, then
    // the switches beside it and the port list; the ports' buttons come last of all.
    grid_ = new GridWidget(client);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setGeometry(0, 109, 290, 342);
    switches_ = new SwitchColumns(client);
    switches_->setObjectName(QStringLiteral("switches"));
    switches_->setGeometry(290, 109, 49, 342);
    bindTitleHeadersAndHints();
    // The port list was made without a parent; giving it one only now puts it behind the grid and
    // the switches in the tab order, although it was built before them.
    portChoice_->setParent(client);
    portChoice_->setObjectName(QStringLiteral("portChoice"));
    portChoice_->setGeometry(343, 104, 122, 80);
    captions_.bind(portChoice_, TextPortChoiceTitle);
    connect(portChoice_, &PortChoice::portChosen, this,
            [this](const std::string& name) { runGuarded([this, &name] { usePort(name); }); });
    buildLegend();
    buildIntroduction();
    buildReadyStateNote();
    buildLampBox();
    progress_ = new QProgressBar(client);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setGeometry(0, 453, 593, 17);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    buildStatusLine();

    // The lamp and the progress bar are passed by dereferenced pointer, so both must have been
    // built by this point.
    transfers_ =
        new WindowTransfers(data_, port_, *document_, *portChoice_, *lamp_, *progress_, *this);
    connect(transfers_, &WindowTransfers::statusTold, this, &MainWindow::showStatus);
    connect(transfers_, &WindowTransfers::unitMarksChanged, this, &MainWindow::markCells);
    connect(transfers_, &WindowTransfers::unitGenerationKnown, this, &MainWindow::applyTexts);
    // Set only when the lamp and transfers_ exist, as the callback uses both.
    port_.onConnectedChanged = [this](bool open) {
        lamp_->setLit(open);
        transfers_->tellLampState();
    };
    // Connected last: a document change runs markCells(), which reads transfers_.
    showDocument();
}

MainWindow::~MainWindow() {
    // The grid and the switches outlive this part of the window, and the grid commits an
    // open editor as it goes.
    grid_->disconnect(this);
    for (int box = 0; box < SwitchCount; ++box)
        switches_->Box(box)->disconnect(this);
    document_->disconnect(this);
    // The port is the caller's and may live on; a callback left in it would reach into the
    // destroyed window at the next connection change.
    port_.onConnectedChanged = nullptr;
}

// The document's changes are shown as they come, the user's edits taken in as they are
// committed.
void MainWindow::showDocument() {
    // The slot runs within the signal, so when editWanted returns the open editor's text is in its
    // cell and has gone on through itemChanged to takeEdit().
    connect(document_, &ModeDocument::editWanted, grid_, &GridWidget::commitEdit);
    connect(document_, &ModeDocument::cellChanged, this, [this](int column, int row) {
        gridSeam().SetCell(column, row, document_->grid().Cell(column, row));
    });
    connect(document_, &ModeDocument::switchChanged, this,
            [this](int box) { gridSeam().SetSwitch(box, document_->grid().Switch(box)); });
    // The paste marks hold only until the next change, so they are dropped before the marks are
    // put together again.
    connect(document_, &ModeDocument::changed, this, [this] {
        pasteMarks_ = {};
        markCells();
    });
    // Turns the [*] in the window title into a star, or hides it.
    connect(document_, &ModeDocument::unsentChanged, this, &QWidget::setWindowModified);
    connect(document_, &ModeDocument::recentFilesChanged, this, &MainWindow::showRecentFiles);
    connect(grid_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { takeEdit(*item); });
    connect(grid_, &GridWidget::cellsEdited, document_, &ModeDocument::editCells);
    for (int box = 0; box < SwitchCount; ++box)
        connect(switches_->Box(box), &QCheckBox::toggled, this,
                [this, box](bool ticked) { document_->editSwitch(box, ticked); });
    // The boxes are numbered column by column, ModeCount to a column, and grid row 1 is mode 0.
    // With 16 modes, box 18 lies in column 18 / 16 = 1, and a selected row 3 adds that column's
    // box for mode 2. They all take the state of the box the signal came from, as a single edit.
    connect(switches_, &SwitchColumns::setInSelectedRows, this, [this](int box) {
        std::vector<int> boxes;
        for (const int row : grid_->selectedRows())
            boxes.push_back(SwitchBox(box / ModeCount, row - 1));
        document_->editSwitches(boxes, switches_->Box(box)->isChecked());
    });
}

// The fixed cells hold the captions, which are no edits.
void MainWindow::takeEdit(const QTableWidgetItem& item) {
    // Row 0 and column 0 also raise itemChanged, for instance when a new language writes the
    // headers. Without this test the captions would enter the document as edits.
    if (item.row() > 0 && item.column() > 0)
        document_->editCell(item.column(), item.row(), gridSeam().Cell(item.column(), item.row()));
}

// The texts that are no control's caption.
void MainWindow::bindTitleHeadersAndHints() {
    captions_.bind(TextMainTitle, [this](const QString& text) {
        setWindowTitle(text + QStringLiteral("[*]")); // marked while edits are unsent
    });
    // This text and the next have no widget of their own to bind to, so the closure writes them
    // into the grid's header row each time the captions are applied.
    captions_.bind(TextNumberHeader,
                   [this](const QString& text) { grid_->setText(ColumnNumber, 0, text); });
    captions_.bind(TextNameHeader,
                   [this](const QString& text) { grid_->setText(ColumnName, 0, text); });
    captions_.bind(TextHintSwitchA, [this](const QString& text) {
        switches_->setHint(SwitchColumns::ColumnA, text);
    });
    captions_.bind(TextHintSwitchB, [this](const QString& text) {
        switches_->setHint(SwitchColumns::ColumnB, text);
    });
}

// The action belongs to the window, not to the menu it is added to. A null command leaves it
// without a handler, for actions that are only checked or are hidden. The others run inside
// runGuarded(), because an exception must not travel through Qt's signal delivery.
QAction* MainWindow::addCommand(QWidget* menu, TextSlot slot, const char* name,
                                const QList<QKeySequence>& keys, void (MainWindow::*command)()) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    if (command)
        connect(action, &QAction::triggered, this,
                [this, command] { runGuarded([this, command] { (this->*command)(); }); });
    menu->addAction(action);
    captions_.bind(action, slot);
    return action;
}

void MainWindow::buildMenu() {
    menuBar()->setNativeMenuBar(false); // the commands stand in the bar itself
    QMenuBar* bar = menuBar();
    addCommand(bar, TextExitCommand, "exitCommand", {Qt::Key_F2}, &MainWindow::exitProgram);
    languageMenu_ = new QMenu(this);
    languageMenu_->setObjectName(QStringLiteral("languageMenu"));
    menuBar()->addMenu(languageMenu_);
    captions_.bind(languageMenu_, TextLanguageMenu);
    addCommand(bar, TextReadCommand, "readCommand", {Qt::Key_F4}, &MainWindow::readFromUnit);
    addCommand(bar, TextSendCommand, "sendCommand", {Qt::Key_F5}, &MainWindow::sendToUnit);
    // Never shown, but it takes its text like the other commands.
    QAction* clone = addCommand(bar, TextCloneCommand, "cloneCommand", {}, nullptr);
    clone->setEnabled(false);
    clone->setVisible(false);
    addCommand(bar, TextDisplayTextsCommand, "displayTextsCommand", {Qt::Key_F7},
               &MainWindow::editDisplayTexts);
    addCommand(bar, TextStandardValuesCommand, "standardValuesCommand", {Qt::Key_F8},
               &MainWindow::showStandardValues);
    addCommand(bar, TextInfoCommand, "infoCommand", {}, &MainWindow::showInfo);
    buildFileMenu();
    buildHelpMenu();
}

// The commands the tool has beyond the original's, in one menu after its items.
void MainWindow::buildFileMenu() {
    fileMenu_ = new QMenu(this);
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    menuBar()->addMenu(fileMenu_);
    captions_.bind(fileMenu_, TextFileMenu);
    addCommand(fileMenu_, TextOpenCommand, "openCommand", {Qt::CTRL | Qt::Key_O},
               &MainWindow::openFile);
    addCommand(fileMenu_, TextSaveCommand, "saveCommand", {Qt::CTRL | Qt::Key_S},
               &MainWindow::saveFile);
    addCommand(fileMenu_, TextSaveAsCommand, "saveAsCommand", {Qt::CTRL | Qt::SHIFT | Qt::Key_S},
               &MainWindow::saveFileAs);
    recentMenu_ = fileMenu_->addMenu(QString());
    recentMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
    captions_.bind(recentMenu_, TextRecentFilesMenu);
    // Filled here by hand, as recentFilesChanged is not connected until showDocument(); this also
    // disables the menu when there are no recent files.
    showRecentFiles();
    fileMenu_->addSeparator();
    QAction* undo = addCommand(fileMenu_, TextUndoCommand, "undoCommand", {Qt::CTRL | Qt::Key_Z},
                               &MainWindow::undo);
    QAction* redo =
        addCommand(fileMenu_, TextRedoCommand, "redoCommand",
                   {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}, &MainWindow::redo);
    // Both start disabled and follow the document's signals from then on.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(document_, &ModeDocument::undoAvailable, undo, &QAction::setEnabled);
    connect(document_, &ModeDocument::redoAvailable, redo, &QAction::setEnabled);

    fileMenu_->addSeparator();
    addCommand(fileMenu_, TextCompareCommand, "compareCommand", {Qt::Key_F9},
               &MainWindow::compareWithUnit);
    buildChosenCommands();
    verifyCommand_ = addCommand(fileMenu_, TextVerifyCommand, "verifyCommand", {}, nullptr);
    backupCommand_ = addCommand(fileMenu_, TextBackupCommand, "backupCommand", {}, nullptr);
    // Each pair joins an action with the setting it shows. The state is set before the signal is
    // connected, so showing the stored value does not write it back. The closure keeps a pointer
    // into data_, and a toggle changes the setting at once.
    for (const auto& [action, on] : {std::pair{verifyCommand_, &data_.verifyAfterSending},
                                     std::pair{backupCommand_, &data_.backupBeforeSending}}) {
        action->setCheckable(true);
        action->setChecked(*on);
        bool* setting = on;
        connect(action, &QAction::toggled, this, [setting](bool checked) { *setting = checked; });
    }
    addCommand(fileMenu_, TextSeriesCommand, "seriesCommand", {}, &MainWindow::sendSeries);
    addCommand(fileMenu_, TextHistoryCommand, "historyCommand", {Qt::CTRL | Qt::Key_H},
               &MainWindow::showHistory);
    addCommand(fileMenu_, TextFindUnitCommand, "findUnitCommand", {}, &MainWindow::findUnit);

    buildSheetCommands();
}

void MainWindow::buildStatusLine() {
    statusText_ = new QLabel(this);
    statusText_->setObjectName(QStringLiteral("statusText"));
    statusText_->setTextFormat(Qt::PlainText);
    // A long text is cut at the window's edge, whole in its tooltip, and never pushes the
    // port off the line.
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusPort_ = new QLabel(this);
    statusPort_->setObjectName(QStringLiteral("statusPort"));
    statusPort_->setTextFormat(Qt::PlainText);
    // The window has a fixed size, so a grip would offer what it cannot do.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(statusPort_);
}

void MainWindow::buildIntroduction() {
    QFrame* panel = MakePanel(centralWidget(), "introductionPanel", {0, 0, 593, 105});
    QLabel* introduction = MakeLabel(panel, "introduction", {9, 4, 575, 93});
    MakeNote(introduction);
    captions_.bind(introduction, TextIntroduction);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event comes on losing the activation as well, hence the second test. Coming back to the
    // window reads the ports anew, so a device plugged in meanwhile can turn up without a command.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) portChoice_->refresh();
}

void MainWindow::buildLampBox() {
    QGroupBox* box = MakeGroupBox(centralWidget(), "lampBox", {472, 104, 121, 80});
    captions_.bind(box, TextLampTitle);
    lamp_ = new ConnectionLamp(box);
    lamp_->setObjectName(QStringLiteral("lamp"));
    lamp_->setGeometry(32, 32, 49, 25);
}

void MainWindow::buildReadyStateNote() {
    QFrame* panel = MakePanel(centralWidget(), "readyStatePanel", {343, 188, 250, 101});
    // By role, so the note follows the palette; its text takes the tooltips' text colour.
    panel->setBackgroundRole(QPalette::ToolTipBase);
    panel->setAutoFillBackground(true);
    QLabel* note = MakeLabel(panel, "readyStateNote", {5, 5, 239, 92});
    MakeNote(note);
    captions_.bind(note, TextReadyStateNote);
}

void MainWindow::buildLegend() {
    QGroupBox* legend = MakeGroupBox(centralWidget(), "legend", {343, 296, 250, 155});
    captions_.bind(legend, TextLegendTitle);
    // A line per column, 15 pixels apart; the name's stands a pixel higher.
    int top = 17;
    // By reference on purpose: the closure below keeps a reference to the table's own element, and
    // a copy made by the loop would be gone when the captions are applied.
    for (const ModeColumn& column : ModeColumns) {
        QLabel* label = MakeLabel(legend, LegendName(column).c_str(), {18, top, 0, 0});
        // The labels and the ranges as they stand when the texts are applied.
        captions_.bind(label, [this, &column](const TextTable& texts) {
            return LegendLine(texts, column, document_->unit().displayTexts,
                              Ranges(document_->generation()));
        });
        // The extra pixel after the name makes up for its higher place: a line at 32 is followed
        // by one at 47, or at 48 if it is the name's.
        top += column.kind == ColumnKind::Name ? 16 : 15;
    }
    QLabel* footer = MakeLabel(legend, "legendUnnamed", {2, top - 1, 245, 28});
    captions_.bind(footer, TextLegendUnnamed);
    MakeNote(footer);
    QFont bold = footer->font();
    bold.setBold(true);
    footer->setFont(bold);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again, for example when a hidden window is shown once more; the set-up
    // below must run once.
    if (shown_) return;
    shown_ = true;
    CentreOnScreen(*this);
    // Without a window manager nothing else gives the window the keyboard.
    activateWindow();
    // Guarded, so a failure in the set-up is shown as an error and the window stays usable as far
    // as it got.
    runGuarded([this] { setUpOnFirstShow(); });
    // Nothing of the dialogs shows at the start: they are built after the first paint.
    QTimer::singleShot(0, this, [this] {
        displayTextsDialog();
        infoDialog();
    });
}

// The order counts. The language menu is built while CurrentLanguageFile still holds the
// configured name, by which it finds the item to check. The texts are loaded before applyTexts()
// spreads them, and the missing-port message comes after both, so it is in the user's language.
void MainWindow::setUpOnFirstShow() {
    const bool storedPortThere = portChoice_->chooseStored();
    buildLanguageMenu();
    // A copy, because the load also gets CurrentLanguageFile itself as its last argument; the name
    // asked for must not change while that is written.
    const std::string configured = data_.CurrentLanguageFile;
    LoadLanguageFile(configured, data_.texts, data_.CurrentLanguageFile);
    document_->start();
    applyTexts();
    if (!storedPortThere)
        showStatus(ToQString(FillIn(data_.texts[TextStoredPortMissing],
                                    {FromQStringLossy(ShownPath(data_.ComName))})));
    grid_->setContentWidth(ColumnName, GridNameColumnWidth);
    grid_->setFocus();
}

// The choice stands even when an open port cannot be re-opened under the new name: the
// port is then closed, and the next command tries the chosen one and says if it fails.
void MainWindow::usePort(const std::string& name) {
    statusPort_->setText(ShownPath(name));
    // Only port failures are handled here, with a message of their own; other exceptions go on to
    // runGuarded() at the caller.
    try {
        port_.SetPortName(name);
    } catch (const EComPort& error) {
        ShowMessage({.text = PortFailureText(error.Failure(), data_.texts),
                     .title = data_.texts[TextError]},
                    this);
    }
}

void MainWindow::buildLanguageMenu() {
    // In the system's own form: on Windows with backslashes, as the paths are stored.
    const std::string dir = QFile::encodeName(QDir::toNativeSeparators(programDir_)).toStdString();
    const LanguageMenu menu = BuildLanguageMenu(PathFromText(dir), data_.CurrentLanguageFile);
    // Kept because chooseLanguage() looks the file up by the index of its menu item. Captions,
    // files and menu items must therefore stay in the same order, with no other item among them.
    data_.LanguageFiles = menu.LanguageFiles;
    languageMenu_->menuAction()->setEnabled(!menu.LanguageFiles.empty());
    for (int index = 0; index < static_cast<int>(menu.captions.size()); ++index) {
        QAction* item = languageMenu_->addAction(ToQString(menu.captions[index]));
        item->setCheckable(true);
        item->setChecked(index == menu.checked);
        connect(item, &QAction::triggered, this,
                [this, index] { runGuarded([this, index] { chooseLanguage(index); }); });
    }
}

// Qt flips a checkable item when it is clicked, so a click on the current language would clear its
// mark. Clearing them all and checking the chosen one leaves exactly one marked.
void MainWindow::chooseLanguage(int index) {
    const QList<QAction*> items = languageMenu_->actions();
    for (QAction* item : items)
        item->setChecked(false);
    items[index]->setChecked(true);
    LoadLanguageFile(data_.LanguageFiles[index], data_.texts, data_.CurrentLanguageFile);
    applyTexts();
}

// Serves more than a change of language: the legend also shows the display texts and the ranges of
// the document's generation, so loading a file, undo, redo and an edit of the display texts call
// it too. It uses transfers_, so it cannot run before the constructor has made that.
void MainWindow::applyTexts() {
    qtTexts_.showIn(LanguageCode(data_.texts), programDir_);
    captions_.apply(data_.texts);
    portChoice_->setAbsentMark(ToQString(data_.texts[TextPortAbsent]));
    applyAccessibleNames();
    applyDialogTexts();
    transfers_->tellLampState();
    markCells(); // their tips speak the language
}

// What assistive technology calls the controls that show no text of their own.
void MainWindow::applyAccessibleNames() {
    grid_->setAccessibleName(ToQString(data_.texts[TextGridName]));
    progress_->setAccessibleName(ToQString(data_.texts[TextProgressName]));
}

// Only to the dialogs built so far; the others take theirs when they are built.
void MainWindow::applyDialogTexts() {
    if (displayTextsDialog_) displayTextsDialog_->applyTexts(data_.texts);
    if (infoDialog_) infoDialog_->applyTexts(data_.texts, ProgramFileName());
}

// Built by whichever comes first, the timer after the first show or the command that needs it. The
// pointer is set before applyDialogTexts(), which skips dialogs whose pointer is null.
DisplayTextsDialog& MainWindow::displayTextsDialog() {
    if (!displayTextsDialog_) {
        displayTextsDialog_ = new DisplayTextsDialog(this);
        applyDialogTexts();
    }
    return *displayTextsDialog_;
}

InfoDialog& MainWindow::infoDialog() {
    if (!infoDialog_) {
        infoDialog_ = new InfoDialog(this);
        applyDialogTexts();
    }
    return *infoDialog_;
}

// A light object of two references, made anew for each use; it must not outlive the widgets.
WidgetGrid MainWindow::gridSeam() {
    return WidgetGrid(*grid_, *switches_);
}

// setMarks() replaces what was marked before, so the marks from different sources are gathered
// first and set in one call: the cells' own problems, the differences from the unit and the marks
// of a paste. The unit's switch marks are copied, so adding the paste marks leaves the list in
// transfers_ as it was.
void MainWindow::markCells() {
    std::vector<CellMark> marks =
        CellMarks(document_->generation(), document_->grid(), data_.texts);
    const DifferenceMarks& unit = transfers_->unitMarks();
    std::ranges::copy(unit.cells, std::back_inserter(marks));
    std::vector<SwitchMark> switches = unit.switches;
    std::ranges::copy(pasteMarks_, std::back_inserter(switches));
    grid_->setMarks(marks);
    switches_->setMarks(switches);
}

void MainWindow::quitWhenIdle() {
    transfers_->quitWhenIdle();
}

void MainWindow::tellCutOffSendings(const std::vector<std::string>& ports) {
    transfers_->tellCutOffSendings(ports);
}

// Catches what derives from std::exception and shows it; the command is then over, and what it did
// before the throw stays done.
void MainWindow::runGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

// Goes through closeEvent(), so the command asks about unsent edits just as the title bar's close
// button does.
void MainWindow::exitProgram() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayThrowAwayEdits())
        event->accept();
    else
        event->ignore();
}

// Asks first because the values read take the place of the grid's; sendToUnit() and
// compareWithUnit() leave the grid's edits standing and do not ask.
void MainWindow::readFromUnit() {
    if (mayThrowAwayEdits()) transfers_->transfer(Transfer::ReadOut);
}

void MainWindow::sendToUnit() {
    transfers_->transfer(Transfer::Sending);
}

void MainWindow::compareWithUnit() {
    transfers_->compare();
}

void MainWindow::sendSeries() {
    transfers_->sendSeries();
}

// An entry is loaded as it was kept, or compared with the unit without touching the grid.
void MainWindow::showHistory() {
    HistoryListing listing = ListHistory(HistoryFolder());
    if (!listing.folderError.empty()) {
        ShowMessage(HistoryUnreadableMessage(HistoryFolder(), listing.folderError, data_.texts),
                    this);
        return;
    }
    // The dialog is a temporary and gone after this statement, but choose() returns a copy of the
    // entry. Only loading asks about unsent edits, as a comparison leaves the grid alone.
    const auto chosen = HistoryDialog(std::move(listing.entries), std::move(listing.series),
                                      listing.unreadable, data_.texts, this)
                            .choose();
    if (!chosen) return;
    const auto& [choice, entry] = *chosen;
    if (choice == HistoryDialog::Choice::Compare)
        transfers_->compareEntry(entry);
    else if (mayThrowAwayEdits())
        loadFile(entry.path);
}

void MainWindow::editDisplayTexts() {
    KeyboardBackAfterModal keyboard;
    // The document hands its texts to the dialog through the callback; the captions are renewed
    // only when it reports true, as the legend lines contain these texts.
    if (document_->editDisplayTexts(
            [this](DisplayTexts& texts) { return displayTextsDialog().execute(texts); }))
        applyTexts();
}

void MainWindow::showStandardValues() {
    if (!mayThrowAwayEdits()) return;
    const bool fromFile = document_->loadStandardValues();
    // The file name is resolved against the current directory, so the status line can name the
    // full path.
    const QString file = QDir::current().absoluteFilePath(QLatin1String(StandardValuesFileName));
    showStatus(ToQString(data_.texts[fromFile ? TextStatusLoaded : TextStatusBuiltIn]).arg(file));
}

void MainWindow::showInfo() {
    KeyboardBackAfterModal keyboard;
    infoDialog().execute();
}

void MainWindow::openFile() {
    if (!mayThrowAwayEdits()) return;
    const QString path = QFileDialog::getOpenFileName(this, ToQString(data_.texts[TextOpenCommand]),
                                                      document_->fileFolder(),
                                                      ToQString(data_.texts[TextFileFilter]));
    // An empty path means the picker was cancelled. The question about unsent edits came before
    // it, but nothing has been dropped by then.
    if (!path.isEmpty()) loadFile(PathOf(path));
}

void MainWindow::openRecentFile(const std::string& path) {
    if (mayThrowAwayEdits()) loadFile(path);
}

void MainWindow::loadFile(const std::string& path) {
    const ModeDocument::FileLoad load = document_->loadFile(path);
    // On failure the texts and the status line stay as they are. A changed history entry, in
    // contrast, is loaded all the same and the notice follows afterwards.
    if (load.failure) {
        showFileError(TextCannotOpenFile, path, *load.failure);
        return;
    }
    applyTexts();
    showStatus(ToQString(data_.texts[TextStatusLoaded]).arg(ShownPath(path)));
    if (load.entryFileChanged)
        ShowMessage(
            {.text = FillIn(data_.texts[TextEntryFileChanged], {FromQStringLossy(ShownPath(path))}),
             .title = data_.texts[TextNotice]},
            this);
}

// An entry of the history stays as it was kept: it is saved under a new name.
void MainWindow::saveFile() {
    const std::string path = document_->fileToSave();
    if (path.empty())
        saveFileAs();
    else
        saveTo(path);
}

void MainWindow::saveFileAs() {
    const QString start = document_->saveAsStart();
    // Asks again until a permitted place is chosen or the picker is cancelled. The suggested start
    // is worked out once, so each round opens at the same place.
    for (;;) {
        const QString path =
            QFileDialog::getSaveFileName(this, ToQString(data_.texts[TextSaveAsCommand]), start,
                                         ToQString(data_.texts[TextFileFilter]));
        if (path.isEmpty()) return;
        if (ModeDocument::maySaveTo(PathOf(path))) {
            saveTo(PathOf(path));
            return;
        }
        ShowMessage({.text = data_.texts[TextNoSaveIntoHistory], .title = data_.texts[TextNotice]},
                    this);
    }
}

// The file gets what a sending would give the unit, and loading it gives that back but
// for what the file cannot hold; both are listed first.
void MainWindow::saveTo(const std::string& path) {
    // Nullopt means a cell could not be read and the user has already been told, so there is
    // nothing more to show.
    const std::optional<UnitSettings> settings = settingsAsSent();
    if (!settings) return;
    const ModeDocument::FileContents contents = document_->fileContents(*settings);
    const std::vector<ChangeRow> rows = SavingRows(contents.changes, contents.text.losses,
                                                   data_.texts, document_->unit().displayTexts);
    // The list appears only if something would change or be lost, and declining it ends the save
    // before the file is touched.
    if (!rows.empty() && !ChangesDialog(SavingLook, rows, data_.texts, this).goOn()) return;
    if (const std::optional<QString> failure = document_->save(path, contents.text.bytes)) {
        showFileError(TextCannotWriteFile, path, *failure);
        return;
    }
    showStatus(ToQString(data_.texts[TextStatusSaved]).arg(ShownPath(path)));
}

// An unreadable cell is wrapped in the outcome of a sending that failed on it, so saving shows the
// same message as sending. Only when no such cell is left are the settings taken from the
// document.
std::optional<UnitSettings> MainWindow::settingsAsSent() {
    if (const std::optional<CellProblem> cell = document_->unreadableCell()) {
        TransferOutcome outcome;
        outcome.result = TransferResult::NotANumber;
        outcome.cell = *cell;
        ShowMessage(
            *MessageFor(Transfer::Sending, outcome, data_.texts, document_->unit().displayTexts),
            this);
        return std::nullopt;
    }
    return document_->settingsAsSent();
}

// Both values go into one arg() call, which fills the places in a single pass. With two chained
// calls, a path such as "a%2.txt" would have its own %2 replaced by the reason.
void MainWindow::showFileError(TextSlot slot, const std::string& path, const QString& reason) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(data_.texts[TextError]),
                    ToQString(data_.texts[slot]).arg(ShownPath(path), reason), QMessageBox::Ok,
                    this);
    // A path may contain characters that look like markup; as plain text they are shown as they
    // are.
    box.setTextFormat(Qt::PlainText);
    KeyboardBackAfterModal keyboard;
    box.exec();
}

void MainWindow::showRecentFiles() {
    recentMenu_->clear();
    for (const std::string& path : document_->recentFiles()) {
        // A single & in a menu text marks the shortcut letter and vanishes, so "R&D.txt" is passed
        // as "R&&D.txt". The closure holds its own copy of the path, since the list may change
        // while the menu stands.
        QAction* item = recentMenu_->addAction(ShownPath(path).replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this,
                [this, path] { runGuarded([this, path] { openRecentFile(path); }); });
    }
    recentMenu_->menuAction()->setEnabled(!document_->recentFiles().empty());
}

// The legend and the headers give the display texts brought back.
void MainWindow::undo() {
    document_->undo();
    applyTexts();
}

void MainWindow::redo() {
    document_->redo();
    applyTexts();
}

// Return goes on with the command, Escape keeps the edits.
bool MainWindow::mayThrowAwayEdits() {
    // With nothing unsent the answer is yes without a question. Otherwise true comes back only for
    // the discard button. The edits are not removed here: they last until the caller replaces
    // them, so a caller that stops afterwards loses nothing.
    if (!document_->hasUnsentEdits()) return true;
    QMessageBox box(QMessageBox::Warning, ToQString(data_.texts[TextUnsentTitle]),
                    ToQString(data_.texts[TextUnsentQuestion]), QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* discard =
        box.addButton(ToQString(data_.texts[TextDiscardEdits]), QMessageBox::AcceptRole);
    discard->setObjectName(QStringLiteral("discard"));
    QPushButton* keep = box.addButton(ToQString(data_.texts[TextCancel]), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keep"));
    box.setDefaultButton(discard);
    box.setEscapeButton(keep);
    KeyboardBackAfterModal keyboard;
    box.exec();
    return box.clickedButton() == discard;
}

void MainWindow::showStatus(const QString& text) {
    statusText_->setText(text);
    statusText_->setToolTip(text);
}

} // namespace qk7
