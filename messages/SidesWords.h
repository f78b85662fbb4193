#pragma once

#include <functional>
#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "link/FileComparison.h"

namespace qk7 {

// How a value of the file is shown: qk7ctl quotes texts, the window shows times in seconds.
using ShownValueOf = std::function<std::string(StandardValueField field, const std::string&)>;

// A side's value as given, and what the unit gets where that is otherwise:
// "5 (Bedienteil bekommt 10)".
std::string SideValueWords(StandardValueField field, const SideValue& value,
                           const ShownValueOf& shown, const TextTable& texts);

// Why a side is not sent to a unit of the comparison's generation, with %1 where its name
// goes (a path, in whatever encoding the caller fills in); empty where it is sent.
std::string NotSentWords(const TransferOutcome& outcome, const SendingSide& side,
                         const TextTable& texts, const DisplayTexts& displayTexts);

} // namespace qk7
