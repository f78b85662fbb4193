#include "i18n/ColumnTexts.h"

#include <cctype>

namespace qk7 {

// By the column's name, so that a column left out here is a compiler's warning.
ColumnTexts TextsOf(const ModeColumn& column) {
    using enum StandardValue;
    switch (column.line) {
    case ModeName:
        return {TextNameHeader, TextLegendName, TextFieldName};
    case LeadTime:
        return {TextHeaderLeadTime, TextLegendLeadTime, TextFieldLeadTime};
    case ShotTime:
        return {TextHeaderShotTime, TextLegendShotTime, TextFieldShotTime};
    case RunOnTime:
        return {TextHeaderRunOnTime, TextLegendRunOnTime, TextFieldRunOnTime};
    case Repetitions:
        return {TextHeaderRepetitions, TextLegendRepetitions, TextFieldRepetitions};
    case SwitchA:
        return {TextHeaderEndless, TextLegendSwitchA, TextFieldSwitchA};
    case SwitchB:
        return {TextHeaderTurningTarget, TextLegendSwitchB, TextFieldSwitchB};
    case DisplayText: // the line of no column
        break;
    }
    return {};
}

ColumnWording WordingOf(const ModeColumn& column, const TextTable& texts) {
    const ColumnTexts slots = TextsOf(column);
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
