#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QSignalSpy>

#include "model/Grid.h"
#include "support/TempDir.h"
#include "ui/ModeDocument.h"

using namespace qk7;

// The document alone, as the window drives it: every change through it is one undo step,
// shown cell by cell, and what the user's own widgets write back is no new change.
namespace {

class Document : public testing::Test {
protected:
    void Name(int row, const std::string& name) {
        document.change([&](UnitSettings&, Grid& grid) { grid.SetCell(ColumnName, row, name); });
    }
    std::string NameIn(int row) const { return document.grid().Cell(ColumnName, row); }

    TempDir dir;
    UnitSettings unit;
    std::vector<std::string> recentFiles;
    ModeDocument document{unit, recentFiles, nullptr};
};

TEST_F(Document, ShowsOnlyTheCellsAChangeGivesOtherValues) {
    document.begin([](UnitSettings&, Grid& grid) { grid.SetCell(ColumnLead, 2, "7.0"); });
    QSignalSpy cells(&document, &ModeDocument::cellChanged);
    QSignalSpy switches(&document, &ModeDocument::switchChanged);
    document.change([](UnitSettings&, Grid& grid) {
        grid.SetCell(ColumnLead, 2, "7.0"); // as it is
        grid.SetCell(ColumnShot, 3, "8.0");
        grid.SetSwitch(SwitchBox(1, 4), true);
    });
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0], (QList<QVariant>{ColumnShot, 3}));
    ASSERT_EQ(switches.count(), 1);
    EXPECT_EQ(switches[0][0], SwitchBox(1, 4));
}

// The grid widget writes each shown cell back as an edit: that must not become a step of
// its own, nor be lost from the command's.
TEST_F(Document, AWidgetWritingBackWhatItShowsIsNoChange) {
    QObject::connect(&document, &ModeDocument::cellChanged, [this](int column, int row) {
        document.editCell(column, row, document.grid().Cell(column, row));
    });
    QSignalSpy changes(&document, &ModeDocument::changed);
    Name(1, "Duell");
    document.editCell(ColumnName, 1, "Duell");
    EXPECT_EQ(changes.count(), 1);
    document.undo();
    EXPECT_EQ(NameIn(1), "");
    EXPECT_FALSE(document.hasUnsentEdits());
}

// What the user typed and not yet committed when a command comes is his own undo step,
// before the command's.
TEST_F(Document, ACellStillBeingTypedIsTakenInBeforeTheCommand) {
    std::string typing = "Zelto";
    QObject::connect(&document, &ModeDocument::editWanted, [&] {
        if (typing.empty()) return;
        document.editCell(ColumnName, 1, std::exchange(typing, ""));
    });
    document.change([](UnitSettings&, Grid& grid) { grid.SetCell(ColumnName, 2, "Duell"); });
    EXPECT_EQ(NameIn(1), "Zelto");
    document.undo();
    EXPECT_EQ(NameIn(1), "Zelto");
    EXPECT_EQ(NameIn(2), "");
    document.undo();
    EXPECT_EQ(NameIn(1), "");
}

TEST_F(Document, TheMarksFollowTheChangesAndTheSources) {
    QSignalSpy unsent(&document, &ModeDocument::unsentChanged);
    EXPECT_FALSE(document.hasUnsentEdits());
    Name(1, "Duell");
    EXPECT_TRUE(document.hasUnsentEdits());
    document.markUnchanged("/dev/ttyS0");
    EXPECT_FALSE(document.hasUnsentEdits());
    EXPECT_EQ(document.source(), "/dev/ttyS0");
    // The unit read back other values: the copy is not what it holds.
    document.markUnsent();
    EXPECT_TRUE(document.hasUnsentEdits());
    EXPECT_EQ(unsent.count(), 3);
    // Back at the state a source holds, nothing is unsent.
    document.markUnchanged("/dev/ttyS0");
    Name(1, "Zelto");
    document.undo();
    EXPECT_FALSE(document.hasUnsentEdits());
}

