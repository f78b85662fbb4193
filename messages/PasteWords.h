#pragma once

#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "messages/CellMarks.h"
#include "model/ModeSheet.h"

namespace qk7 {

// The switch boxes a paste could not read, each marked with the text it got.
std::vector<SwitchMark> PasteMarks(const PasteReport& report, const TextTable& texts);

// All a paste left out: the switches it could not read and the cells past the grid's
// edge; empty when it took everything.
std::string PasteReportWords(const PasteReport& report, const TextTable& texts);

} // namespace qk7
