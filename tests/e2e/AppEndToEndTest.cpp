#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTest>

#include "e2e/SimProcess.h"
#include "e2e/Station.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"
#include "ui/ConnectionLamp.h"
#include "ui/FixedPorts.h"
#include "ui/GridWidget.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"

using namespace qk7;

namespace {

// The program's three windows with the simulator's line as the only port.
struct App {
    explicit App(const std::string& line)
        : window(data, port, FixedPorts({line}), QDir::currentPath()) {
        window.show();
    }
    QTableWidget& Grid() { return *window.findChild<QTableWidget*>("grid"); }
    QString Cell(int column, int row) { return Grid().item(row, column)->text(); }

    AppData data;
    SerialPort port;
    MainWindow window;
};

// Samples the lamp while a transfer runs (the transfer's pauses let timers fire).
struct LampWatch {
    explicit LampWatch(const ConnectionLamp& lamp) {
        QObject::connect(&timer, &QTimer::timeout, [&] { sawLit = sawLit || lamp.isLit(); });
        timer.start(1);
    }
    QTimer timer;
    bool sawLit = false;
};

class AppEndToEnd : public testing::TestWithParam<const char*> {
protected:
    AppEndToEnd() : previousDir_(QDir::currentPath()) {
        QApplication::setQuitOnLastWindowClosed(false);
        // No K7Std.txt here: F8 gives the built-in standard values.
        QDir::setCurrent(QString::fromStdString(workDir.Path().string()));
    }
    ~AppEndToEnd() override { QDir::setCurrent(previousDir_); }

    // What the transfer core alone sends for the built-in standard values with row 4
    // renamed, through a simulator of its own.
    std::vector<std::uint8_t> ExpectedSending() {
        SimProcess sim({"--protocol", GetParam()});
        Station tool(sim.LinePath());
        LoadStandardValuesFrom("", tool.modes, tool.displayTexts);
        ShowStandardValues(tool.modes, tool.displayTexts, tool.grid);
        tool.grid.SetCell(ColumnName, 4, "Training");
        tool.Send();
        return sim.Received();
    }

    TempDir workDir;
    QString previousDir_;
};

TEST_P(AppEndToEnd, F8AndF5SendTheStandardValuesAndF4ShowsThemAgain) {
    SimProcess sim({"--protocol", GetParam()});
    App app(sim.LinePath());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    const auto& lamp = *app.window.findChild<ConnectionLamp*>("lamp");

    QTest::keyClick(&app.Grid(), Qt::Key_F8);
    ASSERT_EQ(app.Cell(ColumnName, 4), "Zelto");
    // F5 pressed while the new name is still in the cell editor.
    app.Grid().setCurrentCell(4, ColumnName);
    app.Grid().editItem(app.Grid().item(4, ColumnName));
    QWidget* editor = QApplication::focusWidget();
    editor->setProperty("text", "Training");
    {
        ModalAnswerer answerer;
        LampWatch watch(lamp);
        QTest::keyClick(editor, Qt::Key_F5);
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Meldung");
        EXPECT_EQ(answerer.seen[0].text, "Daten erfolgreich übertragen !");
        EXPECT_TRUE(watch.sawLit);
    }
    EXPECT_FALSE(lamp.isLit());
    EXPECT_EQ(sim.Received(), ExpectedSending());

    // Forget the grid, then read the unit out, throwing those edits away.
    app.Grid().item(4, ColumnName)->setText("");
    app.Grid().item(1, ColumnShot)->setText("");
    app.window.activateWindow(); // the offscreen platform does not after a box
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    {
        ModalAnswerer answerer(DiscardEdits);
        QTest::keyClick(&app.Grid(), Qt::Key_F4);
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].title, "Nicht gesendete Änderungen");
    }
    EXPECT_EQ(app.Cell(ColumnName, 4), "Training");
    EXPECT_EQ(app.Cell(ColumnName, 1), "Standard A");
    EXPECT_EQ(app.Cell(ColumnShot, 1), "8.0");
    EXPECT_EQ(app.Cell(ColumnRepetitions, 4), "5");
    EXPECT_FALSE(lamp.isLit());
    EXPECT_FALSE(app.port.Connected());
}

// Until a unit is seen the older generation's limits decide the marked cells; after a
// read-out, the limits of the unit read.
TEST_P(AppEndToEnd, CellsAreMarkedByTheLimitsOfTheUnitLastRead) {
    SimProcess sim({"--protocol", GetParam()});
    App app(sim.LinePath());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    GridWidget& grid = *app.window.findChild<GridWidget*>("grid");
    QTest::keyClick(&grid, Qt::Key_F8);
    grid.item(1, ColumnLead)->setText("0.5");
    EXPECT_EQ(grid.markTip(ColumnLead, 1), "");
    {
        ModalAnswerer answerer(DiscardEdits); // the typed 0.5 is not sent
        QTest::keyClick(&grid, Qt::Key_F4);
        ASSERT_EQ(answerer.seen.size(), 1u);
    }
    ASSERT_EQ(app.Cell(ColumnName, 1), "Standard A");
    grid.item(1, ColumnLead)->setText("0.5");
    EXPECT_EQ(grid.markTip(ColumnLead, 1), std::string(GetParam()) == "record"
                                               ? "Erlaubt: 1.0 bis 99.9\nGesendet wird: 1.0"
                                               : "");
}

INSTANTIATE_TEST_SUITE_P(Generations, AppEndToEnd, testing::Values("block", "record"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
