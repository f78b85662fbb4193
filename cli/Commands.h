#pragma once

#include <string>
#include <vector>

// Runs the command that the arguments (without the program's name) name; its exit code.
// Throws UsageError when they name none or it cannot be run as given.
int RunCommand(const std::vector<std::string>& arguments);
