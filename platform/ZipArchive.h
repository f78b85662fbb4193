#pragma once

#include <string>
#include <vector>

#include "platform/SupportReport.h"

namespace qk7 {

// The files as one zip archive, in their order.
std::string ZipArchive(const std::vector<ReportFile>& files);

} // namespace qk7