TEST_F(Document, UndoBringsBackTheSettingsWithTheGrid) {
    document.change([](UnitSettings& settings, Grid& grid) {
        settings.displayTexts[0] = "LZ";
        ShowHeaders(settings.displayTexts, grid);
    });
    document.undo();
    EXPECT_EQ(unit.displayTexts[0], "");
    EXPECT_EQ(document.grid().Cell(ColumnLead, 0), "");
    document.redo();
    EXPECT_EQ(unit.displayTexts[0], "LZ");
    EXPECT_EQ(document.grid().Cell(ColumnLead, 0), "LZ");
}

TEST_F(Document, AFileThatCannotBeReadChangesNothing) {
    Name(1, "Duell");
    const std::string missing = (dir.Path() / "missing.txt").string();
    for (const ModeDocument::FileLoad& load :
         {document.loadFile(missing), document.importRows(missing)})
        EXPECT_TRUE(load.failure);
    EXPECT_EQ(NameIn(1), "Duell");
    EXPECT_TRUE(document.hasUnsentEdits());
    EXPECT_TRUE(recentFiles.empty());
    EXPECT_EQ(document.currentFile(), "");
}

TEST_F(Document, ALoadedFileIsTheSourceAndComesFirstAmongTheRecentOnes) {
    recentFiles = {"/a.txt", "/b.txt"};
    const std::string path =
        dir.Write("modes.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\nDuell\n70\n");
    QSignalSpy recent(&document, &ModeDocument::recentFilesChanged);
    Name(2, "Zelto");
    const ModeDocument::FileLoad load = document.loadFile(path);
    EXPECT_FALSE(load.failure);
    EXPECT_EQ(NameIn(1), "Duell");
    EXPECT_EQ(document.grid().Cell(ColumnLead, 0), "VZ");
    EXPECT_FALSE(document.hasUnsentEdits());
    EXPECT_EQ(document.source(), "modes.txt");
    EXPECT_EQ(document.currentFile(), path);
    EXPECT_EQ(recentFiles, (std::vector<std::string>{path, "/a.txt", "/b.txt"}));
    EXPECT_EQ(recent.count(), 1);
    EXPECT_EQ(
        document.fileFolder().toStdString(),
        QDir::fromNativeSeparators(QString::fromStdString(dir.Path().string())).toStdString());
    // The load is one step: the edit before it comes back.
    document.undo();
    EXPECT_EQ(NameIn(2), "Zelto");
}

TEST_F(Document, TheRecentFilesHoldEachFileOnceAndTheLastEight) {
    const std::string path = dir.Write("modes.txt", "");
    for (int file = 0; file < 10; ++file)
        recentFiles.push_back("/" + std::to_string(file) + ".txt");
    recentFiles[3] = path;
    document.loadFile(path);
    ASSERT_EQ(recentFiles.size(), 8u);
    EXPECT_EQ(recentFiles[0], path);
    EXPECT_EQ(std::ranges::count(recentFiles, path), 1);
    EXPECT_EQ(recentFiles[1], "/0.txt");
    EXPECT_EQ(recentFiles[7], "/7.txt");
}

TEST_F(Document, ASavedFileIsTheSourceButAFailedSavingLeavesTheEditsUnsent) {
    Name(1, "Duell");
    const std::string nowhere = (dir.Path() / "no" / "such" / "dir.txt").string();
    EXPECT_TRUE(document.save(nowhere, "Bereit\n"));
    EXPECT_TRUE(document.hasUnsentEdits());
    EXPECT_TRUE(recentFiles.empty());

    const std::string path = (dir.Path() / "saved.txt").string();
    EXPECT_FALSE(document.save(path, "Bereit\n"));
    EXPECT_FALSE(document.hasUnsentEdits());
    EXPECT_EQ(document.source(), "saved.txt");
    EXPECT_EQ(recentFiles, std::vector<std::string>{path});
}

