#include "MainWindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "model/Grid.h"

// Several rows edited at once: rows selected by their numbers, a value set in all of them
// with Ctrl+Return, selected cells emptied with Delete or Backspace; each one undo step.
namespace qk7 {
namespace {

const auto Plain = Qt::NoModifier;
const auto Shift = Qt::ShiftModifier;
const auto Ctrl = Qt::ControlModifier;

class RowsAtOnce : public MainWindowTest {
protected:
    void StartWithStandardValues() {
        Start();
        QTest::keyClick(&Grid(), Qt::Key_F8);
        ASSERT_EQ(Cell(ColumnName, 4), "Zelto");
    }
    QPoint Centre(int column, int row) const {
        return Grid().visualItemRect(Grid().item(row, column)).center();
    }
    void Click(int column, int row, Qt::KeyboardModifiers modifiers = Plain) {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, modifiers, Centre(column, row));
    }
    void ClickNumber(int row, Qt::KeyboardModifiers modifiers = Plain) {
        Click(ColumnNumber, row, modifiers);
    }
    // Typed into the grid: the first key opens the editor, the others go to it.
    static void Type(const char* text) {
        for (const char* key = text; *key; ++key)
            QTest::keyClick(QApplication::focusWidget(), *key);
    }
    // The cells of the column in rows 1..16.
    using Cells = std::vector<std::string>;
    Cells Column(int column) const {
        Cells cells;
        for (int row = 1; row < GridRows; ++row)
            cells.push_back(Cell(column, row).toStdString());
        return cells;
    }
    // The column with the text in rows first..last.
    static Cells With(Cells cells, int first, int last, const std::string& text) {
        for (int row = first; row <= last; ++row)
            cells[row - 1] = text;
        return cells;
    }
    void Undo() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Ctrl); }
    QCheckBox& Box(int n) const {
        return *Find<QCheckBox>(QStringLiteral("switchBox%1").arg(n).toLatin1());
    }
};

TEST_F(RowsAtOnce, LeadTimeSetInRowsTwoToNineIsUndoneByOneCtrlZ) {
    StartWithStandardValues();
    const Cells before = Column(ColumnLead);
    Click(ColumnLead, 2);
    ClickNumber(2);
    ClickNumber(9, Shift);
    EXPECT_EQ(Grid().selectedRows(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));

    Type("5,0");
    ASSERT_TRUE(Grid().isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Ctrl);
    EXPECT_FALSE(Grid().isEditing());
    EXPECT_EQ(Column(ColumnLead), With(before, 2, 9, "5.0"));
    EXPECT_TRUE(windows->main.isWindowModified());
    EXPECT_EQ(QApplication::focusWidget(), &Grid());

    Undo();
    EXPECT_EQ(Column(ColumnLead), before);
    EXPECT_FALSE(windows->main.isWindowModified()) << "back to what F8 loaded";
    // Redone as a whole too.
    QTest::keyClick(&Grid(), Qt::Key_Y, Ctrl);
    EXPECT_EQ(Column(ColumnLead), With(before, 2, 9, "5.0"));
}

// The value goes into the column of the cell typed into, in every column; with no editor
// open, the current cell's value goes. Repetitions take Ctrl+Return although they
// discard Return.
struct ColumnCase {
    const char* name;
    int column;
    const char* typed; // nullptr: Ctrl+Return on the current cell, not in an editor
    std::string shown;
};

void PrintTo(const ColumnCase& c, std::ostream* out) {
    *out << c.name;
}

class SetInColumn : public RowsAtOnce, public testing::WithParamInterface<ColumnCase> {};

TEST_P(SetInColumn, GoesIntoTheSelectedRowsAndTheRowTypedInto) {
    const ColumnCase& c = GetParam();
    StartWithStandardValues();
    const Cells before = Column(c.column);
    Click(c.column, 1);
    ClickNumber(3);
    ClickNumber(5, Shift);
    if (c.typed) {
        Type(c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Ctrl | Qt::KeypadModifier);
    } else {
        QTest::keyClick(&Grid(), Qt::Key_Return, Ctrl);
    }
    EXPECT_EQ(Column(c.column), With(With(before, 1, 1, c.shown), 3, 5, c.shown));
    Undo();
    EXPECT_EQ(Column(c.column), before);
}

