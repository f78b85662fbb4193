#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/History.h"
#include "support/TempDir.h"

using namespace qk7;

namespace {

constexpr std::int64_t Day = 24 * 3600 * 1000;
// In milliseconds, like Day; the time of day is 15:46:40 UTC.
constexpr std::int64_t Now = 1765900000000; // 2025-12-16

HistoryEntry EntryAt(std::int64_t time, const std::string& name = "Duell") {
    HistoryEntry entry{.time = time, .port = "/dev/ttyUSB0", .generation = "block"};
    entry.settings.modes[0] = {
        .values = {70, 30, 20, 5}, .ModeFlags = ModeFlagBuilt, .ModeName = name};
    return entry;
}

std::vector<std::int64_t> TimesIn(const std::string& folder) {
    std::vector<std::int64_t> times;
    for (const HistoryEntry& entry : HistoryEntries(folder))
        times.push_back(entry.time);
    return times;
}

// Each entry keeps its time, port, generation, kind and settings, newest first.
TEST(History, KeepsEachTransferNewestFirst) {
    TempDir dir;
    const std::string folder = (dir.Path() / "qk7" / "history").string();
    HistoryEntry sent = EntryAt(Now + 1500, "Schnellfeuer");
    sent.kind = EntryKind::Sending;
    sent.generation = "record";
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now)), "");
    ASSERT_EQ(KeepInHistory(folder, sent), "");

    const std::vector<HistoryEntry> entries = HistoryEntries(folder);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].time, Now + 1500);
    EXPECT_EQ(entries[0].kind, EntryKind::Sending);
    EXPECT_EQ(entries[0].generation, "record");
    EXPECT_EQ(entries[0].settings.modes[0].ModeName, "Schnellfeuer");
    EXPECT_EQ(entries[1].port, "/dev/ttyUSB0");
    EXPECT_EQ(entries[1].kind, EntryKind::ReadOut);
    EXPECT_EQ(entries[1].settings.modes[0].LeadTime(), 70);
    EXPECT_EQ(ReadHistoryEntry(entries[1].path)->time, Now);
}

// Entries older than a year go, by the clock and the entries before alike, and those
// beyond the newest 1000.
TEST(History, KeepsAYearAndTheNewestThousand) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now - 367 * Day)), "");
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now - 364 * Day)), "");
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now - Day)), "");
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now)), "");
    EXPECT_EQ(TimesIn(folder), (std::vector<std::int64_t>{Now, Now - Day, Now - 364 * Day}));

    // 997 more from 16:00:00 on, copies of the newest under other names; then the 1001st.
    const std::filesystem::path newest = HistoryEntries(folder).at(0).path;
    for (int k = 1; k <= 997; ++k)
        for (const char* suffix : {".txt", ".json"}) {
            const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
            const std::string name =
                "20251216-16" + twoDigits(k / 60) + twoDigits(k % 60) + "-000-read";
            std::filesystem::copy_file(std::filesystem::path(newest).replace_extension(suffix),
                                       dir.Path() / (name + suffix));
        }
    ASSERT_EQ(TimesIn(folder).size(), 1000u);
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now + 3 * 3600 * 1000)), "");
    const std::vector<std::int64_t> times = TimesIn(folder);
    ASSERT_EQ(times.size(), 1000u);
    EXPECT_EQ(times.front(), Now + 3 * 3600 * 1000);
    EXPECT_EQ(times.back(), Now - Day) << "the oldest went";
}

// A clock that runs ahead once, or behind, removes nothing by age: what the clock says
// alone is no proof that a year has passed.
TEST(History, AClockOffOnceRemovesNothing) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    for (const std::int64_t time : {Now - 300 * Day, Now - 10 * Day, Now})
        ASSERT_EQ(KeepInHistory(folder, EntryAt(time)), "");
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now + 400 * Day)), ""); // ahead
    EXPECT_EQ(TimesIn(folder).size(), 4u);
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now + Day)), ""); // back on time
    EXPECT_EQ(TimesIn(folder).size(), 5u);
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now - 800 * Day)), ""); // behind
    EXPECT_EQ(TimesIn(folder).size(), 6u);
    // Back on time: the entry made behind is older than a year by the clock and the rest.
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now + 2 * Day)), "");
    const std::vector<std::int64_t> times = TimesIn(folder);
    EXPECT_EQ(times.size(), 6u);
    EXPECT_EQ(times.back(), Now - 300 * Day);
}

// A folder that cannot be made is told, and nothing is left behind; files that are no
// entries are none.
// Each entry says what it was; a failed sending keeps the pieces the unit took. An entry
// kept before the kinds were told apart reads as the read-out or sending it was.
TEST(History, EachEntrySaysWhatItWas) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    const EntryKind kinds[] = {EntryKind::ReadOut,    EntryKind::Backup,  EntryKind::ReadBack,
                               EntryKind::Comparison, EntryKind::Sending, EntryKind::FailedSending};
    std::int64_t time = Now;
    for (const EntryKind kind : kinds) {
        HistoryEntry entry = EntryAt(time += 1000);
        entry.kind = kind;
        if (kind == EntryKind::FailedSending) entry.acknowledged = {"1", "strings"};
        ASSERT_EQ(KeepInHistory(folder, entry), "");
        const std::optional<HistoryEntry> read =
            ReadHistoryEntry(HistoryEntries(folder).at(0).path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, kind) << KindWord(kind);
        EXPECT_EQ(read->acknowledged, entry.acknowledged) << KindWord(kind);
        EXPECT_TRUE(read->path.ends_with("-" + KindWord(kind) + ".txt")) << read->path;
    }
    EXPECT_EQ(KindWord(EntryKind::ReadOut), "read");
    EXPECT_EQ(KindWord(EntryKind::Sending), "sent");

    const std::string older = HistoryEntries(folder).back().path;
    std::string info = older.substr(0, older.size() - 4) + ".json";
    std::ifstream in(info);
    std::string json((std::istreambuf_iterator<char>(in)), {});
    ASSERT_NE(json.find("\"transfer\""), std::string::npos) << json;
    json.replace(json.find("\"transfer\""), 10, "\"kept\"");
    std::ofstream(info, std::ios::trunc) << json;
    ASSERT_TRUE(ReadHistoryEntry(older)) << json;
    EXPECT_EQ(ReadHistoryEntry(older)->kind, EntryKind::ReadOut);
}

