#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFile.h"
#include "model/StandardValuesWriter.h"
#include "platform/History.h"

// An entry's pair of files in a history folder of its own: its .txt and its .json, named
// as the history names them.
inline std::string WriteEntryPair(const std::string& info, const std::string& file) {
    const std::filesystem::path folder = FuzzFolder() / "history";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path entry = folder / "20270102-184756-384-read.txt";
    std::ofstream(entry, std::ios::binary) << file;
    std::ofstream(std::filesystem::path(entry).replace_extension(".json"), std::ios::binary)
        << info;
    return entry.string();
}

// What the history makes of the pair: listed once, as an entry or as unreadable; an entry
// read whole only where its file says what its image gives, and changed where not.
inline qk7::HistoryListing CheckEntryPair(const std::string& path, const std::string& file) {
    using namespace qk7;
    const HistoryListing listing = ListHistory(std::filesystem::path(path).parent_path().string());
    if (!listing.folderError.empty() || listing.entries.size() + listing.unreadable.size() != 1)
        __builtin_trap();
    const std::optional<HistoryEntry> read = ReadHistoryEntry(path);
    if (listing.entries.empty()) {
        if (read || EntryFileChanged(path)) __builtin_trap();
        return listing;
    }
    const HistoryEntry& entry = listing.entries.front();
    const UnitGeneration* generation = GenerationNamed(entry.generation);
    if (entry.path != path || !generation ||
        static_cast<int>(entry.image.size()) != generation->imageSize)
        __builtin_trap();
    const bool agrees =
        WriteStandardValues(entry.settings.modes, entry.settings.displayTexts).bytes == file;
    if (read.has_value() != agrees || EntryFileChanged(path) == agrees) __builtin_trap();
    return listing;
}
