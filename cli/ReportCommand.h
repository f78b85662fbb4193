#pragma once

#include "cli/CommandLine.h"

namespace qk7 {

// The command that saves the support report as a zip: it lists the files first.
const CommandSyntax& ReportSyntax();
int SaveReport(const CommandLine& line);

} // namespace qk7