// Rows put in as if typed: the edits stay unsent, but the page names the file.
TEST_F(Document, ImportedRowsAreUnsentEditsFromTheirFile) {
    const std::string path = dir.Write("rows.csv", "1;Duell;7,0;8,0;2,0;1;0;0\r\n");
    const ModeDocument::FileLoad load = document.importRows(path);
    EXPECT_FALSE(load.failure);
    EXPECT_EQ(NameIn(1), "Duell");
    EXPECT_TRUE(document.hasUnsentEdits());
    EXPECT_EQ(document.source(), "rows.csv");
    EXPECT_TRUE(recentFiles.empty());
}

} // namespace

// A transfer is one step that takes in what the unit gave and the unit's generation; only
// one that is done leaves nothing unsent and makes the port the source.
TEST_F(Document, ATransferIsOneStepAndOnlyADoneOneLeavesNothingUnsent) {
    for (const TransferResult ending : {TransferResult::Done, TransferResult::NotAcknowledged}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Name(1, "Duell");
        UnitSettings read = unit;
        read.modes[0].ModeName = "Zelto";
        const SessionResult result = document.transfer(
            [&](Grid&, UnitSettings&) {
                return SessionResult{.transfer =
                                         LineTransfer{.outcome = {.result = ending,
                                                                  .generation = &RecordGeneration(),
                                                                  .read = read}}};
            },
            "/dev/ttyS1");
        EXPECT_EQ(result.transfer->outcome.result, ending);
        EXPECT_EQ(NameIn(1), "Zelto");
        EXPECT_EQ(&document.generation(), &RecordGeneration());
        const bool done = ending == TransferResult::Done;
        EXPECT_EQ(document.hasUnsentEdits(), !done);
        EXPECT_EQ(document.source(), done ? "/dev/ttyS1" : "");
        document.undo();
        EXPECT_EQ(NameIn(1), "Duell");
        document.setGeneration(BlockGeneration());
        document.markUnchanged("");
    }
}

// A sending of chosen modes shows them as sent, as one step, once it is done; the other
// rows keep what they show, and the backup before it tells the unit's generation.
TEST_F(Document, OnlyTheChosenRowsShowWhatADoneSendingOfThemSent) {
    for (const TransferResult ending : {TransferResult::Done, TransferResult::NotAcknowledged}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Name(1, "Duell");
        Name(2, "Zelto");
        document.sendModes(
            [&](Grid& grid, const UnitSettings&) {
                grid.SetCell(ColumnName, 1, "Sent");
                grid.SetCell(ColumnName, 2, "Not chosen");
                return SessionResult{
                    .backup = LineTransfer{.outcome = {.generation = &RecordGeneration()}},
                    .transfer = LineTransfer{.outcome = {.result = ending}}};
            },
            {1});
        const bool done = ending == TransferResult::Done;
        EXPECT_EQ(NameIn(1), done ? "Sent" : "Duell");
        EXPECT_EQ(NameIn(2), "Zelto");
        EXPECT_EQ(&document.generation(), &RecordGeneration());
        if (done) document.undo();
        EXPECT_EQ(NameIn(1), "Duell");
        document.setGeneration(BlockGeneration());
    }
}

// A sending that the read-back finds held otherwise stays an unsent edit.
TEST_F(Document, AReadBackThatFindsOtherValuesLeavesTheSendingUnsent) {
    for (const bool differs : {false, true}) {
        SCOPED_TRACE(differs);
        Name(1, "Duell");
        SessionResult sent{.transfer = LineTransfer{.kind = EntryKind::Sending},
                           .readBack = LineTransfer{},
                           .compared = true};
        if (differs) sent.differences.push_back({{StandardValue::LeadTime, 0}, "70", "80"});
        document.transfer([&](Grid&, UnitSettings&) { return sent; }, "/dev/ttyS1");
        EXPECT_EQ(document.hasUnsentEdits(), differs);
        document.undo();
        document.markUnchanged("");
    }
}
