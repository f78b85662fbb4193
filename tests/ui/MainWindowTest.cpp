#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "i18n/TextTable.h"
#include "ui/ConnectionLamp.h"
#include "ui/GridWidget.h"
#include "ui/PortButton.h"

using namespace qk7;

namespace {

QString Text(int slot) {
    TextTable texts{};
    LoadBuiltInTexts(texts);
    return QString::fromLatin1(texts[slot]);
}

bool AnyBoxTicked(const MainWindow& window) {
    for (int n = 0; n < SwitchCount; ++n)
        if (window.findChild<QCheckBox*>(QStringLiteral("switchBox%1").arg(n))->isChecked())
            return true;
    return false;
}

TEST_F(MainWindowTest, StartsWithRowNumbersHeadersAndNothingFilledIn) {
    Start();
    EXPECT_EQ(ShownTitle(windows->main), "Einstellungen Bedienteil QK7");
    EXPECT_EQ(windows->main.centralWidget()->size(), QSize(593, 470));
    const QStringList headers = {" Nr.", "Bezeichnung", "VZ", "SZ", "NZ", "RP"};
    for (int column = 0; column < GridColumns; ++column) {
        EXPECT_EQ(Cell(column, 0), headers[column]);
        const int width = column == ColumnName ? GridNameColumnWidth : GridDefaultColumnWidth;
        EXPECT_EQ(Grid().columnWidth(column), width + GridLineWidth) << column;
    }
    for (int row = 1; row < GridRows; ++row) {
        EXPECT_EQ(Cell(ColumnNumber, row), QString::number(row));
        for (int column = ColumnName; column < GridColumns; ++column)
            EXPECT_EQ(Cell(column, row), "") << column << "," << row;
    }
    EXPECT_FALSE(AnyBoxTicked(windows->main));
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    EXPECT_EQ(Grid().currentRow(), 1);
    EXPECT_EQ(Grid().currentColumn(), ColumnName);
    const auto* bar = Find<QProgressBar>("progress");
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(Find<ConnectionLamp>("lamp")->isLit());
    // Without language files the menu is there but greyed.
    EXPECT_FALSE(Find<QMenu>("languageMenu")->menuAction()->isEnabled());
    EXPECT_EQ(Find<QMenu>("languageMenu")->title(), "Sprache");
    const QAction* klonen = Find<QAction>("cloneCommand");
    EXPECT_FALSE(klonen->isVisible());
    EXPECT_FALSE(klonen->isEnabled());
    EXPECT_TRUE(klonen->shortcut().isEmpty());
}

struct PortCase {
    std::vector<std::string> ports;
    int storedComNr;
    std::string storedComName;
    int selected; // -1: none
    int comNr;    // afterwards
    std::string comName;
};

void PrintTo(const PortCase& c, std::ostream* out) {
    *out << c.ports.size() << " ports, stored " << c.storedComNr << " \"" << c.storedComName
         << "\"";
}

class PortChoice : public MainWindowTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortChoice, SelectsTheStoredPortByNameElseTheStoredEntryWithinTheList) {
    const PortCase& c = GetParam();
    data.ComNr = c.storedComNr;
    data.ComName = c.storedComName;
    Start(c.ports);
    const QList<QRadioButton*> buttons = Find<QWidget>("portChoice")->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.ports.size()));
    for (int index = 0; index < buttons.size(); ++index)
        EXPECT_EQ(buttons[index]->isChecked(), index == c.selected) << index;
    EXPECT_EQ(data.ComNr, c.comNr);
    EXPECT_EQ(data.ComName, c.comName);
    EXPECT_EQ(port.PortName(), c.selected < 0 ? "COM1" : c.ports[c.selected]);
}

const std::vector<std::string> ThreePorts = {"COM1", "COM10", "COM2"};
INSTANTIATE_TEST_SUITE_P(, PortChoice,
                         ::testing::Values(PortCase{ThreePorts, 2, "", 2, 2, "COM2"},
                                           PortCase{ThreePorts, 0, "", 0, 0, "COM1"},
                                           PortCase{ThreePorts, 7, "", 2, 2, "COM2"},
                                           PortCase{ThreePorts, -1, "", -1, -1, ""},
                                           // an unchanged selection keeps the stored values
                                           PortCase{ThreePorts, -5, "", -1, -5, ""},
                                           PortCase{{}, 0, "", -1, 0, ""},
                                           // the name wins where the list has it
                                           PortCase{ThreePorts, 0, "COM2", 2, 2, "COM2"},
                                           PortCase{ThreePorts, -1, "COM10", 1, 1, "COM10"}));

