#include "MainWindowFixture.h"
#include "ui/ModalAnswerer.h"

#include <filesystem>

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include "model/Grid.h"

using namespace qk7;

namespace {

class CellMarks : public MainWindowTest {
protected:
    // Types the text into the cell and leaves it with Tab (which opens the next cell's
    // editor: closed again first).
    void Type(int column, int row, const QString& text) {
        Grid().commitEdit();
        QWidget* editor = EditCell(column, row);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    QRect CellRect(int column, int row) const {
        return Grid().visualItemRect(Grid().item(row, column));
    }
    // The tip shown when the mouse rests on the cell; empty when none shows.
    QString TipOn(int column, int row) const {
        const QPoint at = CellRect(column, row).center();
        QHelpEvent help(QEvent::ToolTip, at, Grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // The cell's top right corner, where the mark's triangle lies, as painted.
    QRgb Corner(int column, int row) const {
        const QRect cell = CellRect(column, row);
        return Grid().viewport()->grab(cell).toImage().pixel(cell.width() - 2, 1);
    }
};

TEST_F(CellMarks, TypingMarksTheCellAndCorrectingItRemovesTheMark) {
    Start();
    QTest::keyClick(&Grid(), Qt::Key_F8); // names the first rows
    ASSERT_EQ(Cell(ColumnName, 1), "Standard A");
    const QRgb unmarked = Corner(ColumnShot, 1);
    EXPECT_EQ(TipOn(ColumnShot, 1), "");

    Type(ColumnShot, 1, "12345");
    ASSERT_TRUE(CellBecomes(ColumnShot, 1, "12345"));
    EXPECT_EQ(Grid().markTip(ColumnShot, 1), "Erlaubt: 1.0 bis 999.9\nGesendet wird: 999.9");
    EXPECT_EQ(TipOn(ColumnShot, 1), "Erlaubt: 1.0 bis 999.9\nGesendet wird: 999.9");
    EXPECT_NE(Corner(ColumnShot, 1), unmarked);
    EXPECT_EQ(Cell(ColumnShot, 1), "12345") << "the text stays as typed";

    Type(ColumnShot, 1, "3");
    ASSERT_TRUE(CellBecomes(ColumnShot, 1, "3"));
    EXPECT_EQ(Grid().markTip(ColumnShot, 1), "");
    EXPECT_EQ(TipOn(ColumnShot, 1), "");
    EXPECT_EQ(Corner(ColumnShot, 1), unmarked);
}

TEST_F(CellMarks, FollowTheNamesTheRefillAndTheLanguage) {
    std::filesystem::copy_file(QK7_LANGUAGES_DIR "/langu.en", programPath / "langu.en");
    Start();
    Type(ColumnLead, 2, "abc");
    ASSERT_TRUE(CellBecomes(ColumnLead, 2, "abc"));
    Type(ColumnShot, 2, "0.5");
    ASSERT_TRUE(CellBecomes(ColumnShot, 2, "0.5"));
    // An unnamed row is not sent; only what the sending stops on is marked.
    EXPECT_EQ(Grid().markTip(ColumnLead, 2),
              "Keine Zahl: das Senden bricht bei dieser Zelle ab.\nErlaubt: 0.0 bis 99.9");
    EXPECT_EQ(Grid().markTip(ColumnShot, 2), "");

    Type(ColumnName, 2, "Einundzwanzig Zeichen");
    ASSERT_TRUE(CellBecomes(ColumnName, 2, "Einundzwanzig Zeichen"));
    EXPECT_EQ(Grid().markTip(ColumnShot, 2), "Erlaubt: 1.0 bis 999.9\nGesendet wird: 1.0");
    EXPECT_EQ(Grid().markTip(ColumnName, 2),
              "Das Bedienteil nimmt höchstens 16 Zeichen.\nGesendet wird: Einundzwanzig Ze");

    // The standard values fill row 2 anew: nothing is left to mark.
    {
        ModalAnswerer answerer(DiscardEdits);
        QTest::keyClick(&Grid(), Qt::Key_F8);
    }
    windows->main.activateWindow(); // the offscreen platform does not after the question
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->main));
    ASSERT_EQ(Cell(ColumnName, 2), "Standard B");
    for (int row = 1; row < GridRows; ++row)
        for (int column = ColumnName; column < GridColumns; ++column)
            EXPECT_EQ(Grid().markTip(column, row), "") << column << "," << row;

    Type(ColumnRepetitions, 1, "11");
    ASSERT_TRUE(CellBecomes(ColumnRepetitions, 1, "11"));
    EXPECT_EQ(Grid().markTip(ColumnRepetitions, 1), "Erlaubt: 1 bis 10\nGesendet wird: 10");
    Find<QMenu>("languageMenu")->actions().back()->trigger();
    EXPECT_EQ(Grid().markTip(ColumnRepetitions, 1), "Allowed: 1 to 10\nSent: 10");
}

} // namespace