// Transfers at the same moment, of one program or of two, are entries of their own.
TEST(History, TransfersAtTheSameMomentAreEachAnEntry) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    for (const char* name : {"Eins", "Zwei", "Drei"})
        ASSERT_EQ(KeepInHistory(folder, EntryAt(Now, name)), "");
    std::vector<std::string> names;
    for (const HistoryEntry& entry : HistoryEntries(folder)) {
        EXPECT_EQ(entry.time, Now);
        ASSERT_TRUE(ReadHistoryEntry(entry.path)) << entry.path;
        names.push_back(entry.settings.modes[0].ModeName);
    }
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Drei", "Eins", "Zwei"}));
}

#ifndef _WIN32
// What is no regular file is never opened: a FIFO would hang the reader, a link to a
// device fill the memory. (Unix's: Windows has neither in a folder.)
TEST(History, AnEntryThatIsNoRegularFileIsNotRead) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now)), "");
    const std::filesystem::path good = HistoryEntries(folder).at(0).path;
    const auto copy = [&](const std::string& stem) {
        std::filesystem::copy_file(good, dir.Path() / (stem + ".txt"));
        return dir.Path() / (stem + ".json");
    };
    ASSERT_EQ(mkfifo(copy("20250101-000000-000-read").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", copy("20250102-000000-000-read"));
    // An entry whose file is a FIFO: its partner is fine.
    const std::filesystem::path fifoFile = dir.Path() / "20250103-000000-000-read.txt";
    std::filesystem::copy_file(std::filesystem::path(good).replace_extension(".json"),
                               std::filesystem::path(fifoFile).replace_extension(".json"));
    ASSERT_EQ(mkfifo(fifoFile.c_str(), 0600), 0);
    EXPECT_EQ(TimesIn(folder), std::vector<std::int64_t>{Now});
    EXPECT_FALSE(ReadHistoryEntry(fifoFile.string()));
}
#endif

// A folder that cannot be made is told, and nothing is left behind; files that are no
// entries are none.
TEST(History, WhatCannotBeKeptOrReadIsNoEntry) {
    TempDir dir;
    // A regular file in the place of a parent folder makes creating the folder fail, whatever the
    // user's rights.
    const std::string plain = dir.Write("plain", "no folder");
    EXPECT_NE(KeepInHistory(plain + "/history", EntryAt(Now)), "");

    const std::string folder = dir.Path().string();
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now)), "");
    const std::string path = HistoryEntries(folder).at(0).path;
    dir.Write("20250101-000000-000-read.txt", "Bereit\n"); // no partner
    dir.Write("20250102-000000-000-read.txt", "Bereit\n");
    // This pair is complete and its JSON well formed, so it has to be refused for its content.
    dir.Write("20250102-000000-000-read.json", "{\"generation\": \"block\", \"image\": \"00\"}");
    EXPECT_EQ(TimesIn(folder), std::vector<std::int64_t>{Now});
    EXPECT_FALSE(ReadHistoryEntry(plain));
    EXPECT_TRUE(ReadHistoryEntry(path));
}

// A series stands beside the entries of its units: the entries list as before, the series
// gives back its rows, newest first, and those older than a year go.
TEST(History, KeepsASeriesBesideTheEntries) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    ASSERT_EQ(KeepInHistory(folder, EntryAt(Now)), "");
    const SeriesEntry series{
        .time = Now + 2000,
        .rows = {{.number = 1,
                  .time = Now + 1000,
                  .port = "/dev/ttyUSB0",
                  .generation = "record",
                  .result = "kept-otherwise",
                  .details = {"mode 1 name: sent Duell, unit Alt"},
                  .shown = "h\xE4lt anders: Nummer 1 Name: gesendet Duell, Bedienteil Alt"},
                 {.number = 2, .time = Now + 1500, .port = "COM3", .result = "failed"}}};
    ASSERT_EQ(KeepSeriesInHistory(folder, series), "");
    ASSERT_EQ(KeepSeriesInHistory(folder, {.time = Now + 3000, .rows = {}}), "");

    const HistoryListing listing = ListHistory(folder);
    EXPECT_EQ(listing.entries.size(), 1u);
    EXPECT_TRUE(listing.unreadable.empty());
    const std::vector<SeriesEntry>& kept = listing.series;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].time, Now + 2000);
    EXPECT_EQ(kept[1].rows, series.rows);
    EXPECT_TRUE(kept[1].path.ends_with(".series")) << kept[1].path;

    ASSERT_EQ(KeepSeriesInHistory(folder, {.time = Now + 400 * Day}), "");
    EXPECT_EQ(HistorySeries(folder).size(), 1u);
}

} // namespace
