/*
 * Builds the settings, grid and image that sending a file would use, trying the path as a history
 * entry first and as a text file after that.
 */
#include "platform/SendingFile.h"

#include <fstream>

#include "link/Transfers.h"
#include "model/Grid.h"
#include "model/StandardValues.h"
#include "platform/History.h"
#include "session/UnitSession.h"
#include "text/TextFile.h"

namespace qk7 {

std::optional<SendingSide> SendingOfFile(const std::string& path) {
    SendingSide side;
    SetUpGrid(side.settings.displayTexts, side.grid);
    // An entry file changed since it was kept gives nullopt here, so it loads as ordinary standard
    // values.
    if (const std::optional<HistoryEntry> entry = ReadHistoryEntry(path)) {
        side.image = RestoringOf(*entry);
        AdoptReadOut(entry->settings, side.settings, side.grid);
        return side;
    }
    std::ifstream file;
    if (!OpenTextFile(path, file)) return std::nullopt;
    ReadStandardValues(file, side.settings.modes, side.settings.displayTexts);
    ShowStandardValues(side.settings.modes, side.settings.displayTexts, side.grid);
    return side;
}

} // namespace qk7
