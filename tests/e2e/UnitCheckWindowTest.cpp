#include <gtest/gtest.h>

#include <QTest>

#include "e2e/SimProcess.h"
#include "e2e/WindowFixture.h"
#include "i18n/TextTable.h"
#include "platform/QtText.h"
#include "ui/GridWidget.h"
#include "ui/SwitchColumns.h"

using namespace qk7;

// The window's comparison with the unit, the check after a sending, the backup before it
// and the history, against simulated units, some of which keep something else than they
// acknowledge.
namespace {

// Mode 1 differs from the built-in standard values in its name, shot and run-on times,
// repetitions and switch B.
const char UnitValues[] = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                          "Duell\n70\n30\n70\n5\n0\n1\n"
                          "Standard B\n70\n60\n20\n1\n0\n0\n"
                          "Standard C\n70\n40\n20\n1\n0\n0\n"
                          "Zelto\n70\n30\n20\n5\n0\n0\n";

class UnitCheckWindow : public WindowFixture, public testing::WithParamInterface<const char*> {
protected:
    void StartWith(const QStringList& simOptions) {
        sim = std::make_unique<SimProcess>(
            QStringList{"--protocol", GetParam(), "--settings",
                        QString::fromStdString(workDir.Write("unit.txt", UnitValues))} +
            simOptions);
        data.ComName = sim->LinePath();
        Start(sim->LinePath());
        Press(Qt::Key_F8, {}); // the built-in standard values
    }
    // The unit read out, the standard values shown, and the newest entry of the history
    // taken with the button of that name.
    std::vector<SeenModal> TakeNewestEntry(const char* button) {
        StartWith({});
        Press(Qt::Key_F4, {});
        Press(Qt::Key_F8, {});
        return Run([&] { Action("historyCommand").trigger(); }, Click(button));
    }
    GridWidget& Cells() const { return *window->findChild<GridWidget*>("grid"); }
    SwitchColumns& Switches() const { return *window->findChild<SwitchColumns*>(); }

    std::unique_ptr<SimProcess> sim;
};

QString Built(int slot) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    return ToQString(texts[slot]);
}

// F9 lists what a sending would change and marks it: cells and switch boxes carry the
// unit's value until the grid changes.
TEST_P(UnitCheckWindow, CompareMarksAndListsWhatTheUnitHoldsOtherwise) {
    StartWith({});
    const std::vector<SeenModal> seen = Press(Qt::Key_F9, {});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "qk7::ChangesDialog");
    EXPECT_EQ(seen[0].title, Built(TextCompareTitle));
    EXPECT_EQ(Cells().markTip(ColumnShot, 1), "Im Bedienteil: 3.0");
    EXPECT_EQ(Cells().markTip(ColumnRepetitions, 1), "Im Bedienteil: 5");
    EXPECT_EQ(Cells().markTip(ColumnLead, 1), "");
    EXPECT_EQ(Switches().markTip(SwitchBox(1, 0)), "Im Bedienteil: 1");
    EXPECT_EQ(Switches().markTip(SwitchBox(0, 0)), "");

    Type(ColumnShot, 2, "6.5");
    EXPECT_EQ(Cells().markTip(ColumnShot, 1), "") << "the grid is no longer what was compared";
    EXPECT_EQ(Switches().markTip(SwitchBox(1, 0)), "");

    Press(Qt::Key_F4, DiscardEdits);
    const std::vector<SeenModal> same = Press(Qt::Key_F9, {});
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].text, Built(TextCompareSame));
}

// With the check on, a sending is read back: a unit that keeps its old settings is
// listed, one that took them is said so.
TEST_P(UnitCheckWindow, VerifyAfterSendingReadsTheUnitBack) {
    for (const bool drops : {false, true}) {
        SCOPED_TRACE(drops ? "drops the sending" : "takes the sending");
        StartWith(drops ? QStringList{"--drop-writes"} : QStringList{});
        Action("verifyCommand").trigger();
        EXPECT_TRUE(data.verifyAfterSending);
        const std::vector<SeenModal> seen = Press(Qt::Key_F5, Click("ok"));
        ASSERT_EQ(seen.size(), 1u);
        if (drops) {
            EXPECT_EQ(seen[0].className, "qk7::ChangesDialog");
            EXPECT_EQ(Cells().markTip(ColumnShot, 1), "Im Bedienteil: 3.0");
        } else {
            EXPECT_EQ(seen[0].text, Built(TextVerified));
        }
        window.reset();
        data.verifyAfterSending = false;
    }
}

// A backup that cannot be made stops the sending before the unit hears of it; one that
// is made is the history's entry before the sending's.
TEST_P(UnitCheckWindow, BackupComesFirstOrNothingIsSent) {
    StartWith({});
    Action("backupCommand").trigger();
    Press(Qt::Key_F5, Click("ok"));
    std::vector<HistoryEntry> entries = HistoryEntries(HistoryFolder());
    ASSERT_GE(entries.size(), 2u);
    EXPECT_TRUE(entries[0].sent);
    EXPECT_FALSE(entries[1].sent);
    EXPECT_EQ(entries[1].settings.modes[0].ModeName, "Duell");

    window.reset();
    sim = std::make_unique<SimProcess>(QStringList{"--protocol", GetParam(), "--silent"});
    data.ComName = sim->LinePath();
    Start(sim->LinePath());
    Press(Qt::Key_F8, {});
    const std::vector<SeenModal> seen = Press(Qt::Key_F5, {});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, Built(TextBackupFailed));
    EXPECT_EQ(sim->Received(), std::vector<std::uint8_t>{});
}

// The history window loads an entry into the grid as it was read.
TEST_P(UnitCheckWindow, AHistoryEntryLoadsIntoTheGrid) {
    const std::vector<SeenModal> seen = TakeNewestEntry("loadEntry");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, Built(TextHistoryTitle));
    EXPECT_EQ(Cell(ColumnName, 1), "Duell");
    EXPECT_EQ(Cell(ColumnRunOn, 1), "7.0");
    EXPECT_TRUE(Box(SwitchBox(1, 0)).isChecked());
}

// An entry compared with the unit it was read from differs in nothing; the grid stays.
TEST_P(UnitCheckWindow, AHistoryEntryIsComparedWithTheUnit) {
    const std::vector<SeenModal> seen = TakeNewestEntry("compareEntry");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, Built(TextCompareSame));
    EXPECT_EQ(Cell(ColumnName, 1), "Standard A");
}

// A history that cannot be written never stops a transfer: the status line says so.
TEST_P(UnitCheckWindow, ATransferNotKeptIsToldInTheStatusLine) {
    StartWith({});
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(workDir.Write("plain", "no folder")));
    Press(Qt::Key_F4, {});
    qputenv("XDG_DATA_HOME", data);
    EXPECT_EQ(Cell(ColumnName, 1), "Duell");
    EXPECT_TRUE(Status().contains(Built(TextNotKept).arg(QString()))) << Status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, UnitCheckWindow, testing::Values("block", "record"));

class PauseEndingUnitWindow : public UnitCheckWindow {};

// A record unit that ends a sending by a pause takes all of it: with the check on, the
// read-back finds it holding what was sent.
TEST_P(PauseEndingUnitWindow, VerifyAfterSendingFindsWhatWasSent) {
    StartWith({"--pause-ends-sending"});
    Action("verifyCommand").trigger();
    const std::vector<SeenModal> seen = Press(Qt::Key_F5, Click("ok"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, Built(TextVerified));
}

INSTANTIATE_TEST_SUITE_P(Record, PauseEndingUnitWindow, testing::Values("record"));

} // namespace
