#include "MainWindowFixture.h"

#include "FixedPorts.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace qk7 {

MainWindowTest::Windows::Windows(AppData& data, SerialPort& port, std::vector<std::string> ports,
                                 const QString& programDir)
    : main(data, port, FixedPorts(ports), programDir) {}

MainWindowTest::MainWindowTest() : previousDir_(QDir::currentPath()) {
    QApplication::setQuitOnLastWindowClosed(false);
    QDir::setCurrent(QString::fromStdString(workDir.Path().string()));
}

MainWindowTest::~MainWindowTest() {
    windows.reset();
    QDir::setCurrent(previousDir_);
}

void MainWindowTest::Start(std::vector<std::string> ports) {
    windows = std::make_unique<Windows>(data, port, std::move(ports),
                                        QString::fromStdString(programPath.string()));
    windows->main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->main));
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return windows->main.findChild<InfoDialog*>() &&
               windows->main.findChild<DisplayTextsDialog*>();
    }));
}

QWidget* MainWindowTest::EditCell(int column, int row) {
    QTableWidget& grid = Grid();
    grid.setCurrentCell(row, column);
    grid.editItem(grid.item(row, column));
    QWidget* editor = QApplication::focusWidget();
    EXPECT_NE(editor, &grid);
    return editor;
}

::testing::AssertionResult MainWindowTest::CellBecomes(int column, int row,
                                                       const QString& expected) const {
    if (QTest::qWaitFor([&] { return Cell(column, row) == expected; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "cell (" << column << "," << row << ") shows \"" << Cell(column, row).toStdString()
           << "\", not \"" << expected.toStdString() << "\"";
}

} // namespace qk7
