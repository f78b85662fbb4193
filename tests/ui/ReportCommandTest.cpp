/*
 * Triggers the report command, answers the modal dialogs it opens, and compares the rows read from
 * the report's list with the entries read back from the saved zip, both as "name size" strings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtGui/private/qzipreader_p.h>

#include "MainWindowFixture.h"
#include "ui/ReportDialog.h"

// The help menu's bug report: what it will hold is listed before anything is written, and
// the zip holds exactly that.
namespace qk7 {
namespace {

// The files and sizes the report's list shows.
QStringList Listed(const ReportDialog& dialog) {
    QStringList rows;
    const QTreeWidget* list = dialog.findChild<QTreeWidget*>(QStringLiteral("reportFiles"));
    // The " *" is cut from a copy of the text, so a row "ports.txt *" of size 12 becomes
    // "ports.txt 12", the form the zip's entries are given below.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows << list->topLevelItem(row)->text(0).remove(QStringLiteral(" *")) + QLatin1Char(' ') +
                    list->topLevelItem(row)->text(1);
    return rows;
}

TEST_F(MainWindowTest, TheBugReportListsItsFilesAndSavesThemAsAZip) {
    Start();
    const QString zip = QString::fromStdString((workDir.Path() / "bug.zip").string());
    QStringList listed;
    // Has to exist before the command is triggered, as the checks right after the trigger expect
    // both dialogs to be answered already.
    ModalAnswerer answerer([&](QWidget& modal) {
        if (auto* report = qobject_cast<ReportDialog*>(&modal)) {
            listed = Listed(*report);
            report->findChild<QPushButton*>(QStringLiteral("save"))->click();
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(&modal)) files->selectFile(zip);
        static_cast<QDialog&>(modal).accept(); // QFileDialog's own accept is protected
    });
    Find<QAction>("reportCommand")->trigger();
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[0].title, "Fehlerbericht speichern");

    QZipReader reader(zip);
    QStringList zipped;
    // The size is the uncompressed one, and the order counts as well when the two lists are
    // compared.
    for (const QZipReader::FileInfo& info : reader.fileInfoList())
        zipped << info.filePath + QLatin1Char(' ') + QString::number(info.size);
    EXPECT_EQ(zipped, listed);
    // Stops the test here if there are fewer, since the next lines index entries 0 to 2.
    ASSERT_GE(zipped.size(), 3);
    EXPECT_TRUE(zipped[0].startsWith("system.txt "));
    EXPECT_TRUE(zipped[1].startsWith("ports.txt "));
    EXPECT_TRUE(zipped[2].startsWith("settings.txt "));
    const QLabel* status = Find<QLabel>("statusText");
    EXPECT_TRUE(status->text().endsWith(QStringLiteral("bug.zip"))) << status->text().toStdString();
}

TEST_F(MainWindowTest, TheBugReportCancelledSavesNothing) {
    Start();
    ModalAnswerer answerer; // Escape
    Find<QAction>("reportCommand")->trigger();
    // A single dialog: after Escape no file dialog follows.
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].className, "qk7::ReportDialog");
    EXPECT_TRUE(std::filesystem::is_empty(workDir.Path()));
}

} // namespace
} // namespace qk7
