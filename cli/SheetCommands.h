#pragma once

#include "cli/CommandLine.h"
#include "cli/ConsoleSeams.h"

namespace qk7 {

// The commands that put a standard-values file on paper and into spreadsheets, and take
// the modes back from a spreadsheet, in the window's language.
const CommandSyntax& PrintSyntax();
const CommandSyntax& ExportSyntax();
const CommandSyntax& ImportSyntax();
int PrintModes(const CommandLine& line, StationSeams& seams);
int ExportModes(const CommandLine& line);
int ImportModes(const CommandLine& line);

// Whether the program's arguments (its name first) run a command that paints a page,
// for which the program needs Qt's graphics.
bool PaintsPage(int argc, char** argv);

} // namespace qk7
