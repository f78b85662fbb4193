#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTableWidget>

#include "e2e/SimProcess.h"
#include "e2e/WindowFixture.h"
#include "i18n/TextTable.h"
#include "platform/QtText.h"

using namespace qk7;

// The window's comparison with a file and its sending of the selected modes, against
// simulated units.
namespace {

QString Built(TextSlot slot) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    return ToQString(texts[slot]);
}

// The rows of the list a dialog shows, each as its four cells.
std::vector<QStringList> ListedRows(QWidget& modal) {
    std::vector<QStringList> rows;
    if (auto* table = modal.findChild<QTableWidget*>("changes"))
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            rows.push_back(cells);
        }
    return rows;
}

class ChosenModesWindow : public WindowFixture, public testing::WithParamInterface<const char*> {
protected:
    // Answers the list with its button of that name, having kept its rows, and any other
    // modal window with OK; a file dialog chooses `file`.
    std::function<void(QWidget&)> Answer(const char* button, const std::string& file = {}) {
        return [this, button, file](QWidget& modal) {
            if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                files->selectFile(QString::fromStdString(file));
                static_cast<QDialog*>(files)->accept();
                return;
            }
            if (std::vector<QStringList> rows = ListedRows(modal); !rows.empty()) listed = rows;
            Click(button)(modal);
        };
    }
    void SelectRow(int row) {
        Grid().clearSelection();
        Grid().setRangeSelected(QTableWidgetSelectionRange(row, ColumnName, row, ColumnRepetitions),
                                true);
    }

    std::vector<QStringList> listed;
};

// The list before the sending shows only what changes; the unit keeps its other modes,
// and a read-out afterwards shows them next to the one sent.
TEST_P(ChosenModesWindow, OnlyTheSelectedModesAreSent) {
    SimProcess sim({"--protocol", GetParam(), "--settings",
                    QString::fromStdString(workDir.Write("unit.txt", UnitHoldingDuell))});
    data.ComName = sim.LinePath();
    Start(sim.LinePath());
    Press(Qt::Key_F8, {}); // the built-in standard values: mode 1 differs from the unit's
    Type(ColumnLead, 2, "9.5");

    Grid().clearSelection();
    EXPECT_EQ(Run([&] { Action("sendChosenCommand").trigger(); }, Click("ok"))[0].text,
              Built(TextNoRowsChosen));
    SelectRow(2);
    const std::vector<SeenModal> seen =
        Run([&] { Action("sendChosenCommand").trigger(); }, Answer("sendChosen"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, Built(TextVerified));
    EXPECT_EQ(listed, (std::vector<QStringList>{{"2", "VZ", "7.0", "9.5"}}));
    EXPECT_EQ(Cell(ColumnName, 1), "Standard A") << "the rows not chosen keep what they show";

    Press(Qt::Key_F4, DiscardEdits);
    EXPECT_EQ(Cell(ColumnName, 1), "Duell");
    EXPECT_EQ(Cell(ColumnRunOn, 1), "7.0");
    EXPECT_EQ(Cell(ColumnLead, 2), "9.5");
    EXPECT_EQ(Cell(ColumnName, 4), "Zelto");

    // Now the unit holds it: nothing is sent.
    SelectRow(2);
    EXPECT_EQ(Run([&] { Action("sendChosenCommand").trigger(); }, Answer("sendChosen"))[0].text,
              Built(TextChosenAlreadyHeld));
}

INSTANTIATE_TEST_SUITE_P(Window, ChosenModesWindow, testing::Values("block", "record"));

// The grid and a file, each as a sending would give the unit: under each protocol where
// the two give different lists, with a value beyond a protocol's range named as such.
TEST_F(WindowFixture, TheGridIsComparedWithAFile) {
    Start();
    Press(Qt::Key_F8, {});
    const std::string other =
        workDir.Write("other.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                   "Standard A\n70\n80\n20\n1\n0\n0\n"
                                   "Standard B\n5\n60\n20\n1\n0\n0\n");
    std::vector<QStringList> listed;
    const std::vector<SeenModal> seen =
        Run([&] { Action("compareFileCommand").trigger(); },
            [&](QWidget& modal) {
                if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                    files->selectFile(QString::fromStdString(other));
                    static_cast<QDialog*>(files)->accept();
                    return;
                }
                listed = ListedRows(modal);
                Click("ok")(modal);
            });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, Built(TextCompareFileTitle));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), (QStringList{"", "Bedienteil mit Protokoll block:", "", ""}));
    EXPECT_TRUE(std::ranges::find(listed, QStringList{"2", "VZ", "7.0", "0.5"}) != listed.end());
    EXPECT_TRUE(
        std::ranges::find(listed, QStringList{"2", "VZ", "7.0", "0.5 (Bedienteil bekommt 1.0)"}) !=
        listed.end());
    EXPECT_EQ(Cell(ColumnName, 3), "Standard C") << "the grid stays as it is";
}

} // namespace