// A stored port that is not there is never replaced by the port at its stored place: it
// stays chosen, listed as absent, and the status line says so.
TEST_F(MainWindowTest, AStoredPortThatIsNotThereStaysChosenAndNoOtherIs) {
    for (const std::vector<std::string>& ports : {ThreePorts, std::vector<std::string>{}}) {
        data.ComNr = 1;
        data.ComName = "COM7";
        Start(ports);
        QStringList shown;
        QString checked;
        for (const QRadioButton* button :
             Find<QWidget>("portChoice")->findChildren<QRadioButton*>()) {
            shown << static_cast<const PortButton*>(button)->portName();
            if (button->isChecked()) checked = shown.back();
        }
        QStringList expected;
        for (const std::string& name : ports)
            expected << QString::fromStdString(name);
        expected.insert(ports.empty() ? 0 : 3, "COM7");
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(checked, "COM7");
        EXPECT_EQ(port.PortName(), "COM7");
        EXPECT_EQ(data.ComNr, 1);
        EXPECT_EQ(data.ComName, "COM7");
        EXPECT_EQ(Find<QLabel>("statusText")->text(),
                  "Die gespeicherte COM-Schnittstelle COM7 ist nicht da; bitte eine w\u00e4hlen.");
        windows.reset();
    }
}

// The adapter chosen once is found again on another USB socket, under its new name, and
// the settings then hold that name and place.
TEST_F(MainWindowTest, TheStoredAdapterIsFoundOnAnotherSocket) {
    const UsbIds ftdi{0x0403, 0x6001};
    std::vector<PortInfo> ports = {{.name = "/dev/ttyUSB0", .usb = ftdi, .serialNumber = "A1"},
                                   {.name = "/dev/ttyUSB1", .usb = ftdi, .serialNumber = "B2"}};
    const auto start = [&] {
        auto window = std::make_unique<MainWindow>(
            data, port, [ports] { return ports; }, QString::fromStdString(programPath.string()));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    };
    auto window = start();
    const auto buttons = window->findChildren<PortButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // Elided to the list's width where the fonts are wider.
    EXPECT_TRUE(buttons[0]->text().split('\n').value(1).startsWith("FTDI"))
        << buttons[0]->text().toStdString();
    EXPECT_EQ(buttons[0]->accessibleName(), "/dev/ttyUSB0 FTDI (0403:6001)");
    QTest::mouseClick(window->findChild<QWidget*>("portChoice")->findChildren<QRadioButton*>()[1],
                      Qt::LeftButton);
    EXPECT_EQ(data.comSerialNumber, "B2");
    EXPECT_EQ(data.comUsbId, "0403:6001");
    window.reset();

    // Plugged in elsewhere: B2 is now the first port, A1 the second.
    ports[0].serialNumber = "B2";
    ports[1].serialNumber = "A1";
    window = start();
    EXPECT_EQ(port.PortName(), "/dev/ttyUSB0");
    EXPECT_EQ(data.ComName, "/dev/ttyUSB0");
    EXPECT_EQ(data.ComNr, 0);
    EXPECT_EQ(data.comSerialNumber, "B2");
}

TEST_F(MainWindowTest, ClickingAPortChoosesItAndItsIndex) {
    Start({"/dev/qk7-a", "/dev/qk7-b", "/dev/qk7-c"});
    auto* button = Find<QWidget>("portChoice")->findChildren<QRadioButton*>()[1];
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(data.ComNr, 1);
    EXPECT_EQ(data.ComName, "/dev/qk7-b");
    EXPECT_EQ(port.PortName(), "/dev/qk7-b");
}

// What a function key did, seen from outside the window.
struct KeyCase {
    const char* name;
    Qt::Key key;
    bool whileEditing; // the key is pressed in an open editor of row 1's name, holding "X"
    bool windowOpen;
    QString modalTitle; // the modal window the key opened, if any
    QString modalText;
    QString nameAfter; // row 1's name once the key has acted
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class FunctionKeys : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FunctionKeys, ActWhereverTheFocusIs) {
    const KeyCase& c = GetParam();
    Start();
    QWidget* target = &Grid();
    if (c.whileEditing) {
        target = EditCell(ColumnName, 1);
        QTest::keyClicks(target, "X");
    }
    ModalAnswerer answerer;
    QTest::keyClick(target, c.key);
    QTest::qWait(50);

    EXPECT_EQ(windows->main.isVisible(), c.windowOpen);
    if (c.modalTitle.isEmpty()) {
        EXPECT_TRUE(answerer.seen.empty()) << answerer.seen.front().title.toStdString();
    } else {
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, c.modalTitle);
        EXPECT_EQ(answerer.seen[0].text, c.modalText);
    }
    if (c.windowOpen) {
        // Only F6 leaves an open editor open; none of the keys opens one.
        EXPECT_EQ(Find<GridWidget>("grid")->isEditing(), c.whileEditing && c.key == Qt::Key_F6);
        Grid().setCurrentCell(2, 2); // closes an editor still open, keeping its text
        EXPECT_EQ(Cell(ColumnName, 1), c.nameAfter);
    }
}

const QString OpenFailed = "Fehler beim Öffnen der COM-Schnittstelle !";
// The name being typed is an unsent edit: F2, F4 and F8 ask first, and Escape keeps it.
const QString Unsent = "Nicht gesendete Änderungen";
const QString UnsentQuestion = "Die Tabelle enthält Änderungen, die weder gesendet noch "
                               "gespeichert sind. Sie gehen dabei verloren.";
