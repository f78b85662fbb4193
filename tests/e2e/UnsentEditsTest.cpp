#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "e2e/SimProcess.h"
#include "e2e/WindowFixture.h"
#include "model/StandardValues.h"
#include "platform/SerialPort.h"
#include "support/TempDir.h"
#include "ui/DisplayTextsDialog.h"
#include "ui/FixedPorts.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"

using namespace qk7;

// The window against a simulated unit: the guard before unsent edits are thrown away, undo
// and redo over every kind of change, the files of the new menu and the status line.
namespace {

// A standard-values file with mode 1 "Duell" (lead 7.0 s) and the display texts.
std::string StandardValuesFile(const std::string& name) {
    std::string file = "Bereit\r\nStart 1\r\nStart 2\r\nVZ\r\nSZ\r\nNZ\r\nRP\r\nZ\r\n";
    file += name + "\r\n70\r\n30\r\n20\r\n5\r\n1\r\n0\r\n";
    return file;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class UnsentEdits : public WindowFixture {};

struct GuardCase {
    const char* command;
    std::function<void(UnsentEdits&)> run;
    // Whether the command ran: the grid is no longer what was typed, or the window closed.
    std::function<bool(UnsentEdits&)> ran;
};

class GuardTest : public UnsentEdits, public testing::WithParamInterface<int> {};

std::vector<GuardCase> GuardCases() {
    const auto typedGone = [](UnsentEdits& test) { return test.Cell(ColumnName, 1) != "Typed"; };
    return {
        {"F2", [](UnsentEdits& t) { QTest::keyClick(&t.Grid(), Qt::Key_F2); },
         [](UnsentEdits& t) { return !t.window->isVisible(); }},
        {"close", [](UnsentEdits& t) { t.window->close(); },
         [](UnsentEdits& t) { return !t.window->isVisible(); }},
        {"F4", [](UnsentEdits& t) { QTest::keyClick(&t.Grid(), Qt::Key_F4); }, typedGone},
        {"F8", [](UnsentEdits& t) { QTest::keyClick(&t.Grid(), Qt::Key_F8); }, typedGone},
        {"open a recent file",
         [](UnsentEdits& t) {
             t.window->findChild<QMenu*>("recentFilesMenu")->actions().front()->trigger();
         },
         typedGone},
    };
}

// Without unsent edits the command runs at once; with them a question comes first:
// Escape keeps the edits, "discard" goes on.
TEST_P(GuardTest, AsksBeforeUnsentEditsAreThrownAway) {
    SimProcess sim({"--protocol", "block"});
    const GuardCase guard = GuardCases()[GetParam()];
    WriteFile(workDir.Path() / "other.txt", StandardValuesFile("Datei"));
    data.recentFiles = {(workDir.Path() / "other.txt").string()};
    Start(sim.LinePath());

    EXPECT_TRUE(Run([&] { guard.run(*this); }, Click("discard")).empty()) << guard.command;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    Type(ColumnName, 1, "Typed");
    EXPECT_TRUE(window->isWindowModified());
    const std::vector<SeenModal> kept = Run([&] { guard.run(*this); }, {}); // Escape
    ASSERT_EQ(kept.size(), 1u) << guard.command;
    EXPECT_EQ(kept[0].title, "Nicht gesendete \u00c4nderungen");
    EXPECT_FALSE(guard.ran(*this)) << guard.command;
    EXPECT_EQ(Cell(ColumnName, 1), "Typed");

    const std::vector<SeenModal> discarded = Run([&] { guard.run(*this); }, Click("discard"));
    ASSERT_GE(discarded.size(), 1u) << guard.command;
    EXPECT_EQ(discarded[0].title, "Nicht gesendete \u00c4nderungen");
    EXPECT_TRUE(guard.ran(*this)) << guard.command;
}

INSTANTIATE_TEST_SUITE_P(Commands, GuardTest, testing::Range(0, 5), [](const auto& info) {
    std::string name = GuardCases()[info.param].command;
    std::erase(name, ' ');
    return name;
});

struct UndoCase {
    const char* change;
    std::function<void(UnsentEdits&)> make;
    std::function<QString(UnsentEdits&)> shown; // what the change changes, as the window shows it
};

class UndoTest : public UnsentEdits, public testing::WithParamInterface<int> {};

std::vector<UndoCase> UndoCases() {
    const auto name = [](UnsentEdits& t) { return t.Cell(ColumnName, 1); };
    const auto discard = [](UnsentEdits& t, Qt::Key key) { t.Press(key, Click("discard")); };
    return {
        {"cell", [](UnsentEdits& t) { t.Type(ColumnName, 1, "Neu"); }, name},
        {"switch", [](UnsentEdits& t) { t.Box(0).click(); },
         [](UnsentEdits& t) { return QString::number(t.Box(0).isChecked()); }},
        {"display texts",
         [](UnsentEdits& t) {
             t.Run([&] { QTest::keyClick(&t.Grid(), Qt::Key_F7); },
                   [](QWidget& modal) {
                       auto& dialog = static_cast<DisplayTextsDialog&>(modal);
                       auto edits = dialog.findChildren<QLineEdit*>();
                       for (QLineEdit* edit : edits)
                           if (edit->text() == "VZ") edit->setText("LT");
                       static_cast<QDialog&>(dialog).accept(); // QFileDialog's own is protected
                   });
         },
         [](UnsentEdits& t) { return t.Cell(ColumnLead, 0); }},
        {"F4", [discard](UnsentEdits& t) { discard(t, Qt::Key_F4); }, name},
        {"F8", [discard](UnsentEdits& t) { discard(t, Qt::Key_F8); }, name},
        {"open",
         [](UnsentEdits& t) {
             t.Run([&] { t.window->findChild<QMenu*>("recentFilesMenu")->actions()[0]->trigger(); },
                   Click("discard"));
         },
         name},
    };
}

// Each kind of change is one step: Ctrl+Z brings back what was before, Ctrl+Y and
// Ctrl+Shift+Z bring the change again.
TEST_P(UndoTest, UndoesAndRedoesEachKindOfChange) {
    const UndoCase step = UndoCases()[GetParam()];
    SimProcess sim({"--protocol", "block"});
    WriteFile(workDir.Path() / "K7Std.txt", StandardValuesFile("Standard"));
    WriteFile(workDir.Path() / "other.txt", StandardValuesFile("Datei"));
    data.recentFiles = {(workDir.Path() / "other.txt").string()};
    Start(sim.LinePath());
    Type(ColumnName, 1, "Vorher");
    Box(0).setChecked(false);
    const QString before = step.shown(*this);

    step.make(*this);
    const QString after = step.shown(*this);
    ASSERT_NE(after, before) << step.change;
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(step.shown(*this), before) << step.change;
    QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(step.shown(*this), after) << step.change;
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(step.shown(*this), after) << step.change;
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoTest, testing::Range(0, 6), [](const auto& info) {
    std::string name = UndoCases()[info.param].change;
    std::erase(name, ' ');
    return name;
});

// Ctrl+Z takes back the last changes up to the limit, the oldest of them last.
TEST_F(UnsentEdits, UndoKeepsTheLastChangesUpToItsLimit) {
    SimProcess sim({"--protocol", "block"});
    Start(sim.LinePath());
    const int changes = ModeDocument::UndoSteps + 5;
    for (int change = 1; change <= changes; ++change)
        Type(ColumnName, 1, QString::number(change));
    for (int undo = 0; undo < changes; ++undo)
        QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(ColumnName, 1), QString::number(changes - ModeDocument::UndoSteps));
}

// A file saved from the grid and opened again sends the same bytes as the same values
// taken with F8.
TEST_F(UnsentEdits, SavedAndOpenedFileSendsWhatF8Sends) {
    SimProcess sim({"--protocol", "block"});
    WriteFile(workDir.Path() / "K7Std.txt", StandardValuesFile("Gr\xfc\xdf"
                                                               "e"));
    Start(sim.LinePath());
    Press(Qt::Key_F8, {});
    const std::vector<SeenModal> sent = Press(Qt::Key_F5, Click("sendAnyway"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "Daten erfolgreich übertragen !");
    const std::vector<std::uint8_t> byF8 = sim.Received();
    ASSERT_FALSE(byF8.empty());

    const std::string saved = (workDir.Path() / "saved.txt").string();
    Run([&] { Action("saveAsCommand").trigger(); },
        [&](QWidget& modal) {
            auto& dialog = static_cast<QFileDialog&>(modal);
            dialog.selectFile(QString::fromStdString(saved));
            static_cast<QDialog&>(dialog).accept(); // QFileDialog's own is protected
        });
    EXPECT_EQ(Status(), "Gespeichert: " + QString::fromStdString(saved));
    EXPECT_FALSE(window->isWindowModified());
    Type(ColumnName, 1, "Anders");
    Run([&] { window->findChild<QMenu*>("recentFilesMenu")->actions()[0]->trigger(); },
        Click("discard"));
    EXPECT_EQ(Cell(ColumnName, 1), "Gr\u00fc\u00dfe");
    EXPECT_EQ(Status(), "Geladen: " + QString::fromStdString(saved));

    Press(Qt::Key_F5, Click("sendAnyway"));
    EXPECT_EQ(sim.Received(), byF8);
}

// A file gets the names as typed, as a sending would give them to the unit.
TEST_F(UnsentEdits, SavedFileHoldsTheTypedNames) {
    Start();
    Press(Qt::Key_F8, {});
    Type(ColumnName, 1, "Neu getippt");
    const std::string saved = (workDir.Path() / "typed.txt").string();
    Run([&] { Action("saveAsCommand").trigger(); },
        [&](QWidget& modal) {
            auto& dialog = static_cast<QFileDialog&>(modal);
            dialog.selectFile(QString::fromStdString(saved));
            static_cast<QDialog&>(dialog).accept();
        });
    ModeTable modes{};
    DisplayTexts displayTexts;
    ASSERT_TRUE(LoadStandardValuesFrom(saved, modes, displayTexts));
    EXPECT_EQ(modes[0].ModeName, "Neu getippt");
    EXPECT_EQ(modes[1].ModeName, "Standard B");
}

TEST_F(UnsentEdits, FileThatCannotBeWrittenIsToldAndTheEditsStayUnsent) {
    Start();
    Type(ColumnName, 1, "Duell");
    const std::string folder = (workDir.Path() / "missing" / "x.txt").string();
    const std::vector<SeenModal> seen =
        Run([&] { Action("saveAsCommand").trigger(); },
            [&](QWidget& modal) {
                if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
                    dialog->selectFile(QString::fromStdString(folder));
                    static_cast<QDialog*>(dialog)->accept();
                } else {
                    static_cast<QDialog&>(modal).accept();
                }
            });
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().title, "Fehler");
    EXPECT_TRUE(seen.back().text.startsWith("Die Datei " + QString::fromStdString(folder) +
                                            " kann nicht geschrieben werden: "))
        << seen.back().text.toStdString();
    EXPECT_TRUE(window->isWindowModified());
}

// The status line tells the last transfer; after a failed sending what the unit may hold.
TEST_F(UnsentEdits, StatusLineTellsTheLastTransfer) {
    SimProcess sim({"--protocol", "block"});
    Start(sim.LinePath());
    Type(ColumnName, 1, "Duell");
    Type(ColumnLead, 1, "7.0");
    Type(ColumnShot, 1, "3.0");
    Type(ColumnRunOn, 1, "2.0");
    Type(ColumnRepetitions, 1, "5");
    Press(Qt::Key_F5, Click("sendAnyway"));
    EXPECT_TRUE(Status().endsWith(" gesendet")) << Status().toStdString();
    EXPECT_FALSE(window->isWindowModified());

    Type(ColumnLead, 1, "abc");
    Press(Qt::Key_F5, Click("sendAnyway"));
    EXPECT_TRUE(Status().contains(" fehlgeschlagen: ")) << Status().toStdString();
    EXPECT_TRUE(Status().endsWith("Das Bedienteil hat nichts davon \u00fcbernommen."))
        << Status().toStdString();
    EXPECT_EQ(window->findChild<QWidget*>("lamp")->toolTip(), "nicht verbunden");
    EXPECT_TRUE(window->isWindowModified());
}

} // namespace
