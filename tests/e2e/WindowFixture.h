#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "platform/SerialPort.h"
#include "support/TempDir.h"
#include "ui/FixedPorts.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"

namespace qk7 {

// A unit's settings for the window tests: mode 1 differs from the built-in standard values
// in its name, shot and run-on times, repetitions and switch B.
inline constexpr char UnitHoldingDuell[] = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                           "Duell\n70\n30\n70\n5\n0\n1\n"
                                           "Standard B\n70\n60\n20\n1\n0\n0\n"
                                           "Standard C\n70\n40\n20\n1\n0\n0\n"
                                           "Zelto\n70\n30\n20\n5\n0\n0\n";

// The window over a line, driven as the user drives it; the steps of tests' tables act on
// it from outside the tests.
class WindowFixture : public testing::Test {
public:
    WindowFixture() : previousDir_(QDir::currentPath()) {
        QApplication::setQuitOnLastWindowClosed(false);
        QDir::setCurrent(QString::fromStdString(workDir.Path().string()));
    }
    ~WindowFixture() override { QDir::setCurrent(previousDir_); }

    void Start(const std::string& line = "/nonexistent/qk7-port") {
        window = std::make_unique<MainWindow>(data, port, FixedPorts({line}), QDir::currentPath());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }
    QTableWidget& Grid() const { return *window->findChild<QTableWidget*>("grid"); }
    QString Cell(int column, int row) const { return Grid().item(row, column)->text(); }
    QCheckBox& Box(int n) const {
        return *window->findChild<QCheckBox*>(QStringLiteral("switchBox%1").arg(n));
    }
    QAction& Action(const char* name) const { return *window->findChild<QAction*>(name); }
    QString Status() const { return window->findChild<QLabel*>("statusText")->text(); }

    // Types into a cell as the user does: editor, text, Return.
    void Type(int column, int row, const QString& text) {
        window->activateWindow(); // the offscreen platform does not after a modal window
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Grid().setCurrentCell(row, column);
        Grid().editItem(Grid().item(row, column));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Runs the command, answering every modal window with `answer`; returns what opened.
    std::vector<SeenModal> Run(const std::function<void()>& command,
                               std::function<void(QWidget&)> answer) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ModalAnswerer answerer(std::move(answer));
        command();
        QApplication::processEvents();
        return answerer.seen;
    }
    std::vector<SeenModal> Press(Qt::Key key, std::function<void(QWidget&)> answer) {
        return Run([&] { QTest::keyClick(&Grid(), key); }, std::move(answer));
    }

    TempDir workDir;
    AppData data;
    SerialPort port;
    std::unique_ptr<MainWindow> window;

private:
    QString previousDir_;
};

// Clicks the button of that name where the modal window has one; else closes it with OK.
inline std::function<void(QWidget&)> Click(const char* button) {
    return [button](QWidget& modal) {
        if (auto* wanted = modal.findChild<QPushButton*>(button))
            wanted->click();
        else
            static_cast<QDialog&>(modal).accept();
    };
}

} // namespace qk7