INSTANTIATE_TEST_SUITE_P(
    , FunctionKeys,
    ::testing::Values(KeyCase{"F2", Qt::Key_F2, false, false, {}, {}, {}},
                      KeyCase{"F2Editing", Qt::Key_F2, true, true, Unsent, UnsentQuestion, "X"},
                      KeyCase{"F4", Qt::Key_F4, false, true, "Fehler", OpenFailed, ""},
                      KeyCase{"F4Editing", Qt::Key_F4, true, true, Unsent, UnsentQuestion, "X"},
                      KeyCase{"F5", Qt::Key_F5, false, true, "Fehler", "keine Daten zu senden !",
                              ""},
                      // the name being typed counts: the send goes on to open the port
                      KeyCase{"F5Editing", Qt::Key_F5, true, true, "Fehler", OpenFailed, "X"},
                      KeyCase{"F6", Qt::Key_F6, false, true, {}, {}, ""},
                      KeyCase{"F6Editing", Qt::Key_F6, true, true, {}, {}, "X"},
                      KeyCase{"F7", Qt::Key_F7, false, true, "Displaytexte F7", {}, ""},
                      KeyCase{"F7Editing", Qt::Key_F7, true, true, "Displaytexte F7", {}, "X"},
                      KeyCase{"F8", Qt::Key_F8, false, true, {}, {}, "Standard A"},
                      KeyCase{"F8Editing", Qt::Key_F8, true, true, Unsent, UnsentQuestion, "X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, StandardValuesFillTheGridAndKeepUnnamedRows) {
    Start();
    Grid().item(5, ColumnShot)->setText("1.5");
    ModalAnswerer answerer(DiscardEdits);
    QTest::keyClick(&Grid(), Qt::Key_F8);
    const QStringList row1 = {"Standard A", "7.0", "8.0", "2.0", "1"};
    const QStringList row4 = {"Zelto", "7.0", "3.0", "2.0", "5"};
    for (int column = ColumnName; column < GridColumns; ++column) {
        EXPECT_EQ(Cell(column, 1), row1[column - 1]);
        EXPECT_EQ(Cell(column, 4), row4[column - 1]);
    }
    EXPECT_EQ(Cell(ColumnName, 5), "");
    EXPECT_EQ(Cell(ColumnShot, 5), "1.5");
}

TEST_F(MainWindowTest, DisplayTextsDialogRenewsHeadersAndLegendOnOkOnly) {
    Start();
    const auto setLeadLabel = [](const char* button) {
        return [button](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("leadTime");
            edit->selectAll();
            QTest::keyClicks(edit, "LZ");
            QTest::mouseClick(dialog.findChild<QWidget*>(button), Qt::LeftButton);
        };
    };
    {
        ModalAnswerer answerer(setLeadLabel("cancelButton"));
        QTest::keyClick(&Grid(), Qt::Key_F7);
        ASSERT_EQ(answerer.seen.size(), 1u);
    }
    EXPECT_EQ(Cell(ColumnLead, 0), "VZ");
    EXPECT_TRUE(Find<QLabel>("legendLeadTime")->text().startsWith("VZ = "));
    // The offscreen platform gives nothing the focus back when a dialog closes; under load
    // the activation can come late, and a key pressed before it goes nowhere.
    windows->main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->main));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !QApplication::activeModalWidget() && QApplication::activeWindow() == &windows->main;
    }));
    {
        ModalAnswerer answerer(setLeadLabel("okButton"));
        QTest::keyClick(&Grid(), Qt::Key_F7);
        ASSERT_EQ(answerer.seen.size(), 1u);
    }
    EXPECT_EQ(data.unit.displayTexts[0], "LZ");
    EXPECT_EQ(Cell(ColumnLead, 0), "LZ");
    EXPECT_EQ(Find<QLabel>("legendLeadTime")->text(), "LZ" + Text(18));
}

// Without a window manager nothing else gives the keyboard back to the main window.
TEST_F(MainWindowTest, TheKeyboardComesBackToTheWindowAfterInfo) {
    Start();
    {
        ModalAnswerer answerer;
        Find<QAction>("infoCommand")->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows->main; }));
}

TEST_F(MainWindowTest, InfoShowsItsDialogEachTime) {
    Start();
    ModalAnswerer answerer;
    for (int time = 0; time < 2; ++time)
        Find<QAction>("infoCommand")->trigger();
    ASSERT_EQ(answerer.seen.size(), 2u);
    for (const SeenModal& seen : answerer.seen) {
        EXPECT_EQ(seen.className, "qk7::InfoDialog");
        EXPECT_EQ(seen.title, "Info " + QApplication::applicationFilePath().section('/', -1));
    }
}

// The search holds the port list still, as a transfer does; an end asked for meanwhile
// ends the program once the search closes.
TEST_F(MainWindowTest, AnEndAskedDuringTheUnitSearchComesWhenItCloses) {
    Start();
    ModalAnswerer answerer([&](QWidget& modal) {
        windows->main.quitWhenIdle();
        static_cast<QDialog&>(modal).reject();
    });
    Find<QAction>("findUnitCommand")->trigger();
    ASSERT_EQ(answerer.seen.size(), 1u);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // it never came
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
