#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "cli/ConsoleSeams.h"
#include "link/UnitGeneration.h"
#include "model/Grid.h"
#include "platform/History.h"

namespace qk7 {

// Runs the command that the program's arguments (its name first) name; its exit code.
// Throws UsageError when they name none or it cannot be run as given. --help and --version
// print their text and end the program. The transfers go over the seams.
int RunCommand(const QStringList& arguments, StationSeams& seams);
// The same with a usage error told (as JSON where --json is among the arguments) and
// given its exit code.
int RunProgram(const QStringList& arguments, StationSeams& seams);

// The ports' names as the window lists them, by index.
std::vector<std::string> PortList();

// Puts the history's entry at path into settings and grid exactly as it was kept, and
// gives it; nullopt for any other file. An entry whose file was changed since is said so on
// standard error and is read as any other file.
std::optional<HistoryEntry> TakeHistoryEntry(const std::string& path, UnitSettings& settings,
                                             Grid& grid);

} // namespace qk7
