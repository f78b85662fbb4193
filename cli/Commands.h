#pragma once

#include <string>
#include <vector>

#include <QStringList>

namespace qk7 {

// Runs the command that the program's arguments (its name first) name; its exit code.
// Throws UsageError when they name none or it cannot be run as given. --help and --version
// print their text and end the program.
int RunCommand(const QStringList& arguments);

// The ports' names as the window lists them, by index.
std::vector<std::string> PortList();

} // namespace qk7