INSTANTIATE_TEST_SUITE_P(, SetInColumn,
                         testing::Values(ColumnCase{"Name", ColumnName, "Neu", "Neu"},
                                         ColumnCase{"ShotTime", ColumnShot, "1,5", "1.5"},
                                         ColumnCase{"Repetitions", ColumnRepetitions, "7", "7"},
                                         ColumnCase{"CurrentCellsValue", ColumnRunOn, nullptr,
                                                    "2.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowsAtOnce, ValuesSetAtOnceAreMarkedAsTypedOnes) {
    StartWithStandardValues();
    Click(ColumnLead, 1);
    ClickNumber(4, Shift);
    Type("1000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Ctrl);
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(Cell(ColumnLead, row), "1000") << row;
        EXPECT_EQ(Grid().markTip(ColumnLead, row), "Erlaubt: 0.0 bis 99.9\nGesendet wird: 99.9")
            << row;
    }
    Undo();
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(Grid().markTip(ColumnLead, row), "") << row;
}

// A text that reaches the editor past its validator (as a program can put it there) is
// checked once more: what the column would not take as typed goes nowhere.
TEST_F(RowsAtOnce, AValueTheColumnRefusesChangesNoRow) {
    StartWithStandardValues();
    const Cells before = Column(ColumnRepetitions);
    Click(ColumnRepetitions, 2);
    ClickNumber(2);
    ClickNumber(6, Shift);
    Type("3");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("3,5");
    QTest::keyClick(editor, Qt::Key_Return, Ctrl);
    QCoreApplication::processEvents();
    EXPECT_EQ(Column(ColumnRepetitions), before);
    EXPECT_TRUE(Grid().isEditing()) << "the editor stays open, with its text";
    EXPECT_EQ(editor->text(), "3,5");
    EXPECT_FALSE(windows->main.isWindowModified());
}

struct SelectionCase {
    const char* name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> clicks; // row numbers clicked
    std::vector<int> selected;
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class RowNumbers : public RowsAtOnce, public testing::WithParamInterface<SelectionCase> {};

TEST_P(RowNumbers, SelectWholeRowsAndShiftAndCtrlExtend) {
    const SelectionCase& c = GetParam();
    Start();
    Grid().setCurrentCell(4, ColumnShot);
    for (const auto& [row, modifiers] : c.clicks)
        ClickNumber(row, modifiers);
    EXPECT_EQ(Grid().selectedRows(), c.selected);
    // Whole rows, as a screen reader learns too.
    QAccessibleTableInterface& table =
        *QAccessible::queryAccessibleInterface(&Grid())->tableInterface();
    QList<int> rows;
    for (const int row : c.selected)
        rows << row - 1;
    EXPECT_EQ(table.selectedRows(), rows);
    EXPECT_EQ(Grid().currentRow(), 4) << "the current cell stays";
    EXPECT_EQ(Grid().currentColumn(), ColumnShot);
}

INSTANTIATE_TEST_SUITE_P(
    , RowNumbers,
    testing::Values(
        SelectionCase{"One", {{3, Plain}}, {3}},
        SelectionCase{"AnotherReplacesIt", {{3, Plain}, {7, Plain}}, {7}},
        SelectionCase{"ShiftExtends", {{2, Plain}, {9, Shift}}, {2, 3, 4, 5, 6, 7, 8, 9}},
        SelectionCase{"ShiftUpwards", {{9, Plain}, {7, Shift}}, {7, 8, 9}},
        SelectionCase{"ShiftAgainFromTheSameRow", {{5, Plain}, {8, Shift}, {6, Shift}}, {5, 6}},
        SelectionCase{"ShiftFromTheCurrentRow", {{6, Shift}}, {4, 5, 6}},
        SelectionCase{"CtrlAdds", {{2, Plain}, {5, Ctrl}, {16, Ctrl}}, {2, 5, 16}},
        SelectionCase{"CtrlTakesAway", {{2, Plain}, {4, Shift}, {3, Ctrl}}, {2, 4}},
        SelectionCase{
            "CtrlShiftAddsARange", {{2, Plain}, {5, Ctrl}, {7, Ctrl | Shift}}, {2, 5, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowsAtOnce, DraggingOverTheRowNumbersSelectsTheRowsPassed) {
    Start();
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, Plain, Centre(ColumnNumber, 6));
    QMouseEvent move(QEvent::MouseMove, Centre(ColumnNumber, 3),
                     Grid().viewport()->mapToGlobal(Centre(ColumnNumber, 3)), Qt::NoButton,
                     Qt::LeftButton, Plain);
    QApplication::sendEvent(Grid().viewport(), &move);
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, Plain, Centre(ColumnNumber, 3));
    EXPECT_EQ(Grid().selectedRows(), (std::vector<int>{3, 4, 5, 6}));
}

class ClearKeys : public RowsAtOnce, public testing::WithParamInterface<Qt::Key> {};

// The switch boxes keep their state, as a row emptied for want of a name keeps them.
TEST_P(ClearKeys, EmptyTheSelectedCellsAsOneUndoStep) {
    StartWithStandardValues();
    Box(2).setChecked(true);
    Cells rows[GridColumns];
    for (int column = ColumnName; column < GridColumns; ++column)
        rows[column] = Column(column);
    Click(ColumnShot, 1);
    ClickNumber(2);
    ClickNumber(3, Shift);
    Click(ColumnShot, 1, Ctrl); // and the shot time of row 1
    QTest::keyClick(&Grid(), GetParam());
    EXPECT_FALSE(Grid().isEditing());
    for (int column = ColumnName; column < GridColumns; ++column) {
        const Cells emptied = With(rows[column], 2, 3, "");
        EXPECT_EQ(Column(column), column == ColumnShot ? With(emptied, 1, 1, "") : emptied)
            << column;
    }
    EXPECT_TRUE(Box(2).isChecked());

    Undo();
    for (int column = ColumnName; column < GridColumns; ++column)
        EXPECT_EQ(Column(column), rows[column]) << column;
    EXPECT_TRUE(Box(2).isChecked()) << "ticked before, in a step of its own";
}

INSTANTIATE_TEST_SUITE_P(, ClearKeys, testing::Values(Qt::Key_Delete, Qt::Key_Backspace),
                         [](const auto& info) {
                             return info.param == Qt::Key_Delete ? "Delete" : "Backspace";
                         });

TEST_F(RowsAtOnce, EverythingSelectedAndDeletedLeavesTheHeadersAndNumbers) {
    StartWithStandardValues();
    QTest::keyClick(&Grid(), Qt::Key_A, Ctrl);
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    for (int row = 1; row < GridRows; ++row)
        for (int column = ColumnName; column < GridColumns; ++column)
            EXPECT_EQ(Cell(column, row), "") << column << "," << row;
    EXPECT_EQ(Cell(ColumnLead, 0), "VZ");
    EXPECT_EQ(Cell(ColumnNumber, 16), "16");
    Undo();
    EXPECT_EQ(Cell(ColumnName, 4), "Zelto");
}

// A switch box has no cell to type into: Ctrl+Return on it gives its state to the same
// switch of every selected row.
TEST_F(RowsAtOnce, ASwitchsStateGoesToTheSameSwitchOfTheSelectedRows) {
    StartWithStandardValues();
    ClickNumber(2);
    ClickNumber(5, Shift);
    QCheckBox& rowThreeA = Box(SwitchBox(0, 2));
    rowThreeA.setFocus();
    QTest::keyClick(&rowThreeA, Qt::Key_Space);
    ASSERT_TRUE(rowThreeA.isChecked());
    QTest::keyClick(&rowThreeA, Qt::Key_Return, Ctrl);
    for (int entry = 0; entry < ModeCount; ++entry) {
        EXPECT_EQ(Box(SwitchBox(0, entry)).isChecked(), entry >= 1 && entry <= 4) << entry;
        EXPECT_FALSE(Box(SwitchBox(1, entry)).isChecked()) << entry;
    }
    Undo();
    for (int entry = 0; entry < ModeCount; ++entry)
        EXPECT_EQ(Box(SwitchBox(0, entry)).isChecked(), entry == 2) << entry;
}

// A cell that leaves the selection is repainted alone; what it had painted beside itself
// would stay on the screen.
TEST_F(RowsAtOnce, ASelectedCellPaintsWithinItsOwnPlace) {
    StartWithStandardValues();
    QWidget& cells = *Grid().viewport();
    ClickNumber(3);
    QImage screen(cells.size(), QImage::Format_RGB32);
    cells.render(&screen);
    ClickNumber(5);
    const QRect name = Grid().visualItemRect(Grid().item(3, ColumnName));
    cells.render(&screen, name.topLeft(), QRegion(name));
    QImage fresh(cells.size(), QImage::Format_RGB32);
    cells.render(&fresh);
    const QRect number = Grid().visualItemRect(Grid().item(3, ColumnNumber));
    EXPECT_EQ(screen.copy(number), fresh.copy(number));
}

} // namespace
} // namespace qk7
