/*
 * Opens HistoryDialog over entries made by hand and checks what its table shows, what can be
 * chosen and which dialogs open over it. choose() blocks until the dialog closes, so a test first
 * queues a zero-delay timer. Its lambda runs inside the dialog's event loop, acts on the table,
 * keeps what it sees in locals and rejects the dialog; the checks follow once choose() has
 * returned. Where a second dialog opens on top, another timer queued inside the first one inspects
 * and closes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "i18n/TextTable.h"
#include "platform/QtText.h"
#include "support/TempDir.h"
#include "ui/HistoryDialog.h"

using namespace qk7;

namespace {

TextTable BuiltIn() {
    TextTable texts;
    LoadBuiltInTexts(texts);
    return texts;
}

// The time is in milliseconds since the epoch and, read as UTC, is the moment the file name gives.
const HistoryEntry Readable{.path = "/history/2027-01-02_10-00-00-000.txt",
                            .time = 1798884000000,
                            .port = "/dev/ttyUSB0",
                            .generation = "block"};
// The line break in the second name is there to show that it cannot break up a row.
const std::vector<std::string> Unreadable = {"/history/2027-01-01_09-00-00-000.txt",
                                             "/history/forged\nline.txt"};

QTableWidget& Entries(HistoryDialog& dialog) {
    return *dialog.findChild<QTableWidget*>("entries");
}

// Below the entries, by name, marked, greyed and telling why; a line break in a name is
// no second row.
TEST(HistoryDialog, ListsTheEntriesThatCannotBeReadBelowTheOthers) {
    const TextTable texts = BuiltIn();
    HistoryDialog dialog({Readable}, {}, Unreadable, texts, nullptr);
    const QTableWidget& table = Entries(dialog);
    // Row 0 is the readable entry; rows 1 and 2 are the unreadable ones in the order given.
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.item(0, 2)->text(), "/dev/ttyUSB0");
    EXPECT_EQ(table.item(1, 0)->text(), "2027-01-01_09-00-00-000.txt");
    // The line break is shown as the replacement character U+FFFD.
    EXPECT_EQ(table.item(2, 0)->text(), QString::fromUtf8("forged\uFFFDline.txt"));
    for (int row = 1; row < 3; ++row) {
        EXPECT_EQ(table.item(row, 1)->text(), ToQString(texts[TextEntryUnreadableMark]));
        EXPECT_FALSE(table.item(row, 0)->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(table.item(row, 1)->flags() & Qt::ItemIsSelectable);
    }
    // The tip gives the full path, while the cell shows only the file name.
    EXPECT_EQ(table.item(1, 3)->toolTip(),
              ToQString(texts[TextEntryUnreadableTip]).replace("%1", Unreadable[0].c_str()));
}

// Neither the keys, a click nor a double click on such an entry takes it, nor the one
// selected before.
TEST(HistoryDialog, AnEntryThatCannotBeReadCannotBeChosen) {
    const TextTable texts = BuiltIn();
    const struct {
        const char* name;
        std::function<void(QTableWidget&, const QPoint&)> act;
    } cases[] = {
        {"the keys",
         [](QTableWidget& table, const QPoint&) {
             // End aims at the last row, and Up and Down at its neighbours; with only row 0
             // enabled, none of them may move the selection.
             QTest::keyClick(&table, Qt::Key_End);
             QTest::keyClick(&table, Qt::Key_Up);
             QTest::keyClick(&table, Qt::Key_Down);
         }},
        {"a click",
         [](QTableWidget& table, const QPoint& at) {
             QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
         }},
        {"a double click",
         [](QTableWidget& table, const QPoint& at) {
             QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryDialog dialog({Readable}, {}, Unreadable, texts, nullptr);
        QTableWidget& table = Entries(dialog);
        // currentRow() is -1 at the least, so -2 and the false below make the test fail if the
        // timer never ran.
        int current = -2;
        bool open = false;
        QTimer::singleShot(0, &dialog, [&] {
            // Row 1 is the first unreadable entry; the point is in viewport coordinates, which the
            // mouse events expect.
            c.act(table, table.visualItemRect(table.item(1, 0)).center());
            // Both values are taken before reject(), which would hide the dialog.
            current = table.currentRow();
            open = dialog.isVisible();
            dialog.reject();
        });
        // The nullopt comes from reject() alone; that the dialog was still open before it shows
        // that the act had not closed it.
        EXPECT_EQ(dialog.choose(), std::nullopt);
        EXPECT_EQ(current, 0);
        EXPECT_TRUE(open);
    }
}

// With nothing readable there is nothing to load or compare.
TEST(HistoryDialog, OnlyUnreadableEntriesLeaveNothingToChoose) {
    HistoryDialog dialog({}, {}, Unreadable, BuiltIn(), nullptr);
    // The entries are still listed, although both buttons are disabled.
    EXPECT_EQ(Entries(dialog).rowCount(), 2);
    for (const char* button : {"loadEntry", "compareEntry"})
        EXPECT_FALSE(dialog.findChild<QPushButton*>(button)->isEnabled()) << button;
}

// A series stands among the entries by its time, telling its units and their results in
// short; it is neither compared nor traced, and Return shows its list as at its end, over
// the history, to print or export.
TEST(HistoryDialog, ListsASeriesAndShowsItsList) {
    const TextTable texts = BuiltIn();
    HistoryEntry older = Readable;
    // One minute older than Readable, so that the series, 30 seconds older, belongs in row 1
    // between the two.
    older.time -= 60000;
    const SeriesEntry series{.path = "/history/20270102-095930-000.series",
                             .time = Readable.time - 30000,
                             .rows = {{.number = 1,
                                       .port = "/dev/ttyUSB0",
                                       .generation = "block",
                                       .result = "done",
                                       .shown = texts[TextSeriesDone]},
                                      {.number = 2,
                                       .port = "/dev/ttyUSB0",
                                       .generation = "record",
                                       .result = "failed",
                                       .shown = "fehlgeschlagen: keine Antwort"},
                                      {.number = 3,
                                       .port = "/dev/ttyUSB0",
                                       .generation = "record",
                                       .result = "done",
                                       .shown = texts[TextSeriesDone]}}};
    HistoryDialog dialog({Readable, older}, {series}, {}, texts, nullptr);
    QTableWidget& table = Entries(dialog);
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.item(1, 1)->text(), "Serie");
    // All three units used the same port, which is named once; the generations are likewise listed
    // once each, in the order they first appear.
    EXPECT_EQ(table.item(1, 2)->text(), "/dev/ttyUSB0");
    EXPECT_EQ(table.item(1, 3)->text(), "block, record");
    // Two rows have the result "done" and one "failed", which gives the 2 and the 1.
    EXPECT_EQ(table.item(1, 4)->text(), "3 Bedienteile: 2 gesendet, 1 fehlgeschlagen");
    // Both read-outs show the same text in the column where the series says "Serie".
    EXPECT_EQ(table.item(2, 1)->text(), table.item(0, 1)->text());

    QStringList shown;
    // Each of these starts at the opposite of what is expected, so a lambda that never ran fails
    // the test.
    bool mayPrint = false;
    bool historyOpen = false;
    bool comparable = true;
    QString load;
    QTimer::singleShot(0, &dialog, [&] {
        // The buttons are looked at after this, since they depend on the selected row.
        table.selectRow(1);
        comparable = dialog.findChild<QPushButton*>("compareEntry")->isEnabled() ||
                     dialog.findChild<QPushButton*>("showTrace")->isEnabled();
        load = dialog.findChild<QPushButton*>("loadEntry")->text();
        // Must be queued before Return is sent: the list is modal and keyClick does not come back
        // until it closes, so only a timer can reach it.
        QTimer::singleShot(0, &dialog, [&] {
            QWidget* list = QApplication::activeModalWidget();
            const auto& rows = *list->findChild<QTableWidget*>("seriesList");
            for (int row = 0; row < rows.rowCount(); ++row)
                shown.append(rows.item(row, 0)->text() + " " + rows.item(row, 3)->text() + " " +
                             rows.item(row, 4)->text());
            mayPrint = list->findChild<QPushButton*>("printButton")->isEnabled() &&
                       list->findChild<QPushButton*>("exportButton")->isEnabled();
            // Closes the list only; keyClick below then returns and the history must still be
            // visible.
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QTest::keyClick(&table, Qt::Key_Return);
        historyOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_EQ(dialog.choose(), std::nullopt);
    EXPECT_FALSE(comparable);
    EXPECT_EQ(load, "Liste zeigen");
    EXPECT_TRUE(historyOpen);
    EXPECT_TRUE(mayPrint);
    EXPECT_EQ(shown, (QStringList{"1 block " + ToQString(texts[TextSeriesDone]),
                                  "2 record fehlgeschlagen: keine Antwort",
                                  "3 record " + ToQString(texts[TextSeriesDone])}));
}

// The trace of the chosen entry, read-only, with where it lies; or that it is gone. The
// history stays open.
TEST(HistoryDialog, ShowsTheTraceOfAnEntry) {
    const TextTable texts = BuiltIn();
    TempDir dir;
    HistoryEntry traced = Readable;
    traced.trace = dir.Write("trace.txt", "# qk7 line trace: read-out on COM3\n");
    HistoryEntry gone = Readable;
    // Lies in an existing directory but is never written, which stands for a trace since removed.
    gone.trace = (dir.Path() / "removed.txt").string();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        HistoryDialog dialog({traced, gone}, {}, {}, texts, nullptr);
        QString where;
        // Stays "none" when the dialog has no trace field, as is expected for the missing file.
        QString shown = "none";
        bool historyOpen = false;
        QTimer::singleShot(0, &dialog, [&] {
            Entries(dialog).selectRow(row);
            // Queued before the click, which blocks for as long as the trace dialog is open.
            QTimer::singleShot(0, &dialog, [&] {
                QWidget* trace = QApplication::activeModalWidget();
                where = trace->findChild<QLabel*>("where")->text();
                // The field exists only when there is a trace to show, so a null here is a valid
                // outcome that row 1 relies on.
                if (const auto* text = trace->findChild<QPlainTextEdit*>("trace")) {
                    shown = text->toPlainText();
                    EXPECT_TRUE(text->isReadOnly());
                }
                // Ends the trace dialog so that click() returns; without it the test would hang.
                static_cast<QDialog*>(trace)->reject();
            });
            dialog.findChild<QPushButton*>("showTrace")->click();
            historyOpen = dialog.isVisible();
            dialog.reject();
        });
        dialog.choose();
        EXPECT_TRUE(historyOpen);
        if (row == 0) {
            EXPECT_EQ(where,
                      ToQString(texts[TextTraceLies]).arg(QString::fromStdString(traced.trace)));
            EXPECT_EQ(shown, "# qk7 line trace: read-out on COM3\n");
        } else {
            EXPECT_EQ(where, ToQString(texts[TextNoTrace]));
            EXPECT_EQ(shown, "none");
        }
    }
}

} // namespace
