#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "e2e/SimProcess.h"
#include "e2e/WindowFixture.h"
#include "i18n/TextTable.h"
#include "model/StandardValues.h"
#include "platform/QtText.h"
#include "platform/TraceFiles.h"
#include "ui/FixedPorts.h"
#include "ui/GridWidget.h"
#include "ui/SwitchColumns.h"

using namespace qk7;

// The window's comparison with the unit, the check after a sending, the backup before it
// and the history, against simulated units, some of which keep something else than they
// acknowledge.
namespace {

class UnitCheckWindow : public WindowFixture, public testing::WithParamInterface<const char*> {
protected:
    void StartWith(const QStringList& simOptions) {
        sim = std::make_unique<SimProcess>(
            QStringList{"--protocol", GetParam(), "--settings",
                        QString::fromStdString(workDir.Write("unit.txt", UnitHoldingDuell))} +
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
            // The grid holds what the unit does not: still unsent.
            EXPECT_TRUE(window->isWindowModified());
            // Five values, and mode 1's flag byte as a whole.
            EXPECT_TRUE(Status().endsWith(QString::fromUtf8("gesendet, Rücklesen: 6 Werte anders")))
                << Status().toStdString();
            EXPECT_EQ(Press(Qt::Key_F2, Click("keep")).size(), 1u) << "F2 asks first";
        } else {
            EXPECT_EQ(seen[0].text, Built(TextVerified));
            EXPECT_FALSE(window->isWindowModified());
            EXPECT_TRUE(Status().endsWith(QString::fromUtf8("gesendet und zurückgelesen")))
                << Status().toStdString();
        }
        window.reset();
        data.verifyAfterSending = false;
    }
}

// A unit that keeps a flag byte otherwise than it was sent, in a bit no value shows, does
// not hold what was sent.
TEST_P(UnitCheckWindow, AFlagByteKeptOtherwiseIsNoVerifiedSending) {
    const QString flagByte = GetParam() == std::string("block") ? "67" : "75";
    StartWith({"--corrupt-write", flagByte});
    Action("verifyCommand").trigger();
    const std::vector<SeenModal> seen = Press(Qt::Key_F5, Click("ok"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].className, "qk7::ChangesDialog");
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_TRUE(Status().endsWith(QString::fromUtf8("gesendet, Rücklesen: 1 Werte anders")))
        << Status().toStdString();
}

// A backup that cannot be made stops the sending before the unit hears of it; one that
// is made is the history's entry before the sending's.
TEST_P(UnitCheckWindow, BackupComesFirstOrNothingIsSent) {
    StartWith({});
    Action("backupCommand").trigger();
    Press(Qt::Key_F5, Click("ok"));
    std::vector<HistoryEntry> entries = HistoryEntries(HistoryFolder());
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, EntryKind::Sending);
    EXPECT_EQ(entries[1].kind, EntryKind::Backup);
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

// A sending cut off part-way says in the box what the unit took and what to do, and the
// history keeps it as what was meant to go and what was acknowledged.
TEST_P(UnitCheckWindow, ASendingCutOffTellsWhatTheUnitTookAndIsKept) {
    const bool record = std::string(GetParam()) == "record";
    StartWith({"--withhold-ack", record ? "8" : "3"});
    const std::vector<SeenModal> seen = Press(Qt::Key_F5, Click("ok"));
    ASSERT_FALSE(seen.empty());
    const std::vector<HistoryEntry> entries = HistoryEntries(HistoryFolder());
    ASSERT_FALSE(entries.empty());
    const HistoryEntry& failed = entries[0];
    EXPECT_EQ(failed.kind, EntryKind::FailedSending);
    ASSERT_FALSE(failed.acknowledged.empty());
    EXPECT_EQ(failed.settings.modes[0].ModeName, "Standard A");
    EXPECT_EQ(failed.acknowledged.front(),
              record ? "the number of modes" : "the lead and shot times");
    // The box names the parts in the window's language.
    const QString pieces =
        record ? QString::fromUtf8("die Anzahl der Nummern, die Texte der "
                                   "Displayzeile 1, die Bezeichnungen der "
                                   "Displayzeilen 3+4, Nummer 1, Nummer 2, Nummer 3")
               : QStringLiteral("die Vor- und Schusszeiten, die "
                                "Nachlaufzeiten, Wiederholungen und Schalter");
    const QString text = seen.back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Senden! ("))) << text.toStdString();
    EXPECT_TRUE(text.contains(Built(TextUnitTookPart).arg(pieces))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(Built(TextSendAgain))) << text.toStdString();
    // Its trace of the line tells where it stopped.
    const std::optional<std::string> trace = ReadTraceFile(failed.trace);
    ASSERT_TRUE(trace) << failed.trace;
    EXPECT_NE(trace->find(std::string("# timeout: no acknowledgement of piece ") +
                          (record ? "8 (Satz Nr. 3)" : "3 (strings)")),
              std::string::npos)
        << *trace;
}

// Each entry says what it was. An entry is compared with the unit on its own port, though
// another is chosen, and the list heads its values by the entry.
TEST_P(UnitCheckWindow, TheHistoryTellsEachEntryAndComparesOnItsPort) {
    StartWith({});
    Action("backupCommand").trigger();
    Action("verifyCommand").trigger();
    Press(Qt::Key_F5, Click("ok")); // backup, sending, read-back
    Press(Qt::Key_F9, {});          // a comparison
    Press(Qt::Key_F4, {});          // a read-out

    window.reset();
    data.ComName = "/nonexistent/qk7-port";
    window = std::make_unique<MainWindow>(data, port, FixedPorts({sim->LinePath(), data.ComName}),
                                          QDir::currentPath());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QStringList kinds;
    QString header;
    const std::vector<SeenModal> seen =
        Run([&] { Action("historyCommand").trigger(); },
            [&](QWidget& modal) {
                if (auto* entries = modal.findChild<QTableWidget*>("entries")) {
                    for (int row = 0; row < entries->rowCount(); ++row)
                        kinds.append(entries->item(row, 1)->text());
                    entries->selectRow(4); // the backup
                    modal.findChild<QPushButton*>("compareEntry")->click();
                    return;
                }
                if (auto* changes = modal.findChild<QTableWidget*>("changes"))
                    header = changes->horizontalHeaderItem(2)->text();
                static_cast<QDialog&>(modal).accept();
            });
    ASSERT_GE(kinds.size(), 5);
    EXPECT_EQ(kinds.mid(0, 5), (QStringList{Built(TextHistoryRead), Built(TextHistoryComparison),
                                            Built(TextHistoryReadBack), Built(TextHistorySent),
                                            Built(TextHistoryBackup)}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].className, "qk7::ChangesDialog") << "compared on the entry's port";
    EXPECT_TRUE(header.startsWith(QStringLiteral("im Verlauf (")) &&
                header.endsWith(Built(TextHistoryBackup) + QStringLiteral(")")))
        << header.toStdString();
}

// An entry whose port the system no longer has is compared on the chosen one only when
// the user says so.
TEST_P(UnitCheckWindow, AnEntryOfAPortNotThereAsksFirst) {
    StartWith({});
    HistoryEntry entry{.time = QDateTime::currentMSecsSinceEpoch(),
                       .port = "/gone/qk7-port",
                       .generation = GetParam()};
    ASSERT_EQ(KeepInHistory(HistoryFolder(), entry), "");
    for (const bool compare : {false, true}) {
        const std::vector<SeenModal> seen =
            Run([&] { Action("historyCommand").trigger(); },
                [&](QWidget& modal) {
                    if (modal.findChild<QTableWidget*>("entries")) {
                        modal.findChild<QPushButton*>("compareEntry")->click();
                        return;
                    }
                    if (auto* question = qobject_cast<QMessageBox*>(&modal))
                        question->button(compare ? QMessageBox::Ok : QMessageBox::Cancel)->click();
                    else
                        static_cast<QDialog&>(modal).accept();
                });
        ASSERT_GE(seen.size(), 2u) << compare;
        EXPECT_TRUE(seen[1].text.contains(QStringLiteral("/gone/qk7-port"))) << compare;
        EXPECT_EQ(seen.size(), compare ? 3u : 2u) << "the comparison runs only when asked";
    }
}

// An entry whose image cannot be read is listed below the others, marked so.
TEST_P(UnitCheckWindow, TheHistoryListsAnEntryThatCannotBeRead) {
    StartWith({});
    HistoryEntry old{.time = 1765900000000, .port = "COM3", .generation = GetParam()};
    ASSERT_EQ(KeepInHistory(HistoryFolder(), old), "");
    std::filesystem::path broken = HistoryEntries(HistoryFolder()).at(0).path;
    std::ofstream(broken.replace_extension(".json"), std::ios::trunc) << "{}";
    Press(Qt::Key_F4, {});
    QStringList marks;
    Run([&] { Action("historyCommand").trigger(); },
        [&](QWidget& modal) {
            const auto* entries = modal.findChild<QTableWidget*>("entries");
            for (int row = 0; entries && row < entries->rowCount(); ++row)
                marks.append(entries->item(row, 1)->text());
            static_cast<QDialog&>(modal).reject();
        });
    EXPECT_EQ(marks, (QStringList{Built(TextHistoryRead), Built(TextEntryUnreadableMark)}));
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

// Save never writes into the history: it asks for a new name, and a name there is refused.
// An entry whose file was changed all the same opens as that file, and is said so.
TEST_P(UnitCheckWindow, SaveNeverWritesAnEntry) {
    TakeNewestEntry("loadEntry");
    const std::string entry = HistoryEntries(HistoryFolder()).at(0).path;
    const auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string kept = contents(entry);
    Type(ColumnLead, 1, "9.5");

    const std::string saved = (workDir.Path() / "saved.txt").string();
    const std::string intoHistory = HistoryFolder() + "/mine.txt";
    int dialogs = 0;
    const std::vector<SeenModal> seen =
        Run([&] { Action("saveCommand").trigger(); },
            [&](QWidget& modal) {
                auto* files = qobject_cast<QFileDialog*>(&modal);
                if (!files) {
                    static_cast<QDialog&>(modal).accept();
                    return;
                }
                files->selectFile(QString::fromStdString(++dialogs == 1 ? intoHistory : saved));
                static_cast<QDialog*>(files)->accept();
            });
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(std::ranges::any_of(
        seen, [](const SeenModal& modal) { return modal.text == Built(TextNoSaveIntoHistory); }));
    EXPECT_EQ(contents(entry), kept);
    EXPECT_TRUE(ReadHistoryEntry(entry));
    ModeTable modes{};
    DisplayTexts displayTexts;
    ASSERT_TRUE(LoadStandardValuesFrom(saved, modes, displayTexts));
    EXPECT_EQ(modes[0].LeadTime(), 95);

    std::ofstream(entry, std::ios::binary | std::ios::trunc) << contents(saved);
    const std::vector<SeenModal> opened =
        Run([&] { window->findChild<QMenu*>("recentFilesMenu")->actions()[1]->trigger(); },
            Click("ok"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].text.endsWith(Built(TextEntryFileChanged).mid(3)))
        << opened[0].text.toStdString();
    EXPECT_EQ(Cell(ColumnLead, 1), "9.5");
}

// An entry compared with the unit it was read from differs in nothing; the grid stays.
// An entry is compared as the image it keeps, as qk7ctl compares it, not as the grid it
// loads into: a flag byte the unit kept otherwise is the entry's too.
TEST_P(UnitCheckWindow, AnEntryIsComparedAsTheImageItKeeps) {
    StartWith({"--corrupt-write", GetParam() == std::string("block") ? "67" : "75"});
    Press(Qt::Key_F5, Click("ok"));
    Press(Qt::Key_F4, {});
    Press(Qt::Key_F8, {});
    const std::vector<SeenModal> seen =
        Run([&] { Action("historyCommand").trigger(); }, Click("compareEntry"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, Built(TextCompareSame));
}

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

// Before a read-out the legend gives the older unit's ranges, after it the unit's own, by
// which the marks judge too.
TEST_P(UnitCheckWindow, TheLegendGivesTheRangesOfTheUnitLastSeen) {
    StartWith({});
    const auto legend = [&](const char* line) {
        return window->findChild<QLabel*>(line)->text().toStdString();
    };
    EXPECT_EQ(legend("legendRunOnTime"), "NZ = Nachlaufzeit in Sekunden (0 - 9,9)");
    Press(Qt::Key_F4, {});
    const bool record = std::string(GetParam()) == "record";
    EXPECT_EQ(legend("legendLeadTime"), record ? "VZ = Vorlaufzeit in Sekunden (1,0 - 99,9)"
                                               : "VZ = Vorlaufzeit in Sekunden (0 - 99,9)");
    EXPECT_EQ(legend("legendShotTime"), "SZ = Schusszeit in Sekunden (1,0 - 999,9)");
    EXPECT_EQ(legend("legendRunOnTime"), record ? "NZ = Nachlaufzeit in Sekunden (0 - 19,9)"
                                                : "NZ = Nachlaufzeit in Sekunden (0 - 9,9)");
    EXPECT_EQ(legend("legendRepetitions"), record ? "RP = Anzahl Wiederholungen (1 - 99)"
                                                  : "RP = Anzahl Wiederholungen (1 - 10)");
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
