#pragma once

#include <string>

namespace qk7 {

// "qk7ctl: cannot open PATH: REASON" on standard error, where PATH could not be opened as
// a text file: the system's reason, or that it is a folder or no regular file, which are
// never opened.
void TellCannotOpen(const std::string& path);

} // namespace qk7
