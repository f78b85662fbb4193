/*
 * Stores traces of the line as files in a temporary folder and reads them back, checking names,
 * pruning and refusals. KeepTraceFile returns the path it wrote, which a history entry carries and
 * HistoryEntries gives back for ReadTraceFile to open. An empty string means failure from
 * KeepTraceFile and TracePathOf, but success from KeepInHistory and WriteTraceFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/History.h"
#include "platform/TraceFiles.h"
#include "support/NotOnWindows.h"
#include "support/TempDir.h"

using namespace qk7;

// The traces of the line on disk: the newest kept, an entry of the history finding its
// own, and never a path that an entry's file could forge.
namespace {

constexpr std::int64_t Now = 1765900000000; // 2025-12-16

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        names.insert(file.path().filename().string());
    return names;
}

TEST(TraceFiles, KeepsTheNewestByTimeAndKind) {
    TempDir dir;
    const std::string folder = (dir.Path() / "qk7" / "traces").string();
    std::string last;
    for (int k = 0; k < KeptTraces + 5; ++k)
        last = KeepTraceFile(folder, Now + k * 1000, "read", "trace " + std::to_string(k));
    EXPECT_EQ(ReadTraceFile(last), "trace 24");
    const std::set<std::string> names = NamesIn(folder);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(KeptTraces));
    // KeptTraces is 20 here: k runs from 0 to 24, and the traces of k = 0 to 4 are dropped. The
    // oldest left is from Now + 5000 ms, 15:46:45 UTC, and comes first because the set sorts names
    // that begin with date and time.
    EXPECT_EQ(*names.begin(), "20251216-154645-000-read.txt"); // the sixth
    // Two of one millisecond are both kept.
    const std::string twin = KeepTraceFile(folder, Now + 24 * 1000, "read", "twin");
    // Time and kind alone would give both the same name, so the second needs another or it would
    // overwrite the first.
    EXPECT_NE(twin, last);
    EXPECT_EQ(ReadTraceFile(twin), "twin");
}

TEST(TraceFiles, AFolderThatCannotBeMadeKeepsNothing) {
    TempDir dir;
    const std::string file = dir.Write("traces", "a file where the folder would be");
    EXPECT_EQ(KeepTraceFile(file, Now, "read", "trace"), "");
}

TEST(TraceFiles, AnEntryNamesItsTraceInTheFolderBesideTheHistory) {
    TempDir dir;
    const std::filesystem::path qk7 = dir.Path() / "qk7";
    const std::string trace = KeepTraceFile((qk7 / "traces").string(), Now, "read", "the trace\n");
    HistoryEntry entry{.time = Now, .port = "COM3", .generation = "block", .trace = trace};
    entry.settings.modes[0].ModeName = "Duell";
    ASSERT_EQ(KeepInHistory((qk7 / "history").string(), entry), "");
    const std::vector<HistoryEntry> entries = HistoryEntries((qk7 / "history").string());
    ASSERT_EQ(entries.size(), 1u);
    // Compared as paths, since the separators may differ as text on Windows.
    EXPECT_EQ(std::filesystem::path(entries[0].trace), std::filesystem::path(trace));
    EXPECT_EQ(ReadTraceFile(entries[0].trace), "the trace\n");
}

TEST(TraceFiles, AnEntryNamesATraceByItsNameAlone) {
    for (const std::string name : {"../history/x.txt", "..", "/etc/passwd", "", "a/b"})
        EXPECT_EQ(TracePathOf("/data/qk7/history", name), "") << name;
    EXPECT_EQ(std::filesystem::path(TracePathOf("/data/qk7/history", "a.txt")),
              std::filesystem::path("/data/qk7/traces/a.txt"));
}

TEST(TraceFiles, WhatIsNoRegularFileIsNotRead) {
    QK7_NOT_ON_WINDOWS("no /dev/zero");
    // /dev/zero has no end, so reading it to the end would never return.
    EXPECT_FALSE(ReadTraceFile("/dev/zero"));
    TempDir dir;
    EXPECT_FALSE(ReadTraceFile(dir.Path().string()));
}

TEST(TraceFiles, TheCopyAskedForIsReplacedOrAppendedTo) {
    TempDir dir;
    const std::string path = dir.Write("copy.txt", "old\n");
    EXPECT_EQ(WriteTraceFile(path, "one\n", false), "");
    EXPECT_EQ(WriteTraceFile(path, "two\n", true), "");
    EXPECT_EQ(ReadTraceFile(path), "one\ntwo\n");
    // The missing folder is not made for the copy; the failure comes back as text.
    EXPECT_NE(WriteTraceFile((dir.Path() / "no" / "such.txt").string(), "x", false), "");
}

} // namespace
