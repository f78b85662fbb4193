/*
 * Picks a column's wording from the text table or its own words, and builds its legend line's
 * name.
 */
#include "i18n/ColumnTexts.h"

#include <cctype>

namespace qk7 {

ColumnWording WordingOf(const ModeColumn& column, const TextTable& texts) {
    const ColumnTexts& slots = column.texts;
    // The language name's slot as heading marks a column without slots.
    if (slots.heading == TextLanguageName)
        return {column.words.heading, column.words.legend, column.words.field};
    return {texts[slots.heading], texts[slots.legend], texts[slots.field]};
}

std::string LegendName(const ModeColumn& column) {
    std::string name = column.key;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return "legend" + name;
}

} // namespace qk7
