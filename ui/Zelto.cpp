#include "ui/Zelto.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "link/PortList.h"
#include "platform/QtComPort.h"
#include "model/Grid.h"
#include "model/StandardValues.h"
#include "ui/Application.h"
#include "ui/ComLed.h"
#include "platform/QtText.h"
#include "ui/GridWidget.h"
#include "ui/SwitchColumns.h"
#include "ui/UiSeams.h"
#include "ui/WindowLook.h"
#include "ui/ZeltoInfo.h"
#include "ui/ZeltoSpaltenBez.h"

namespace {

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

// Where a text must wrap, centred both ways.
void MakeNote(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
}

std::string ProgramFileName() {
    return FromQStringLossy(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

} // namespace

TForm1::TForm1(AppData& data, QtComPort& port, std::vector<std::string> portNames,
               const QString& programDir)
    : data_(data), ComPort1(port), portNames_(std::move(portNames)), programDir_(programDir) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    BuildMenu();

    // Created in tab order: the grid first, so it has the focus when the window opens.
    StringGrid1 = new GridWidget(client);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(0, 109, 290, 342);
    BuildPortChoice();
    BuildLegend();
    BuildTopPanel();
    BuildNotePanel();
    BuildLampBox();
    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(0, 453, 593, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    Panel3 = new SwitchColumns(client);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(290, 109, 49, 342);

    ComPort1.onConnectedChanged = [this](bool open) { ComLed1->SetLit(open); };
}

TForm1::~TForm1() {
    ComPort1.onConnectedChanged = nullptr;
}

void TForm1::AttachDialogs(TZeltoInfoDlg& info, TZeltoSpaltenBezDlg& displayTextsDialog) {
    ZeltoInfoDlg = &info;
    ZeltoSpaltenBezDlg = &displayTextsDialog;
}

QAction* TForm1::AddCommand(const char* name, QKeySequence key, void (TForm1::*command)()) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    if (command)
        connect(action, &QAction::triggered, this,
                [this, command] { RunGuarded([this, command] { (this->*command)(); }); });
    menuBar()->addAction(action);
    return action;
}

void TForm1::BuildMenu() {
    menuBar()->setNativeMenuBar(false); // the commands stand in the bar itself
    actions_[TextTarget::Ende2] = AddCommand("Ende2", Qt::Key_F2, &TForm1::Ende2Click);
    Sprache1 = new QMenu(this);
    Sprache1->setObjectName(QStringLiteral("Sprache1"));
    menuBar()->addMenu(Sprache1);
    actions_[TextTarget::ausBedienteilauslesen1] =
        AddCommand("ausBedienteilauslesen1", Qt::Key_F4, &TForm1::ausBedienteilauslesen1Click);
    actions_[TextTarget::anBedienteilsenden1] =
        AddCommand("anBedienteilsenden1", Qt::Key_F5, &TForm1::anBedienteilsenden1Click);
    QAction* klonen = AddCommand("KlonenF61", {}, nullptr);
    klonen->setEnabled(false);
    klonen->setVisible(false);
    actions_[TextTarget::KlonenF61] = klonen;
    actions_[TextTarget::Displaytextebearbeiten1] =
        AddCommand("Displaytextebearbeiten1", Qt::Key_F7, &TForm1::Displaytextebearbeiten1Click);
    actions_[TextTarget::Standardwerteanzeigen1] =
        AddCommand("Standardwerteanzeigen1", Qt::Key_F8, &TForm1::Standardwerteanzeigen1Click);
    actions_[TextTarget::Info1] = AddCommand("Info1", {}, &TForm1::Info1Click);
}

QLabel* TForm1::AddLabel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

void TForm1::BuildTopPanel() {
    QFrame* panel = MakePanel(centralWidget(), "Panel1", {0, 0, 593, 105});
    QLabel* label = AddLabel(panel, "Label3", {9, 4, 575, 93});
    MakeNote(label);
    labels_[TextTarget::Label3] = label;
}

void TForm1::BuildPortChoice() {
    ComRadioGroup1 = MakeGroupBox(centralWidget(), "ComRadioGroup1", {343, 104, 122, 80});
    groups_[TextTarget::ComRadioGroup1] = ComRadioGroup1;
    // More ports than the box holds scroll.
    auto* list = new QWidget;
    auto* buttons = new QVBoxLayout(list);
    buttons->setContentsMargins(4, 0, 4, 0);
    buttons->setSpacing(0);
    comButtons_ = new QButtonGroup(this);
    for (int index = 0; index < static_cast<int>(portNames_.size()); ++index) {
        const QString name = QFile::decodeName(portNames_[index].c_str());
        auto* button = new QRadioButton(name, list);
        button->setToolTip(name);
        comButtons_->addButton(button, index);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    auto* frame = new QVBoxLayout(ComRadioGroup1);
    frame->setContentsMargins(2, 0, 2, 2);
    frame->addWidget(scroll);
    connect(comButtons_, &QButtonGroup::idClicked, this,
            [this](int index) { RunGuarded([this, index] { ComRadioGroup1Click(index); }); });
}

void TForm1::BuildLampBox() {
    GroupBox1 = MakeGroupBox(centralWidget(), "GroupBox1", {472, 104, 121, 80});
    groups_[TextTarget::GroupBox1] = GroupBox1;
    ComLed1 = new ComLed(GroupBox1);
    ComLed1->setObjectName(QStringLiteral("ComLed1"));
    ComLed1->setGeometry(32, 32, 49, 25);
}

void TForm1::BuildNotePanel() {
    QFrame* panel = MakePanel(centralWidget(), "Panel2", {343, 188, 250, 101});
    QPalette note = panel->palette();
    note.setBrush(QPalette::Window, note.toolTipBase());
    note.setBrush(QPalette::WindowText, note.toolTipText());
    panel->setPalette(note);
    panel->setAutoFillBackground(true);
    QLabel* label = AddLabel(panel, "Label2", {5, 5, 239, 92});
    MakeNote(label);
    labels_[TextTarget::Label2] = label;
}

void TForm1::BuildLegend() {
    GroupBox2 = MakeGroupBox(centralWidget(), "GroupBox2", {343, 296, 250, 155});
    groups_[TextTarget::GroupBox2] = GroupBox2;
    struct LegendLine {
        TextTarget target;
        const char* name;
        int top;
    };
    const LegendLine lines[] = {
        {TextTarget::StaticText2, "StaticText2", 17},
        {TextTarget::StaticText3, "StaticText3", 33},
        {TextTarget::StaticText4, "StaticText4", 48},
        {TextTarget::StaticText5, "StaticText5", 63},
        {TextTarget::StaticText6, "StaticText6", 78},
        {TextTarget::StaticText1, "StaticText1", 93},
        {TextTarget::StaticText11, "StaticText11", 108},
    };
    for (const LegendLine& line : lines)
        labels_[line.target] = AddLabel(GroupBox2, line.name, {18, line.top, 0, 0});
    QLabel* footer = AddLabel(GroupBox2, "Label1", {2, 122, 245, 28});
    MakeNote(footer);
    QFont bold = footer->font();
    bold.setBold(true);
    footer->setFont(bold);
    labels_[TextTarget::Label1] = footer;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    CentreOnScreen(*this);
    // Without a window manager nothing else gives the window the keyboard.
    activateWindow();
    RunGuarded([this] { FormShow(); });
}

void TForm1::FormShow() {
    SelectComPort(ClampComNr(data_.ComNr, static_cast<int>(portNames_.size())));
    BuildLanguageItems();
    const std::string configured = data_.CurrentLanguageFile;
    LoadLanguageFile(configured, data_.texts, data_.CurrentLanguageFile);
    LoadStandardValues(data_.modes, displayTexts);
    ApplyTexts();
    WidgetGrid grid = GridSeam();
    SetUpGrid(displayTexts, grid);
    StringGrid1->SetColumnWidth(ColumnName, GridNameColumnWidth);
    StringGrid1->setFocus();
}

// Selecting an entry applies its port exactly as a click does; an unchanged selection
// leaves ComNr as it is.
void TForm1::SelectComPort(int index) {
    if (index == comButtons_->checkedId()) return;
    comButtons_->button(index)->setChecked(true);
    ComRadioGroup1Click(index);
}

// The choice stands even when an open port cannot be re-opened under the new name: the
// port is then closed, and the next command tries the chosen one and says if it fails.
void TForm1::ComRadioGroup1Click(int index) {
    data_.ComNr = index;
    ComPort1.SetPortName(portNames_[index]);
}

void TForm1::BuildLanguageItems() {
    const LanguageMenu menu =
        BuildLanguageMenu(QFile::encodeName(programDir_).toStdString(), data_.CurrentLanguageFile);
    data_.LanguageFiles = menu.LanguageFiles;
    Sprache1->menuAction()->setEnabled(!menu.LanguageFiles.empty());
    for (int index = 0; index < static_cast<int>(menu.Captions.size()); ++index) {
        QAction* item = Sprache1->addAction(ToQString(menu.Captions[index]));
        item->setCheckable(true);
        item->setChecked(index == menu.Checked);
        connect(item, &QAction::triggered, this,
                [this, index] { RunGuarded([this, index] { SpracheClick(index); }); });
    }
}

void TForm1::SpracheClick(int index) {
    const QList<QAction*> items = Sprache1->actions();
    for (QAction* item : items)
        item->setChecked(false);
    items[index]->setChecked(true);
    LoadLanguageFile(data_.LanguageFiles[index], data_.texts, data_.CurrentLanguageFile);
    ApplyTexts();
}

void TForm1::ApplyTexts() {
    for (const auto& [target, text] : TextsToApply(data_.texts, displayTexts, ProgramFileName()))
        ApplyText(target, ToQString(text));
}

void TForm1::ApplyText(TextTarget target, const QString& text) {
    if (const auto action = actions_.find(target); action != actions_.end()) {
        action->second->setText(text);
    } else if (const auto label = labels_.find(target); label != labels_.end()) {
        label->second->setText(text);
        // One-line texts are sized to their text.
        if (!label->second->wordWrap()) label->second->adjustSize();
    } else if (const auto group = groups_.find(target); group != groups_.end()) {
        group->second->setTitle(text);
    } else if (target == TextTarget::MainTitle) {
        setWindowTitle(text);
    } else if (target == TextTarget::Sprache1) {
        Sprache1->setTitle(text);
    } else if (target == TextTarget::GridHeaderNumber) {
        StringGrid1->SetText(ColumnNumber, 0, text);
    } else if (target == TextTarget::GridHeaderName) {
        StringGrid1->SetText(ColumnName, 0, text);
    } else if (target == TextTarget::HintSwitchA) {
        Panel3->SetHint(SwitchColumns::ColumnA, text);
    } else if (target == TextTarget::HintSwitchB) {
        Panel3->SetHint(SwitchColumns::ColumnB, text);
    } else if (target == TextTarget::InfoTitle) {
        ZeltoInfoDlg->setWindowTitle(text);
    } else {
        ZeltoSpaltenBezDlg->ApplyText(target, text);
    }
}

WidgetGrid TForm1::GridSeam() {
    return WidgetGrid(*StringGrid1, *Panel3);
}

// What the user sees in the grid is what the command reads: an open cell editor is
// committed first, so nothing typed is lost or written over the command's result later.
void TForm1::RunTransfer(void (*command)(TransferContext&)) {
    StringGrid1->CommitEdit();
    RealPause pause;
    ProgressBarWidget bar(*ProgressBar1);
    MessageBoxes messages(this);
    WidgetGrid grid = GridSeam();
    TransferContext context{ComPort1, pause,       bar,          messages,   data_.texts,
                            grid,     data_.modes, displayTexts, data_.image};
    command(context);
}

void TForm1::RunGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

void TForm1::Ende2Click() {
    close();
}

void TForm1::ausBedienteilauslesen1Click() {
    RunTransfer(::ReadFromUnit);
}

void TForm1::anBedienteilsenden1Click() {
    RunTransfer(::SendToUnit);
}

void TForm1::Displaytextebearbeiten1Click() {
    KeyboardBackAfterModal keyboard;
    if (!ZeltoSpaltenBezDlg->Execute(displayTexts)) return;
    WidgetGrid grid = GridSeam();
    ShowHeaders(displayTexts, grid);
    ApplyTexts();
}

void TForm1::Standardwerteanzeigen1Click() {
    StringGrid1->CommitEdit();
    LoadStandardValues(data_.modes, displayTexts);
    WidgetGrid grid = GridSeam();
    ShowStandardValues(data_.modes, displayTexts, grid);
}

void TForm1::Info1Click() {
    ZeltoInfoDlg->Execute();
}
