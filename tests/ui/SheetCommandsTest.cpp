#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "MainWindowFixture.h"
#include "support/NotOnWindows.h"

// The window's commands for paper and spreadsheets: rows copied and pasted, a CSV taken
// in, the page saved as a PDF.
namespace qk7 {
namespace {

class SheetCommandsTest : public MainWindowTest {
protected:
    QAction& Action(const char* name) const { return *Find<QAction>(name); }
    // Answers a file dialog with the path, and any box after it as Return does.
    static std::function<void(QWidget&)> ChooseFile(const std::string& path) {
        return [path](QWidget& modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(&modal))
                dialog->selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(modal).accept(); // QFileDialog's own accept is protected
        };
    }
    // F8: the built-in set unless the working directory holds K7Std.txt.
    void LoadBuiltInSet() {
        ModalAnswerer answerer(DiscardEdits);
        QTest::keyClick(&Grid(), Qt::Key_F8);
    }
    QStringList Row(int row) const {
        QStringList cells;
        for (int column = ColumnName; column < GridColumns; ++column)
            cells << Cell(column, row);
        return cells;
    }
};

TEST_F(SheetCommandsTest, CopiesSelectedRowsAndPastesABlockAsOneUndoStep) {
    Start();
    LoadBuiltInSet();
    Grid().setCurrentCell(1, ColumnShot);
    Grid().setRangeSelected(QTableWidgetSelectionRange(1, ColumnName, 2, ColumnLead), true);
    QTest::keyClick(&Grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Standard A\t7,0\t8,0\t2,0\t1\t0\t0\nStandard B\t7,0\t6,0\t2,0\t1\t0\t0\n");

    // Three rows of four cells, as a German spreadsheet copies them, from row 3's lead time.
    QGuiApplication::clipboard()->setText("1,5\t2,5\t0,5\t4\r\n100\t2\t3\tzwei\r\n"
                                          "0,25\t\t9,9\t10\r\n");
    Grid().setCurrentCell(3, ColumnLead);
    QTest::keyClick(&Grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Row(3), (QStringList{"Standard C", "1.5", "2.5", "0.5", "4"}));
    EXPECT_EQ(Row(4), (QStringList{"Zelto", "100", "2", "3", ""}));
    EXPECT_EQ(Row(5), (QStringList{"", "0.25", "", "9.9", "10"}));
    // Pasted cells are marked as typed ones are.
    EXPECT_FALSE(Grid().markTip(ColumnLead, 4).isEmpty());
    EXPECT_TRUE(windows->main.isWindowModified());

    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Row(3), (QStringList{"Standard C", "7.0", "4.0", "2.0", "1"}));
    EXPECT_EQ(Row(4), (QStringList{"Zelto", "7.0", "3.0", "2.0", "5"}));
    EXPECT_EQ(Row(5), (QStringList{"", "", "", "", ""}));
    EXPECT_TRUE(Grid().markTip(ColumnLead, 4).isEmpty());

    // An open cell takes the keys for its own text.
    QGuiApplication::clipboard()->setText("9,5\t8,5");
    QWidget* editor = EditCell(ColumnLead, 6);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(Cell(ColumnLead, 6).startsWith("9.5")) << Cell(ColumnLead, 6).toStdString();
    EXPECT_EQ(Cell(ColumnShot, 6), "");
}

TEST_F(SheetCommandsTest, ImportTakesTheReadableRowsAndNamesTheOthers) {
    Start();
    LoadBuiltInSet();
    const std::string csv = workDir.Write("modes.csv", "Nr.;Bezeichnung;VZ;SZ;NZ;RP;A;B\r\n"
                                                       "2;\xC3\x9C"
                                                       "bung;1000,0;8,0;2,0;1;1;0\r\n"
                                                       "3;kaputt;7,0\r\n"
                                                       "6;Neu;7,5;8,5;0,5;2;0;1\r\n");
    ModalAnswerer answerer(ChooseFile(csv));
    Action("importCommand").trigger();
    ASSERT_FALSE(answerer.seen.empty());
    const SeenModal& message = answerer.seen.back();
    EXPECT_EQ(message.title, "Meldung");
    EXPECT_TRUE(message.text.contains("modes.csv")) << message.text.toStdString();
    EXPECT_TRUE(message.text.endsWith(": 3")) << message.text.toStdString();

    EXPECT_EQ(Row(2), (QStringList{"\u00dc"
                                   "bung",
                                   "1000.0", "8.0", "2.0", "1"}));
    EXPECT_EQ(Row(3), (QStringList{"Standard C", "7.0", "4.0", "2.0", "1"}));
    EXPECT_EQ(Row(6), (QStringList{"Neu", "7.5", "8.5", "0.5", "2"}));
    EXPECT_FALSE(Grid().markTip(ColumnLead, 2).isEmpty()); // beyond the unit's range

    windows->main.activateWindow(); // the offscreen platform does not after the message
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->main));
    QTest::keyClick(&Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Row(2), (QStringList{"Standard B", "7.0", "6.0", "2.0", "1"}));
    EXPECT_EQ(Row(6), (QStringList{"", "", "", "", ""}));
}

TEST_F(SheetCommandsTest, PrintsWithAPreviewAndSavesThePageAsPdf) {
    QK7_NOT_ON_WINDOWS("the page is read back with poppler's pdftotext, a Linux program");
    workDir.Write("K7Std.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                               "Standard A\n70\n80\n20\n1\n0\n0\nZelto\n70\n30\n20\n5\n0\n0\n");
    Start();
    LoadBuiltInSet();
    {
        ModalAnswerer answerer;
        QTest::keyClick(&Grid(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].className, "QPrintPreviewDialog");
    }
    const std::string pdf = (workDir.Path() / "page.pdf").string();
    ModalAnswerer answerer(ChooseFile(pdf));
    Action("pdfCommand").trigger();
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* word : {"K7Std.txt", "Standard A", "Zelto", "8,0 s", "Bereit", "Achtung"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n" << words.toStdString();
}

} // namespace
} // namespace qk7
