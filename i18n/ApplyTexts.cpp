#include "i18n/ApplyTexts.h"

#include <algorithm>

#include "i18n/ColumnTexts.h"
#include "model/Grid.h"

namespace qk7 {

namespace {

// As the legend gives a bound: 0 plain, other times with one decimal.
std::string Bound(int value, bool tenths, char decimal) {
    if (!tenths || value == 0) return std::to_string(value);
    std::string shown = FormatTenths(value);
    std::ranges::replace(shown, '.', decimal);
    return shown;
}

// The text with its last bracket holding the range; a text without one stays as it is.
std::string WithRange(const std::string& text, ValueLimits range, bool tenths, char decimal) {
    const std::size_t open = text.rfind('(');
    if (open == std::string::npos || text.find(')', open) == std::string::npos) return text;
    return text.substr(0, open) + "(" + Bound(range.low, tenths, decimal) + " - " +
           Bound(range.high, tenths, decimal) + text.substr(text.find(')', open));
}

} // namespace

std::string LegendLine(const TextTable& texts, const ModeColumn& column,
                       const DisplayTexts& displayTexts, const LegendRanges& ranges) {
    const std::string text = WordingOf(column, texts).legend;
    if (column.header < 0) return text;
    return displayTexts[column.header] + WithRange(text, ranges.at(column.gridColumn),
                                                   column.kind == ColumnKind::Time,
                                                   DecimalSign(texts));
}

} // namespace qk7
