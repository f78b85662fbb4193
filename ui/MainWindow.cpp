#include "ui/MainWindow.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QButtonGroup>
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
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "link/PortList.h"
#include "messages/CellMarks.h"
#include "model/Grid.h"
#include "model/StandardValues.h"
#include "model/StandardValuesWriter.h"
#include "platform/OutputFile.h"
#include "platform/SerialPort.h"
#include "platform/QtText.h"
#include "platform/SendingNote.h"
#include "text/PathText.h"
#include "ui/Application.h"
#include "ui/ChangesDialog.h"
#include "ui/ConnectionLamp.h"
#include "ui/DisplayTextsDialog.h"
#include "ui/GridWidget.h"
#include "ui/HistoryDialog.h"
#include "ui/InfoDialog.h"
#include "ui/PortButton.h"
#include "ui/SwitchColumns.h"
#include "ui/UiSeams.h"
#include "ui/WindowLook.h"

namespace qk7 {

namespace {

constexpr QSize ClientSize(593, 470);
// How often the port list follows the system while the window is open.
constexpr int PortRefreshMs = 2000;
constexpr int RecentFileCount = 8;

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

// Where a text must wrap, centred both ways.
void MakeNote(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

std::string ProgramFileName() {
    return FromQStringLossy(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

// The entry to select at the start: the stored port by its name where the list has it, as
// an index names another port once the system's ports have changed; else ComNr's entry.
int StoredPortIndex(const std::vector<PortEntry>& ports, const std::string& comName, int comNr) {
    const auto named =
        std::ranges::find(ports, comName, [](const PortEntry& entry) { return entry.port.name; });
    if (!comName.empty() && named != ports.end()) return static_cast<int>(named - ports.begin());
    return ClampComNr(comNr, static_cast<int>(ports.size()));
}

bool SendingCutOff(Transfer transfer, const TransferOutcome& outcome) {
    return transfer == Transfer::Sending && (outcome.result == TransferResult::NotAcknowledged ||
                                             outcome.result == TransferResult::LineLost);
}

// What the unit holds after a sending that failed: nothing of it, or a mixture that a
// sending again puts right.
std::string WhatTheUnitTook(const TransferOutcome& outcome, const TextTable& texts) {
    if (outcome.acknowledged.empty()) return texts[TextUnitKeptOld];
    std::string pieces;
    for (const PieceContents& piece : outcome.acknowledged)
        pieces += (pieces.empty() ? "" : ", ") + ContentsText(piece, texts);
    return FillIn(texts[TextUnitTookPart], {pieces}) + " " + texts[TextSendAgain];
}

} // namespace

MainWindow::MainWindow(AppData& data, SerialPort& port, PortSource listPorts,
                       const QString& programDir)
    : data_(data), port_(port), listPorts_(std::move(listPorts)), programDir_(programDir) {
    // The system takes tens of milliseconds to list its ports: the first listing runs on
    // another core while the window is built, and is shown with it.
    connect(&portListing_, &QFutureWatcherBase::finished, this, &MainWindow::portsListed);
    refreshPorts();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    buildMenu();

    // Created in tab order: the grid first, so it has the focus when the window opens, then
    // the switches beside it and the port list; the ports' buttons come last of all.
    grid_ = new GridWidget(client);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setGeometry(0, 109, 290, 342);
    switches_ = new SwitchColumns(client);
    switches_->setObjectName(QStringLiteral("switches"));
    switches_->setGeometry(290, 109, 49, 342);
    buildPortChoice();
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

    port_.onConnectedChanged = [this](bool open) {
        lamp_->setLit(open);
        showLampState(transferRunning_);
    };
    // The user's own edits; the window's own changes are recorded by the command.
    connect(grid_, &QTableWidget::itemChanged, this, &MainWindow::recordChange);
    for (int box = 0; box < SwitchCount; ++box)
        connect(switches_->Box(box), &QCheckBox::toggled, this, &MainWindow::recordChange);

    // Later the list follows the system.
    portRefresh_ = new QTimer(this);
    connect(portRefresh_, &QTimer::timeout, this, &MainWindow::refreshPorts);
    portRefresh_->start(PortRefreshMs);
}

MainWindow::~MainWindow() {
    // The grid and the switches outlive this part of the window, and the grid commits an
    // open editor as it goes.
    grid_->disconnect(this);
    for (int box = 0; box < SwitchCount; ++box)
        switches_->Box(box)->disconnect(this);
    portListing_.waitForFinished();
    port_.onConnectedChanged = nullptr;
}

QAction* MainWindow::addCommand(QWidget* menu, TextTarget target, const char* name,
                                const QList<QKeySequence>& keys, void (MainWindow::*command)()) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    if (command)
        connect(action, &QAction::triggered, this,
                [this, command] { runGuarded([this, command] { (this->*command)(); }); });
    menu->addAction(action);
    actions_[target] = action;
    return action;
}

void MainWindow::buildMenu() {
    menuBar()->setNativeMenuBar(false); // the commands stand in the bar itself
    QMenuBar* bar = menuBar();
    addCommand(bar, TextTarget::ExitCommand, "exitCommand", {Qt::Key_F2}, &MainWindow::exitProgram);
    languageMenu_ = new QMenu(this);
    languageMenu_->setObjectName(QStringLiteral("languageMenu"));
    menuBar()->addMenu(languageMenu_);
    addCommand(bar, TextTarget::ReadCommand, "readCommand", {Qt::Key_F4}, &MainWindow::readFromUnit);
    addCommand(bar, TextTarget::SendCommand, "sendCommand", {Qt::Key_F5}, &MainWindow::sendToUnit);
    // Never shown, but it takes its text like the other commands.
    QAction* clone = addCommand(bar, TextTarget::CloneCommand, "cloneCommand", {}, nullptr);
    clone->setEnabled(false);
    clone->setVisible(false);
    addCommand(bar, TextTarget::DisplayTextsCommand, "displayTextsCommand", {Qt::Key_F7},
               &MainWindow::editDisplayTexts);
    addCommand(bar, TextTarget::StandardValuesCommand, "standardValuesCommand", {Qt::Key_F8},
               &MainWindow::showStandardValues);
    addCommand(bar, TextTarget::InfoCommand, "infoCommand", {}, &MainWindow::showInfo);
    buildFileMenu();
}

// The commands the tool has beyond the original's, in one menu after its items.
void MainWindow::buildFileMenu() {
    fileMenu_ = new QMenu(this);
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    menuBar()->addMenu(fileMenu_);
    using enum TextTarget;
    addCommand(fileMenu_, OpenCommand, "openCommand", {Qt::CTRL | Qt::Key_O}, &MainWindow::openFile);
    addCommand(fileMenu_, SaveCommand, "saveCommand", {Qt::CTRL | Qt::Key_S}, &MainWindow::saveFile);
    addCommand(fileMenu_, SaveAsCommand, "saveAsCommand", {Qt::CTRL | Qt::SHIFT | Qt::Key_S},
               &MainWindow::saveFileAs);
    recentMenu_ = fileMenu_->addMenu(QString());
    recentMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
    showRecentFiles();
    fileMenu_->addSeparator();
    QAction* undo = addCommand(fileMenu_, UndoCommand, "undoCommand", {Qt::CTRL | Qt::Key_Z},
                               &MainWindow::undo);
    QAction* redo = addCommand(fileMenu_, RedoCommand, "redoCommand",
                               {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
                               &MainWindow::redo);
    edits_ = new QUndoStack(this);
    edits_->setUndoLimit(UndoSteps);
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(edits_, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(edits_, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(edits_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });

    fileMenu_->addSeparator();
    addCommand(fileMenu_, CompareCommand, "compareCommand", {Qt::Key_F9},
               &MainWindow::compareWithUnit);
    verifyCommand_ = addCommand(fileMenu_, VerifyCommand, "verifyCommand", {}, nullptr);
    backupCommand_ = addCommand(fileMenu_, BackupCommand, "backupCommand", {}, nullptr);
    for (const auto& [action, on] : {std::pair{verifyCommand_, &data_.verifyAfterSending},
                                     std::pair{backupCommand_, &data_.backupBeforeSending}}) {
        action->setCheckable(true);
        action->setChecked(*on);
        bool* setting = on;
        connect(action, &QAction::toggled, this, [setting](bool checked) { *setting = checked; });
    }
    addCommand(fileMenu_, HistoryCommand, "historyCommand", {Qt::CTRL | Qt::Key_H},
               &MainWindow::showHistory);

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
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(statusPort_);
}

QLabel* MainWindow::addLabel(QWidget* parent, TextTarget target, const char* name,
                             const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    labels_[target] = label;
    return label;
}

void MainWindow::buildIntroduction() {
    QFrame* panel = MakePanel(centralWidget(), "introductionPanel", {0, 0, 593, 105});
    MakeNote(addLabel(panel, TextTarget::Introduction, "introduction", {9, 4, 575, 93}));
}

void MainWindow::buildPortChoice() {
    portChoice_ = MakeGroupBox(centralWidget(), "portChoice", {343, 104, 122, 80});
    groups_[TextTarget::PortChoiceTitle] = portChoice_;
    // More ports than the box holds scroll.
    auto* list = new QWidget;
    portButtonColumn_ = new QVBoxLayout(list);
    portButtonColumn_->setContentsMargins(4, 0, 4, 0);
    portButtonColumn_->setSpacing(0);
    portButtonColumn_->addStretch();
    portButtons_ = new QButtonGroup(this);
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the ports themselves
    scroll->setFrameShape(QFrame::NoFrame);
    // Long names are elided to the box's width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    auto* frame = new QVBoxLayout(portChoice_);
    frame->setContentsMargins(2, 0, 2, 2);
    frame->addWidget(scroll);
    connect(portButtons_, &QButtonGroup::idClicked, this,
            [this](int index) { runGuarded([this, index] { choosePort(index); }); });
}

// One radio button per entry; the checked port stays checked by its name. ComNr and
// ComName stay as the user chose them, whatever the list does.
void MainWindow::showPorts(const std::vector<PortEntry>& entries) {
    const std::optional<std::string> checked = checkedPort();
    for (QAbstractButton* button : portButtons_->buttons()) {
        portButtons_->removeButton(button);
        delete button;
    }
    ports_ = entries;
    for (int index = 0; index < static_cast<int>(ports_.size()); ++index) {
        auto* button = new PortButton(portButtonColumn_->parentWidget());
        portButtons_->addButton(button, index);
        portButtonColumn_->insertWidget(index, button);
        button->show();
        if (checked == ports_[index].port.name) button->setChecked(true);
    }
    labelPorts();
}

// In the language in force: called again when it changes.
void MainWindow::labelPorts() {
    for (int index = 0; index < static_cast<int>(ports_.size()); ++index) {
        const PortEntry& entry = ports_[index];
        static_cast<PortButton*>(portButtons_->button(index))
            ->showPort(ShownPath(entry.port.name), ToQString(entry.port.details),
                       entry.present ? std::nullopt
                                     : std::optional(ToQString(data_.texts[TextPortAbsent])));
    }
}

std::optional<std::string> MainWindow::checkedPort() const {
    const int index = portButtons_->checkedId();
    if (index < 0) return std::nullopt;
    return ports_[index].port.name;
}

// Lists the ports on a worker thread: the system's enumeration takes tens of
// milliseconds, which the window must not wait for. Never during a transfer.
void MainWindow::refreshPorts() {
    if (transferRunning_ || portListing_.isRunning()) return;
    portListing_.setFuture(QtConcurrent::run(listPorts_));
}

void MainWindow::portsListed() {
    if (transferRunning_) return;
    const std::vector<PortEntry> entries = PortsToShow(portListing_.result(), checkedPort());
    if (entries != ports_) showPorts(entries);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshPorts();
    // An absent port's grey is made from the list's colours, which change after the window's.
    if (event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &MainWindow::labelPorts);
}

void MainWindow::buildLampBox() {
    QGroupBox* box = MakeGroupBox(centralWidget(), "lampBox", {472, 104, 121, 80});
    groups_[TextTarget::LampTitle] = box;
    lamp_ = new ConnectionLamp(box);
    lamp_->setObjectName(QStringLiteral("lamp"));
    lamp_->setGeometry(32, 32, 49, 25);
}

void MainWindow::buildReadyStateNote() {
    QFrame* panel = MakePanel(centralWidget(), "readyStatePanel", {343, 188, 250, 101});
    // By role, so the note follows the palette; its text takes the tooltips' text colour.
    panel->setBackgroundRole(QPalette::ToolTipBase);
    panel->setAutoFillBackground(true);
    MakeNote(addLabel(panel, TextTarget::ReadyStateNote, "readyStateNote", {5, 5, 239, 92}));
}

void MainWindow::buildLegend() {
    QGroupBox* legend = MakeGroupBox(centralWidget(), "legend", {343, 296, 250, 155});
    groups_[TextTarget::LegendTitle] = legend;
    struct LegendLine {
        TextTarget target;
        const char* name;
        int top;
    };
    const LegendLine lines[] = {
        {TextTarget::LegendName, "legendName", 17},
        {TextTarget::LegendLeadTime, "legendLeadTime", 33},
        {TextTarget::LegendShotTime, "legendShotTime", 48},
        {TextTarget::LegendRunOnTime, "legendRunOnTime", 63},
        {TextTarget::LegendRepetitions, "legendRepetitions", 78},
        {TextTarget::LegendSwitchA, "legendSwitchA", 93},
        {TextTarget::LegendSwitchB, "legendSwitchB", 108},
    };
    for (const LegendLine& line : lines)
        addLabel(legend, line.target, line.name, {18, line.top, 0, 0});
    QLabel* footer =
        addLabel(legend, TextTarget::LegendUnnamed, "legendUnnamed", {2, 122, 245, 28});
    MakeNote(footer);
    QFont bold = footer->font();
    bold.setBold(true);
    footer->setFont(bold);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    CentreOnScreen(*this);
    // Without a window manager nothing else gives the window the keyboard.
    activateWindow();
    runGuarded([this] { setUpOnFirstShow(); });
    // Nothing of the dialogs shows at the start: they are built after the first paint.
    QTimer::singleShot(0, this, [this] {
        displayTextsDialog();
        infoDialog();
    });
}

void MainWindow::setUpOnFirstShow() {
    const QScopedValueRollback<bool> quiet(recording_, false);
    portListing_.waitForFinished();
    portsListed();
    selectPort(StoredPortIndex(ports_, data_.ComName, data_.ComNr));
    buildLanguageMenu();
    const std::string configured = data_.CurrentLanguageFile;
    LoadLanguageFile(configured, data_.texts, data_.CurrentLanguageFile);
    LoadStandardValues(data_.unit.modes, data_.unit.displayTexts);
    applyTexts();
    WidgetGrid grid = gridSeam();
    SetUpGrid(data_.unit.displayTexts, grid);
    grid_->setContentWidth(ColumnName, GridNameColumnWidth);
    grid_->setFocus();
    current_ = currentState();
}

// Selecting an entry applies its port exactly as a click does; an unchanged selection
// leaves ComNr and ComName as they are.
void MainWindow::selectPort(int index) {
    if (index == portButtons_->checkedId()) return;
    portButtons_->button(index)->setChecked(true);
    choosePort(index);
}

// The choice stands even when an open port cannot be re-opened under the new name: the
// port is then closed, and the next command tries the chosen one and says if it fails.
void MainWindow::choosePort(int index) {
    data_.ComNr = index;
    data_.ComName = ports_[index].port.name;
    statusPort_->setText(ShownPath(data_.ComName));
    try {
        port_.SetPortName(ports_[index].port.name);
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

void MainWindow::chooseLanguage(int index) {
    const QList<QAction*> items = languageMenu_->actions();
    for (QAction* item : items)
        item->setChecked(false);
    items[index]->setChecked(true);
    LoadLanguageFile(data_.LanguageFiles[index], data_.texts, data_.CurrentLanguageFile);
    applyTexts();
}

void MainWindow::applyTexts() {
    for (const auto& [target, text] :
         MainWindowTexts(data_.texts, data_.unit.displayTexts, Ranges(*generation_)))
        applyText(target, ToQString(text));
    labelPorts();
    applyAccessibleNames();
    applyDialogTexts();
    showLampState(transferRunning_);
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

void MainWindow::applyText(TextTarget target, const QString& text) {
    if (const auto action = actions_.find(target); action != actions_.end()) {
        action->second->setText(text);
    } else if (const auto label = labels_.find(target); label != labels_.end()) {
        label->second->setText(text);
        // One-line texts are sized to their text.
        if (!label->second->wordWrap()) label->second->adjustSize();
    } else if (const auto group = groups_.find(target); group != groups_.end()) {
        group->second->setTitle(text);
    } else if (target == TextTarget::MainTitle) {
        setWindowTitle(text + QStringLiteral("[*]")); // marked while edits are unsent
    } else if (target == TextTarget::LanguageMenu) {
        languageMenu_->setTitle(text);
    } else if (target == TextTarget::FileMenu) {
        fileMenu_->setTitle(text);
    } else if (target == TextTarget::RecentFilesMenu) {
        recentMenu_->setTitle(text);
    } else if (target == TextTarget::GridHeaderNumber) {
        grid_->setText(ColumnNumber, 0, text);
    } else if (target == TextTarget::GridHeaderName) {
        grid_->setText(ColumnName, 0, text);
    } else if (target == TextTarget::HintSwitchA) {
        switches_->setHint(SwitchColumns::ColumnA, text);
    } else if (target == TextTarget::HintSwitchB) {
        switches_->setHint(SwitchColumns::ColumnB, text);
    }
}

WidgetGrid MainWindow::gridSeam() {
    return WidgetGrid(*grid_, *switches_);
}

void MainWindow::markCells() {
    const WidgetGrid grid = gridSeam();
    std::vector<CellMark> marks = CellMarks(*generation_, grid, data_.texts);
    std::ranges::copy(unitMarks_.cells, std::back_inserter(marks));
    grid_->setMarks(marks);
    switches_->setMarks(unitMarks_.switches);
}

// What the user sees in the grid is what the command reads: an open cell editor is
// committed first, so nothing typed is lost or written over the command's result later.
// The command lasts until its message is closed.
void MainWindow::runTransfer(Transfer transfer) {
    grid_->commitEdit();
    const QScopedValueRollback<bool> running(transferRunning_, true);
    WidgetGrid grid = gridSeam();
    const EntryKind kind = transfer == Transfer::ReadOut ? EntryKind::ReadOut : EntryKind::Sending;
    LineResult result = overTheLine(kind, grid, data_.unit, [&](TransferContext& context) {
        TransferOutcome outcome;
        changeByCommand([&] {
            outcome = transfer == Transfer::ReadOut ? ReadFromUnit(context)
                                                    : SendToUnitNoted(context, port_.PortName());
            if (outcome.read) AdoptReadOut(*outcome.read, data_.unit, grid);
            if (outcome.generation) {
                generation_ = outcome.generation;
                applyTexts(); // the legend gives the unit's ranges
            }
        });
        return outcome;
    });
    if (result.outcome.result == TransferResult::Done) {
        markUnchanged();
        gridSource_ = FromQStringLossy(ShownPath(port_.PortName()));
    }
    if (transfer == Transfer::Sending && result.outcome.result == TransferResult::Done &&
        data_.verifyAfterSending)
        result.message = verifySending(grid);
    quitIfAsked();
    if (result.message) ShowMessage(*result.message, this);
}

MainWindow::LineResult
MainWindow::overTheLine(EntryKind kind, Grid& grid, UnitSettings& settings,
                        const std::function<TransferOutcome(TransferContext&)>& steps) {
    const Transfer transfer = kind == EntryKind::Sending ? Transfer::Sending : Transfer::ReadOut;
    const QScopedValueRollback<bool> running(transferRunning_, true);
    showStatus(ToQString(
        data_.texts[transfer == Transfer::ReadOut ? TextStatusReading : TextStatusSending]));
    showLampState(true);
    RealPause pause;
    ProgressBarWidget bar(*progress_);
    TransferContext context{
        .port = port_,
        .pause = pause,
        .bar = bar,
        .grid = grid,
        .settings = settings,
        .confirmChanges = [this](const std::vector<CellChange>& changes) {
            return ChangesDialog(SendingLook,
                                 ChangeRows(changes, data_.texts, data_.unit.displayTexts),
                                 data_.texts, this)
                .goOn();
        }};
    LineResult result{steps(context), {}, {}};
    if (result.outcome.result != TransferResult::Done) {
        port_.SetConnected(false); // the lamp tells that nothing holds the line now
    }
    showLampState(false);
    result.message = messageFor(transfer, result.outcome);
    showTransferStatus(transfer, result.outcome, result.message);
    result.notKept = KeepTransfer(port_.PortName(), result.outcome, settings, kind);
    showStatus(statusText_->text(), result.notKept);
    return result;
}

std::pair<MainWindow::LineResult, Comparison>
MainWindow::compareOverTheLine(EntryKind kind, Grid& grid, UnitSettings& settings) {
    Comparison comparison;
    LineResult result = overTheLine(kind, grid, settings, [&](TransferContext& context) {
        comparison = CompareWithUnit(context);
        return comparison.outcome;
    });
    return {std::move(result), std::move(comparison)};
}

// Every value and every byte the unit holds otherwise is listed: a unit that gives back
// its values right but a flag byte wrong does not hold what was sent. A dump that came
// whole but is unusable is still compared by its bytes.
std::optional<TransferMessage>
MainWindow::tellComparison(const std::pair<LineResult, Comparison>& comparison,
                           const ChangesLook& look, int sameText, const HistoryEntry* entry) {
    const auto& [result, found] = comparison;
    if (result.outcome.result != TransferResult::Done && found.bytes.empty())
        return result.message;
    if (found.Same())
        return TransferMessage{.text = data_.texts[sameText], .title = data_.texts[TextNotice]};
    TextTable texts = data_.texts;
    if (entry) {
        texts[TextCompareTable] = FillIn(texts[TextCompareEntry], {EntryName(*entry, texts)});
    } else {
        unitMarks_ = MarksOfDifferences(found.differences, data_.texts);
        markCells();
    }
    std::vector<ChangeRow> rows = ChangeRows(found.differences, texts, data_.unit.displayTexts);
    for (const ByteDifference& bytes : found.bytes)
        rows.push_back({"", bytes.field, HexBytes(bytes.sent), HexBytes(bytes.held)});
    ChangesDialog(look, rows, texts, this).goOn();
    return std::nullopt;
}

// A unit that holds other values than were sent leaves the grid unsent.
std::optional<TransferMessage> MainWindow::verifySending(Grid& grid) {
    const auto comparison = compareOverTheLine(EntryKind::ReadBack, grid, data_.unit);
    std::optional<TransferMessage> message =
        tellComparison(comparison, VerifyingLook, TextVerified, nullptr);
    const auto& [result, found] = comparison;
    if (result.outcome.result != TransferResult::Done && found.bytes.empty()) return message;
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (found.Same()) {
        showStatus(ToQString(data_.texts[TextStatusVerified]).arg(time), result.notKept);
        return message;
    }
    edits_->resetClean();
    showStatus(ToQString(data_.texts[TextStatusReadBackDiffers])
                   .arg(time)
                   .arg(found.differences.size() + found.bytes.size()),
               result.notKept);
    return message;
}

// A backup that cannot be made or kept stops the sending before the unit hears of it.
bool MainWindow::backUpUnit() {
    WidgetGrid grid = gridSeam();
    const LineResult result =
        overTheLine(EntryKind::Backup, grid, data_.unit, [&](TransferContext& context) {
            return ReadFromUnit(context); // kept, not taken over
        });
    if (result.outcome.result == TransferResult::Done && result.notKept.empty()) return true;
    TransferMessage message{.text = data_.texts[TextBackupFailed],
                            .title = data_.texts[TextError],
                            .detail = result.message ? result.message->text : result.notKept};
    ShowMessage(message, this);
    return false;
}

void MainWindow::quitIfAsked() {
    // Queued, it quits the message box's loop as well.
    if (quitAfterTransfer_)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

// A cell that is no number is named by its mode and column as the grid heads it.
std::optional<TransferMessage> MainWindow::messageFor(Transfer transfer,
                                                      const TransferOutcome& outcome) const {
    std::optional<TransferMessage> message = MessageFor(transfer, outcome, data_.texts);
    if (message && outcome.result == TransferResult::NotANumber)
        message->detail = CellPlace(outcome.cell, data_.texts, data_.unit.displayTexts);
    if (message && SendingCutOff(transfer, outcome))
        message->text += "\n" + WhatTheUnitTook(outcome, data_.texts);
    return message;
}

void MainWindow::quitWhenIdle() {
    if (transferRunning_)
        quitAfterTransfer_ = true;
    else
        // Every event loop ends, a modal one's too; quit() would ask the windows first.
        QCoreApplication::exit(0);
}

void MainWindow::tellCutOffSendings(const std::vector<std::string>& ports) {
    TransferMessage message;
    message.title = data_.texts[TextNotice];
    for (const std::string& port : ports) {
        message.text = FillIn(data_.texts[TextSendingCutOff], {port});
        ShowMessage(message, this);
        ForgetCutOffSending(port); // seen
    }
}

void MainWindow::runGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayThrowAwayEdits())
        event->accept();
    else
        event->ignore();
}

void MainWindow::readFromUnit() {
    if (!mayThrowAwayEdits()) return;
    runTransfer(Transfer::ReadOut);
}

void MainWindow::sendToUnit() {
    grid_->commitEdit();
    if (data_.backupBeforeSending && !backUpUnit()) return;
    runTransfer(Transfer::Sending);
}

// The grid and the unit side by side: what a sending would change, marked and listed.
void MainWindow::compareWithUnit() {
    grid_->commitEdit();
    const QScopedValueRollback<bool> running(transferRunning_, true);
    WidgetGrid grid = gridSeam();
    const std::optional<TransferMessage> message =
        tellComparison(compareOverTheLine(EntryKind::Comparison, grid, data_.unit), ComparingLook,
                       TextCompareSame, nullptr);
    quitIfAsked();
    if (message) ShowMessage(*message, this);
}

// An entry is loaded as it was kept, or compared with the unit without touching the grid.
void MainWindow::showHistory() {
    HistoryListing listing = ListHistory(HistoryFolder());
    if (!listing.folderError.empty()) {
        ShowMessage({.text = FillIn(data_.texts[TextHistoryUnreadable],
                                    {HistoryFolder(), listing.folderError}),
                     .title = data_.texts[TextError]},
                    this);
        return;
    }
    const auto chosen =
        HistoryDialog(std::move(listing.entries), listing.unreadable, data_.texts, this).choose();
    if (!chosen) return;
    const auto& [choice, entry] = *chosen;
    if (choice == HistoryDialog::Choice::Compare)
        compareEntry(entry);
    else if (mayThrowAwayEdits())
        loadFile(entry.path);
}

// With the unit on the entry's port where the system has it; else the chosen port, if
// the user wants that.
void MainWindow::compareEntry(const HistoryEntry& entry) {
    const bool present = std::ranges::any_of(
        ports_, [&](const PortEntry& shown) { return shown.port.name == entry.port; });
    if (!present && entry.port != data_.ComName && !askToCompareOnChosenPort(entry)) return;
    const QScopedValueRollback<bool> running(transferRunning_, true);
    if (present) port_.SetPortName(entry.port);
    PlainGrid grid;
    UnitSettings settings = entry.settings;
    AdoptReadOut(entry.settings, settings, grid);
    const auto comparison = compareOverTheLine(EntryKind::Comparison, grid, settings);
    port_.SetPortName(data_.ComName); // closed by now
    const std::optional<TransferMessage> message =
        tellComparison(comparison, ComparingLook, TextCompareSame, &entry);
    quitIfAsked();
    if (message) ShowMessage(*message, this);
}

// Return compares, Escape does not.
bool MainWindow::askToCompareOnChosenPort(const HistoryEntry& entry) {
    QMessageBox box(QMessageBox::Question, ToQString(data_.texts[TextCompareTitle]),
                    ToQString(FillIn(data_.texts[TextEntryPortMissing],
                                     {entry.port, FromQStringLossy(ShownPath(data_.ComName))})),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    KeyboardBackAfterModal keyboard;
    return box.exec() == QMessageBox::Ok;
}

void MainWindow::editDisplayTexts() {
    KeyboardBackAfterModal keyboard;
    changeByCommand([this] {
        if (!displayTextsDialog().execute(data_.unit.displayTexts)) return;
        WidgetGrid grid = gridSeam();
        ShowHeaders(data_.unit.displayTexts, grid);
        applyTexts();
    });
}

void MainWindow::showStandardValues() {
    if (!mayThrowAwayEdits()) return;
    bool fromFile = false;
    changeByCommand([&] {
        fromFile = LoadStandardValues(data_.unit.modes, data_.unit.displayTexts);
        WidgetGrid grid = gridSeam();
        ShowStandardValues(data_.unit.modes, data_.unit.displayTexts, grid);
    });
    markUnchanged();
    const QString file = QDir::current().absoluteFilePath(QLatin1String(StandardValuesFileName));
    gridSource_ = fromFile ? std::string(StandardValuesFileName) : std::string();
    showStatus(ToQString(data_.texts[fromFile ? TextStatusLoaded : TextStatusBuiltIn]).arg(file));
}

void MainWindow::showInfo() {
    KeyboardBackAfterModal keyboard;
    infoDialog().execute();
}

void MainWindow::openFile() {
    if (!mayThrowAwayEdits()) return;
    const QString path =
        QFileDialog::getOpenFileName(this, ToQString(data_.texts[TextOpenCommand]),
                                     fileDialogFolder(), ToQString(data_.texts[TextFileFilter]));
    if (!path.isEmpty()) loadFile(PathOf(path));
}

void MainWindow::openRecentFile(const std::string& path) {
    if (mayThrowAwayEdits()) loadFile(path);
}

// Through the reader of F8, but a file that cannot be read is said so: never the built-in
// set in its place.
void MainWindow::loadFile(const std::string& path) {
    const std::optional<HistoryEntry> entry = ReadHistoryEntry(path);
    std::ifstream file;
    if (!entry && !OpenTextFile(path, file)) {
        showFileError(TextCannotOpenFile, path, ReadFailure(path));
        return;
    }
    if (!entry && EntryFileChanged(path))
        ShowMessage(
            {.text = FillIn(data_.texts[TextEntryFileChanged], {FromQStringLossy(ShownPath(path))}),
             .title = data_.texts[TextNotice]},
            this);
    changeByCommand([&] {
        WidgetGrid grid = gridSeam();
        // An entry of the history comes back exactly as it was kept.
        if (entry) {
            AdoptReadOut(entry->settings, data_.unit, grid);
        } else {
            ReadStandardValues(file, data_.unit.modes, data_.unit.displayTexts);
            ShowStandardValues(data_.unit.modes, data_.unit.displayTexts, grid);
        }
        applyTexts();
    });
    markUnchanged();
    rememberFile(path);
    gridSource_ = FileNameOf(path);
    showStatus(ToQString(data_.texts[TextStatusLoaded]).arg(ShownPath(path)));
}

// An entry of the history stays as it was kept: it is saved under a new name.
void MainWindow::saveFile() {
    if (currentFile_.empty() || IsInHistory(currentFile_))
        saveFileAs();
    else
        saveTo(currentFile_);
}

void MainWindow::saveFileAs() {
    const bool fromHistory = !currentFile_.empty() && IsInHistory(currentFile_);
    QString start = currentFile_.empty() ? fileDialogFolder() : ShownPath(currentFile_);
    if (fromHistory) start = QDir::current().filePath(QFileInfo(start).fileName());
    for (;;) {
        const QString path =
            QFileDialog::getSaveFileName(this, ToQString(data_.texts[TextSaveAsCommand]), start,
                                         ToQString(data_.texts[TextFileFilter]));
        if (path.isEmpty()) return;
        if (!IsInHistory(PathOf(path))) {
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
    grid_->commitEdit();
    const UnitGeneration& generation = *generation_;
    WidgetGrid grid = gridSeam();
    const std::optional<UnitSettings> settings = settingsAsSent(grid);
    if (!settings) return;
    const StandardValuesText text = WriteStandardValues(settings->modes, settings->displayTexts);
    std::vector<ChangeRow> rows =
        ChangeRows(SendingChanges(generation, grid), data_.texts, data_.unit.displayTexts);
    std::ranges::copy(ChangeRows(text.losses, data_.texts, data_.unit.displayTexts),
                      std::back_inserter(rows));
    if (!rows.empty() && !ChangesDialog(SavingLook, rows, data_.texts, this).goOn()) return;

    OutputFile file(path);
    if (!file.IsOpen() || !file.Save(text.bytes)) {
        showFileError(TextCannotWriteFile, path, file.ErrorString());
        return;
    }
    markUnchanged();
    rememberFile(path);
    gridSource_ = FileNameOf(path);
    showStatus(ToQString(data_.texts[TextStatusSaved]).arg(ShownPath(path)));
}

std::optional<UnitSettings> MainWindow::settingsAsSent(const Grid& grid) {
    const UnitGeneration& generation = *generation_;
    if (const std::optional<CellProblem> cell = FirstUnreadableCell(generation, grid)) {
        TransferOutcome outcome;
        outcome.result = TransferResult::NotANumber;
        outcome.cell = *cell;
        ShowMessage(*messageFor(Transfer::Sending, outcome), this);
        return std::nullopt;
    }
    return SettingsAfterSending(generation, data_.unit, grid, data_.unit);
}

void MainWindow::showFileError(int slot, const std::string& path, const QString& reason) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(data_.texts[TextError]),
                    ToQString(data_.texts[slot]).arg(ShownPath(path), reason), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    KeyboardBackAfterModal keyboard;
    box.exec();
}

void MainWindow::rememberFile(const std::string& path) {
    currentFile_ = path;
    std::vector<std::string>& recent = data_.recentFiles;
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > RecentFileCount) recent.resize(RecentFileCount);
    showRecentFiles();
}

void MainWindow::showRecentFiles() {
    recentMenu_->clear();
    for (const std::string& path : data_.recentFiles) {
        QAction* item = recentMenu_->addAction(ShownPath(path).replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this,
                [this, path] { runGuarded([this, path] { openRecentFile(path); }); });
    }
    recentMenu_->menuAction()->setEnabled(!data_.recentFiles.empty());
}

QString MainWindow::fileDialogFolder() const {
    const std::string& last = currentFile_.empty() && !data_.recentFiles.empty()
                                  ? data_.recentFiles.front()
                                  : currentFile_;
    if (last.empty()) return QDir::currentPath();
    return QFileInfo(ShownPath(last)).absolutePath();
}

void MainWindow::undo() {
    grid_->commitEdit();
    edits_->undo();
}

void MainWindow::redo() {
    grid_->commitEdit();
    edits_->redo();
}

WindowState MainWindow::currentState() {
    return {data_.unit, EditableContents(gridSeam())};
}

void MainWindow::restoreState(const WindowState& state) {
    const QScopedValueRollback<bool> quiet(recording_, false);
    data_.unit = state.unit;
    WidgetGrid grid = gridSeam();
    FillEditable(state.grid, grid);
    ShowHeaders(data_.unit.displayTexts, grid);
    applyTexts(); // and the marks
    current_ = state;
}

// Also renews the marks: a user's edit or a command's end is when cells change.
void MainWindow::recordChange() {
    if (!recording_) return;
    WindowState after = currentState();
    // What the unit was last compared with is no longer what the grid holds.
    if (after != current_) unitMarks_ = {};
    markCells();
    if (after == current_) return;
    edits_->push(new StateChange(current_, after,
                                 [this](const WindowState& state) { restoreState(state); }));
    current_ = std::move(after);
}

void MainWindow::changeByCommand(const std::function<void()>& change) {
    {
        const QScopedValueRollback<bool> quiet(recording_, false);
        change();
    }
    recordChange();
}

void MainWindow::markUnchanged() {
    edits_->setClean();
}

// Return goes on with the command, Escape keeps the edits.
bool MainWindow::mayThrowAwayEdits() {
    grid_->commitEdit();
    if (edits_->isClean()) return true;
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

void MainWindow::showStatus(const QString& text, const std::string& notKept) {
    if (notKept.empty())
        showStatus(text);
    else
        showStatus(text + QLatin1Char(' ') +
                   ToQString(FillIn(data_.texts[TextNotKept], {notKept})));
}

void MainWindow::showTransferStatus(Transfer transfer, const TransferOutcome& outcome,
                                    const std::optional<TransferMessage>& message) {
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const bool sending = transfer == Transfer::Sending;
    if (outcome.result == TransferResult::Done) {
        showStatus(ToQString(data_.texts[sending ? TextStatusSent : TextStatusRead]).arg(time));
        return;
    }
    if (!message) {
        showStatus(QString());
        return;
    }
    // The box's text, which tells what the unit took after a cut-off, on one line.
    QString text =
        ToQString(data_.texts[TextStatusFailed])
            .arg(time, ToQString(message->text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (sending && !SendingCutOff(transfer, outcome))
        text += QLatin1Char(' ') + ToQString(WhatTheUnitTook(outcome, data_.texts));
    showStatus(text);
}

void MainWindow::showLampState(bool busy) {
    const int state = !lamp_->isLit() ? TextLampNotConnected
                      : busy          ? TextLampBusy
                                      : TextLampConnected;
    lamp_->tellState(ToQString(data_.texts[state]));
}

} // namespace qk7
