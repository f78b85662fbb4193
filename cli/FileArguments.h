#pragma once

#include <optional>
#include <string>

#include "cli/CommandLine.h"

namespace qk7 {

// "cannot open PATH: REASON" with exit status 2, where PATH could not be opened as a text
// file: the system's reason, or that it is a folder or no regular file, which are never
// opened.
CommandFailure CannotOpen(const std::string& path);

// Whether a FILE argument names standard input: - or /dev/stdin.
bool IsStandardInput(const std::string& path);

// The port a word names where it is no regular file: an index or a name of the port list,
// or a port device. Anything else is a file, never opened as a port.
std::optional<std::string> PortNamed(const std::string& word);

} // namespace qk7
