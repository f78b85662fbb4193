#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "e2e/SimProcess.h"
#include "platform/SerialPort.h"
#include "support/TempDir.h"
#include "ui/ConnectionLamp.h"
#include "ui/FixedPorts.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"
#include "ui/PortButton.h"

using namespace qk7;

// An error inside a command is shown by the command itself, and the tool goes on. The test
// program's QApplication has no notify() of its own: an exception that left a command would reach
// the test through Qt's event code.
namespace {

constexpr char MissingPort[] = "/nonexistent/qk7-port";

// The main window in the built-in language, or in that of the language file.
struct Windows {
    explicit Windows(const std::string& line, const std::string& languageFile = {})
        : data{.CurrentLanguageFile = languageFile},
          window(data, port, FixedPorts({line, MissingPort}), QDir::currentPath()) {
        window.show();
    }
    QTableWidget& Grid() { return *window.findChild<QTableWidget*>("grid"); }
    // Mode 1 named, with the given lead time and values that every unit takes as they are.
    void FillFirstRow(const QString& leadTime) {
        const QStringList row = {"Duell", leadTime, "3.0", "2.0", "5"};
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            Grid().item(1, column)->setText(row[column - ColumnName]);
    }
    // Presses the key and returns the boxes that it opened.
    std::vector<SeenModal> Press(Qt::Key key) {
        window.activateWindow(); // the offscreen platform does not after a box
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        ModalAnswerer answerer;
        QTest::keyClick(&Grid(), key);
        return answerer.seen;
    }

    AppData data;
    SerialPort port;
    MainWindow window;
};

class CommandErrors : public testing::Test {
protected:
    CommandErrors()
        : previousDir_(QDir::currentPath()), previousName_(QApplication::applicationName()) {
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setApplicationName(QStringLiteral("QK_7")); // as the program names itself
        QDir::setCurrent(QString::fromStdString(workDir.Path().string()));
    }
    ~CommandErrors() override {
        QDir::setCurrent(previousDir_);
        QApplication::setApplicationName(previousName_);
    }

    TempDir workDir;
    QString previousDir_;
    QString previousName_;
};

void ExpectErrorReport(const std::vector<SeenModal>& seen, const QString& text) {
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "QK_7");
    EXPECT_EQ(seen[0].text, text);
}

TEST_F(CommandErrors, CellThatIsNoNumberIsReportedAndTheNextSendingWorks) {
    SimProcess sim({"--protocol", "block"});
    Windows app(sim.LinePath());
    app.FillFirstRow("abc");
    const std::vector<SeenModal> report = app.Press(Qt::Key_F5);
    ExpectErrorReport(report, "'abc' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(report.at(0).detail, "Nummer 1, Spalte VZ") << "the mode and the column";
    EXPECT_FALSE(app.port.Connected()) << "after a failure the lamp says: not connected";

    app.FillFirstRow("1.5");
    const std::vector<SeenModal> seen = app.Press(Qt::Key_F5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Daten erfolgreich übertragen !");
}

// The box names the port in the window's language, and gives the system's reason.
TEST_F(CommandErrors, LineThatHangsUpIsReportedForBothCommands) {
    struct Case {
        bool send;
        std::string languageFile;
        QString title;
        QString text; // %1: the line
    };
    for (const Case& c :
         {Case{false, "", "Fehler", "Die Verbindung über %1 ist abgebrochen."},
          Case{true, "", "Fehler", "Die Verbindung über %1 ist abgebrochen."},
          Case{true, QK7_LANGUAGES_DIR "/langu.en", "Error", "The connection over %1 was lost."}}) {
        SCOPED_TRACE(c.title.toStdString() + (c.send ? " sending" : " read-out"));
        SimProcess sim({"--protocol", "record", "--hang-up-after", "30"});
        Windows app(sim.LinePath(), c.languageFile);
        if (c.send) app.FillFirstRow("1.5");
        const std::vector<SeenModal> seen = app.Press(c.send ? Qt::Key_F5 : Qt::Key_F4);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, c.title);
        const QString lost = c.text.arg(QString::fromStdString(sim.LinePath()));
        // A sending cut off goes on to say what the unit took of it.
        if (c.send)
            EXPECT_TRUE(seen[0].text.startsWith(lost + QLatin1Char('\n')))
                << seen[0].text.toStdString();
        else
            EXPECT_EQ(seen[0].text, lost);
        EXPECT_EQ(seen[0].detail, "the connection was lost");
        EXPECT_FALSE(app.port.Connected());
        EXPECT_FALSE(app.window.findChild<ConnectionLamp*>("lamp")->isLit());
    }
}

// A read-out that timed out leaves the port closed, so the lamp says "not connected";
// a port that is not there can be chosen, and the next command tries it.
TEST_F(CommandErrors, FailedReadOutLeavesThePortClosedAndAnotherCanBeChosen) {
    SimProcess sim({"--protocol", "block", "--dump-bytes", "0"});
    Windows app(sim.LinePath());
    const std::vector<SeenModal> timedOut = app.Press(Qt::Key_F4);
    ASSERT_EQ(timedOut.size(), 1u);
    ASSERT_EQ(timedOut[0].text, "Fehler beim Auslesen!");
    EXPECT_FALSE(app.port.Connected());

    auto* missing = app.window.findChildren<PortButton*>()[1];
    ASSERT_EQ(missing->portName(), MissingPort);
    std::vector<SeenModal> seen;
    {
        ModalAnswerer answerer;
        QTest::mouseClick(missing, Qt::LeftButton);
        seen = answerer.seen;
    }
    EXPECT_TRUE(seen.empty());

    EXPECT_TRUE(missing->isChecked());
    EXPECT_EQ(app.data.ComNr, 1);
    EXPECT_EQ(app.port.PortName(), MissingPort);
    EXPECT_FALSE(app.port.Connected());
    EXPECT_FALSE(app.window.findChild<ConnectionLamp*>("lamp")->isLit());

    const std::vector<SeenModal> next = app.Press(Qt::Key_F4);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].text, "Fehler beim Öffnen der COM-Schnittstelle !");
}

// A value the unit would get otherwise is shown before anything goes out: Escape sends
// nothing, "send anyway" sends as the tool always has.
TEST_F(CommandErrors, ChangedCellsAreListedBeforeTheSending) {
    SimProcess sim({"--protocol", "block"});
    Windows app(sim.LinePath());
    app.FillFirstRow("100");

    const std::vector<SeenModal> cancelled = app.Press(Qt::Key_F5);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].className, "qk7::ChangesDialog");
    EXPECT_EQ(cancelled[0].title, "Vor dem Senden");
    EXPECT_TRUE(sim.Received().empty()) << "nothing of a sending reached the unit";
    EXPECT_EQ(app.Grid().item(1, ColumnLead)->text(), "100");
    EXPECT_FALSE(app.port.Connected());

    std::vector<SeenModal> seen;
    {
        ModalAnswerer answerer([](QWidget& modal) {
            if (auto* send = modal.findChild<QPushButton*>("sendAnyway"))
                send->click();
            else
                static_cast<QDialog&>(modal).accept();
        });
        app.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
        QTest::keyClick(&app.Grid(), Qt::Key_F5);
        seen = answerer.seen;
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Daten erfolgreich übertragen !");
    EXPECT_FALSE(sim.Received().empty());
    EXPECT_EQ(app.Grid().item(1, ColumnLead)->text(), "99.9");
}

} // namespace
