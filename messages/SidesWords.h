#pragma once

#include <algorithm>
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

// The lines of one generation's comparison, under the generation's name where the
// generations give different lines; the name is empty where they all give the same.
template <typename Line> struct GenerationLines {
    std::string heading;
    std::vector<Line> lines;
};

// The lines of each comparison (one per generation), told once where every generation
// gives the same, else each generation's under its name; a generation with none is left out.
template <typename Line>
std::vector<GenerationLines<Line>> ByGeneration(const std::vector<SidesComparison>& comparisons,
                                                const std::vector<std::vector<Line>>& lines,
                                                const TextTable& texts) {
    const bool alike =
        std::ranges::all_of(lines, [&](const auto& each) { return each == lines.front(); });
    std::vector<GenerationLines<Line>> told;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].empty() || (alike && k > 0)) continue;
        told.push_back({alike ? std::string()
                              : FillIn(texts[TextUnitOfGeneration],
                                       {std::string(comparisons[k].generation->name)}),
                        lines[k]});
    }
    return told;
}

} // namespace qk7
