#include <gtest/gtest.h>

#include <filesystem>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "e2e/SimProcess.h"
#include "e2e/WindowFixture.h"
#include "i18n/TextTable.h"
#include "platform/History.h"
#include "platform/QtText.h"
#include "ui/ChangesDialog.h"
#include "ui/SeriesDialog.h"

using namespace qk7;

// The window's series against a simulated unit: the operator's keys and button in the
// series' window, the rows it lists, and the series the history keeps.
namespace {

QString Built(int slot) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    return ToQString(texts[slot]);
}

// A record unit of each kind: one that counts the records, one that ends a sending by a
// pause.
class SeriesWindow : public WindowFixture, public testing::WithParamInterface<const char*> {
protected:
    QStringList SimOptions() const {
        QStringList options{"--protocol", "record"};
        if (*GetParam()) options.append(GetParam());
        return options;
    }
};

// Return sends, a unit that holds the settings is not sent again until the operator
// repeats it, Escape ends and leaves the list to print or export.
TEST_P(SeriesWindow, AsksBeforeEachUnitAndListsItsRow) {
    SimProcess sim(SimOptions());
    data.ComName = sim.LinePath();
    Start(sim.LinePath());
    Press(Qt::Key_F8, {});
    Type(ColumnName, 1, "Duell");
    const QString before = Cell(ColumnName, 1);

    // What the operator does, each when the window asks again; then what the end shows.
    int step = 0;
    QStringList results;
    QString ended;
    bool mayExport = false;
    const auto answer = [&](QWidget& modal) {
        auto* series = qobject_cast<SeriesDialog*>(&modal);
        if (!series) return static_cast<QDialog&>(modal).reject();
        auto& prompt = *series->findChild<QLabel*>("seriesPrompt");
        auto& list = *series->findChild<QTableWidget*>("seriesList");
        if (prompt.text() != Built(TextSeriesPrompt)) {
            if (step < 4) return; // a unit is being sent to
            ended = prompt.text();
            mayExport = series->findChild<QPushButton*>("exportButton")->isEnabled();
            for (int row = 0; row < list.rowCount(); ++row)
                results.append(list.item(row, 4)->text());
            series->findChild<QPushButton*>("closeButton")->click();
            return;
        }
        switch (step++) {
        case 0:
        case 1:
            QTest::keyClick(series, Qt::Key_Return);
            break;
        case 2:
            results.append(list.item(1, 4)->text());
            list.selectRow(1);
            series->findChild<QPushButton*>("repeatButton")->click();
            break;
        default:
            QTest::keyClick(series, Qt::Key_Escape);
        }
    };
    Run([&] { Action("seriesCommand").trigger(); }, answer);

    EXPECT_EQ(step, 4);
    EXPECT_EQ(ended, "Serie beendet: 2 Bedienteile");
    EXPECT_TRUE(mayExport);
    EXPECT_EQ(results, (QStringList{Built(TextSeriesAlreadyHeld), Built(TextSeriesDone),
                                    Built(TextSeriesDone)}));
    EXPECT_EQ(Cell(ColumnName, 1), before);   // the grid stays as it is
    EXPECT_FALSE(window->isWindowModified()); // and the units hold what was typed

    const std::vector<SeriesEntry> kept = HistorySeries(HistoryFolder());
    ASSERT_FALSE(kept.empty());
    ASSERT_EQ(kept.front().rows.size(), 2u);
    EXPECT_EQ(kept.front().rows[0].result, "done");
    EXPECT_EQ(kept.front().rows[1].result, "done");
    EXPECT_EQ(kept.front().rows[1].generation, "record");
    EXPECT_EQ(ToQString(kept.front().rows[1].shown), Built(TextSeriesDone)); // as listed
}

INSTANTIATE_TEST_SUITE_P(RecordUnits, SeriesWindow, testing::Values("", "--pause-ends-sending"));

class SeriesOfBothGenerations : public WindowFixture {};

// Two block units and then two record units on the port, and values that each generation
// would get otherwise: the list before sending is asked once for each generation, and the
// answer holds for the later unit.
TEST_F(SeriesOfBothGenerations, AsksForTheChangesOncePerGeneration) {
    SimProcess block({"--protocol", "block"});
    SimProcess lateBlock({"--protocol", "block"});
    SimProcess record({"--protocol", "record", "--pause-ends-sending"});
    SimProcess lateRecord({"--protocol", "record"});
    const std::vector<const SimProcess*> units = {&block, &lateBlock, &record, &lateRecord};
    // The port the window sends to; the test connects one unit after another to it.
    const std::filesystem::path port = workDir.Path() / "unit";
    const auto connect = [&](const SimProcess& unit) {
        std::filesystem::remove(port);
        std::filesystem::create_symlink(unit.LinePath(), port);
    };
    connect(block);
    data.ComName = port.string();
    Start(port.string());
    Press(Qt::Key_F8, {});
    Type(ColumnName, 1, "Duell");
    Type(ColumnLead, 1, "0,0");   // a record unit gets 1,0
    Type(ColumnRunOn, 1, "15,0"); // a block unit 9,9

    int step = 0;
    std::vector<int> askedAtStep;
    QStringList results;
    const auto answer = [&](QWidget& modal) {
        if (qobject_cast<ChangesDialog*>(&modal)) {
            askedAtStep.push_back(step);
            return static_cast<QDialog&>(modal).accept();
        }
        auto* series = qobject_cast<SeriesDialog*>(&modal);
        if (!series) return static_cast<QDialog&>(modal).reject();
        auto& prompt = *series->findChild<QLabel*>("seriesPrompt");
        auto& list = *series->findChild<QTableWidget*>("seriesList");
        if (prompt.text() != Built(TextSeriesPrompt)) {
            if (step < 5) return;
            for (int row = 0; row < list.rowCount(); ++row)
                results.append(list.item(row, 4)->text());
            series->findChild<QPushButton*>("closeButton")->click();
            return;
        }
        if (step < 4) {
            connect(*units[step++]);
            QTest::keyClick(series, Qt::Key_Return);
        } else {
            ++step;
            QTest::keyClick(series, Qt::Key_Escape);
        }
    };
    Run([&] { Action("seriesCommand").trigger(); }, answer);

    EXPECT_EQ(askedAtStep, (std::vector<int>{1, 3}));
    EXPECT_EQ(results, QStringList(4, Built(TextSeriesDone))) << results.join('\n').toStdString();
}

} // namespace
