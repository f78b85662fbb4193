/*
 * Checks what SendingOfFile makes of four cases: a stored history entry, the same entry once its
 * text is overwritten, a plain values file and a path with nothing at it. Named builds the
 * settings, KeepInHistory or Write puts them on disk, and the result is examined through its
 * image, settings and grid.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "model/ModeColumns.h"
#include "model/StandardValuesWriter.h"
#include "platform/History.h"
#include "platform/SendingFile.h"
#include "support/TempDir.h"

using namespace qk7;

namespace {

UnitSettings Named(const std::string& name) {
    UnitSettings settings;
    settings.modes[0] = {.values = {70, 30, 20, 5}, .ModeFlags = ModeFlagBuilt, .ModeName = name};
    return settings;
}

// Opening the stream truncates, so an existing entry is replaced whole; binary mode keeps the
// writer's line ends as they are.
void Write(const std::string& path, const UnitSettings& settings) {
    std::ofstream(path, std::ios::binary)
        << WriteStandardValues(settings.modes, settings.displayTexts).bytes;
}

} // namespace

// An entry goes as the image it keeps; once its file is changed, or for any other file,
// as the file's values; a file that cannot be read gives nothing, never the built-in set.
TEST(SendingOfFile, AnEntryGoesAsItsImageAnyOtherFileAsItSays) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    ASSERT_EQ(KeepInHistory(folder, {.time = 1765900000000,
                                     .port = "/dev/ttyUSB0",
                                     .generation = "record",
                                     .settings = Named("Duell")}),
              "");
    const std::string entry = HistoryEntries(folder).at(0).path;

    const std::optional<SendingSide> kept = SendingOfFile(entry);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->image);
    EXPECT_EQ(kept->image->generation->name, "record");
    EXPECT_EQ(kept->grid.Cell(ColumnName, 1), "Duell");

    // Only the entry's .txt is rewritten. Its .json partner still belongs to Duell, so an image
    // here would send the old name.
    Write(entry, Named("Schnellfeuer"));
    const std::string plain = (dir.Path() / "plain.txt").string();
    Write(plain, Named("Schnellfeuer"));
    for (const std::string& path : {entry, plain}) {
        const std::optional<SendingSide> file = SendingOfFile(path);
        ASSERT_TRUE(file) << path;
        EXPECT_FALSE(file->image) << path;
        EXPECT_EQ(file->settings.modes[0].ModeName, "Schnellfeuer") << path;
        // Grid rows count from 1: row 1 shows modes[0].
        EXPECT_EQ(file->grid.Cell(ColumnName, 1), "Schnellfeuer") << path;
    }

    EXPECT_FALSE(SendingOfFile((dir.Path() / "missing.txt").string()));
}
