#pragma once

#include <string>

#include "cli/CommandLine.h"

namespace qk7 {

// "cannot open PATH: REASON" with exit status 2, where PATH could not be opened as a text
// file: the system's reason, or that it is a folder or no regular file, which are never
// opened.
CommandFailure CannotOpen(const std::string& path);

} // namespace qk7
