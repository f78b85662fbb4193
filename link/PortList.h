#pragma once

#include <string>
#include <vector>

// The system's ports plus the paths of QK7_EXTRA_PORTS (':'-separated; ';' on
// Windows), sorted by name byte for byte.
std::vector<std::string> BuildPortList(std::vector<std::string> systemPorts,
                                       const char* extraPorts);

// The entry a stored ComNr selects: below -1 gives -1, at or beyond count the last (-1 if none).
int ClampComNr(int comNr, int count);
