#include "MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPointer>
#include <QTest>

#include "model/Grid.h"

using namespace qk7;

namespace {

struct TypingCase {
    const char* name;
    int column;
    QString typed; // "\b" is Backspace
    QString shown;
};

void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

class CellTyping : public MainWindowTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(CellTyping, FiltersWhatIsTypedByColumn) {
    const TypingCase& c = GetParam();
    Start();
    QWidget* editor = EditCell(c.column, 3);
    for (const QChar character : c.typed) {
        if (character == '\b')
            QTest::keyClick(editor, Qt::Key_Backspace);
        else // keyClicks knows only ASCII
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(CellBecomes(c.column, 3, c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    , CellTyping,
    ::testing::Values(TypingCase{"NameTakesAnything", ColumnName, "Ab,.9 ä", "Ab,.9 ä"},
                      TypingCase{"NameTakesEuro", ColumnName, "5€", "5€"},
                      TypingCase{"NameRefusesWhatCp1252Lacks", ColumnName, "aΩb", "ab"},
                      TypingCase{"LeadTurnsCommaIntoPoint", ColumnLead, "1,5", "1.5"},
                      TypingCase{"ShotTakesLetters", ColumnShot, "a,b", "a.b"},
                      TypingCase{"RunOnKeepsPoint", ColumnRunOn, "0.5", "0.5"},
                      TypingCase{"RepetitionsTakeDigitsOnly", ColumnRepetitions, "1a,.2 x", "12"},
                      TypingCase{"BackspaceDeletes", ColumnRepetitions, "12\b", "1"},
                      TypingCase{"BackspaceDeletesInTimes", ColumnLead, "1,5\b", "1."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, PasteIsFilteredLikeTyping) {
    Start();
    const struct {
        int column;
        QString pasted;
        QString shown;
    } cases[] = {{ColumnShot, "3,5", "3.5"}, {ColumnRepetitions, "1a", ""}, {ColumnName, "Ω", ""}};
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(c.pasted);
        QWidget* editor = EditCell(c.column, 2);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_TRUE(CellBecomes(c.column, 2, c.shown));
    }
}

TEST_F(MainWindowTest, TypingIntoTheGridOpensTheEditorWithTheFilteredKey) {
    Start();
    Grid().setCurrentCell(4, ColumnRunOn);
    QTest::keyClicks(&Grid(), ",");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(CellBecomes(ColumnRunOn, 4, "."));
}

TEST_F(MainWindowTest, KeyThatTheColumnDiscardsOpensNoEditor) {
    Start();
    Grid().item(4, ColumnRepetitions)->setText("3");
    Grid().setCurrentCell(4, ColumnRepetitions);
    QTest::keyClicks(&Grid(), "a");
    EXPECT_FALSE(Grid().isEditing());
    QTest::keyClicks(&Grid(), "7");
    EXPECT_TRUE(Grid().isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(CellBecomes(ColumnRepetitions, 4, "7"));
}

enum class Editor { Commits, StaysOpen, Reverts };

struct EditorKeyCase {
    const char* name;
    int column;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Editor outcome;
};

void PrintTo(const EditorKeyCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorKeys : public MainWindowTest, public ::testing::WithParamInterface<EditorKeyCase> {};

TEST_P(EditorKeys, CommitKeepOrRevertTheTypedText) {
    const EditorKeyCase& c = GetParam();
    Start();
    Grid().item(3, c.column)->setText("3");
    const QPointer<QWidget> editor = EditCell(c.column, 3);
    QTest::keyClicks(editor, "7");
    const QString typed = editor->property("text").toString();

    QTest::keyClick(editor, c.key, c.modifiers);
    switch (c.outcome) {
    case Editor::Commits:
        EXPECT_TRUE(CellBecomes(c.column, 3, typed));
        break;
    case Editor::StaysOpen:
        QCoreApplication::processEvents(); // where a queued commit would land
        EXPECT_EQ(Cell(c.column, 3).toStdString(), "3");
        EXPECT_TRUE(Grid().isEditing());
        ASSERT_TRUE(editor);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->property("text").toString().toStdString(), typed.toStdString());
        break;
    case Editor::Reverts:
        QCoreApplication::processEvents();
        EXPECT_FALSE(Grid().isEditing());
        EXPECT_EQ(Cell(c.column, 3).toStdString(), "3");
        break;
    }
}

const auto Plain = Qt::NoModifier;
const auto Keypad = Qt::KeypadModifier;
const auto Shift = Qt::ShiftModifier;
const auto Ctrl = Qt::ControlModifier;
INSTANTIATE_TEST_SUITE_P(
    , EditorKeys,
    ::testing::Values(
        EditorKeyCase{"NameReturn", ColumnName, Qt::Key_Return, Plain, Editor::Commits},
        EditorKeyCase{"NameKeypadEnter", ColumnName, Qt::Key_Enter, Keypad, Editor::Commits},
        EditorKeyCase{"RunOnReturn", ColumnRunOn, Qt::Key_Return, Plain, Editor::Commits},
        EditorKeyCase{"RepetitionsReturn", ColumnRepetitions, Qt::Key_Return, Plain,
                      Editor::StaysOpen},
        EditorKeyCase{"RepetitionsKeypadEnter", ColumnRepetitions, Qt::Key_Enter, Keypad,
                      Editor::StaysOpen},
        EditorKeyCase{"RepetitionsTab", ColumnRepetitions, Qt::Key_Tab, Plain, Editor::Commits},
        EditorKeyCase{"RepetitionsEscape", ColumnRepetitions, Qt::Key_Escape, Plain,
                      Editor::Reverts}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    int row, column; // where the current cell starts
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool inEditor; // the key goes to an open cell editor
    int toRow, toColumn;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class CurrentCellKeys : public MainWindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CurrentCellKeys, StayOffTheFixedRowAndColumn) {
    const MoveCase& c = GetParam();
    Start();
    QWidget* target = &Grid();
    Grid().setCurrentCell(c.row, c.column);
    if (c.inEditor) target = EditCell(c.column, c.row);
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_EQ(Grid().currentRow(), c.toRow);
    EXPECT_EQ(Grid().currentColumn(), c.toColumn);
}

INSTANTIATE_TEST_SUITE_P(
    , CurrentCellKeys,
    ::testing::Values(
        MoveCase{"UpFromFirstRow", 1, 3, Qt::Key_Up, Plain, false, 1, 3},
        MoveCase{"ShiftUpFromFirstRow", 1, 3, Qt::Key_Up, Shift, false, 1, 3},
        MoveCase{"LeftFromNames", 4, 1, Qt::Key_Left, Plain, false, 4, 1},
        MoveCase{"HomeGoesToTheName", 4, 3, Qt::Key_Home, Plain, false, 4, 1},
        MoveCase{"CtrlHomeGoesToTheFirstName", 4, 3, Qt::Key_Home, Ctrl, false, 1, 1},
        MoveCase{"PageUpGoesToTheFirstRow", 9, 3, Qt::Key_PageUp, Plain, false, 1, 3},
        MoveCase{"TabGoesToTheNextName", 4, 5, Qt::Key_Tab, Plain, false, 5, 1},
        MoveCase{"TabWrapsToTheFirstCell", 16, 5, Qt::Key_Tab, Plain, false, 1, 1},
        MoveCase{"BacktabGoesToThePreviousRow", 4, 1, Qt::Key_Backtab, Shift, false, 3, 5},
        MoveCase{"BacktabWrapsToTheLastCell", 1, 1, Qt::Key_Backtab, Shift, false, 16, 5},
        MoveCase{"TabInEditorGoesToTheNextName", 4, 5, Qt::Key_Tab, Plain, true, 5, 1},
        MoveCase{"TabInEditorWrapsToTheFirstCell", 16, 5, Qt::Key_Tab, Plain, true, 1, 1},
        MoveCase{"BacktabInEditorWrapsToTheLastCell", 1, 1, Qt::Key_Backtab, Shift, true, 16, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ClicksOnHeaderAndNumberCellsKeepTheCurrentCell) {
    Start();
    for (const auto& [column, row] :
         {std::pair<int, int>{ColumnLead, 0}, {ColumnNumber, 5}, {ColumnNumber, 0}}) {
        Grid().setCurrentCell(4, ColumnShot);
        const QPoint centre = Grid().visualItemRect(Grid().item(row, column)).center();
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(Grid().currentRow(), 4) << column << "," << row;
        EXPECT_EQ(Grid().currentColumn(), ColumnShot) << column << "," << row;
    }
}

TEST_F(MainWindowTest, HeaderAndNumberCellsCannotBeEdited) {
    Start();
    for (const auto& [column, row] : {std::pair{0, 0}, {ColumnLead, 0}, {0, 5}}) {
        const Qt::ItemFlags flags = Grid().item(row, column)->flags();
        EXPECT_FALSE(flags & Qt::ItemIsEditable) << column << "," << row;
        EXPECT_FALSE(flags & Qt::ItemIsSelectable) << column << "," << row;
    }
}

TEST_F(MainWindowTest, TabMovesFromCellToCell) {
    Start();
    QTest::keyClick(&Grid(), Qt::Key_Tab);
    EXPECT_EQ(Grid().currentColumn(), ColumnLead);
    EXPECT_EQ(Grid().currentRow(), 1);
}

TEST_F(MainWindowTest, SwitchBoxesStandLevelWithTheirRows) {
    Start();
    for (int n = 0; n < SwitchCount; ++n) {
        const auto* box = Find<QCheckBox>(QStringLiteral("switchBox%1").arg(n).toLatin1());
        ASSERT_NE(box, nullptr) << n;
        const int row = n % 16 + 1;
        const QRect cell = Grid().visualItemRect(Grid().item(row, ColumnName));
        const QRect rowOnScreen(Grid().viewport()->mapToGlobal(cell.topLeft()), cell.size());
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        EXPECT_LE(std::abs(boxOnScreen.center().y() - rowOnScreen.center().y()), 1) << n;
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
    }
}

} // namespace
