#include "i18n/ColumnTexts.h"

namespace qk7 {

// By the column's name, so that a column left out here is a compiler's warning.
ColumnTexts TextsOf(const ModeColumn& column) {
    using enum StandardValue;
    switch (column.line) {
    case ModeName:
        return {TextNameHeader, TextLegendName, "legendName"};
    case LeadTime:
        return {TextHeaderLeadTime, TextLegendLeadTime, "legendLeadTime"};
    case ShotTime:
        return {TextHeaderShotTime, TextLegendShotTime, "legendShotTime"};
    case RunOnTime:
        return {TextHeaderRunOnTime, TextLegendRunOnTime, "legendRunOnTime"};
    case Repetitions:
        return {TextHeaderRepetitions, TextLegendRepetitions, "legendRepetitions"};
    case SwitchA:
        return {TextHeaderEndless, TextLegendSwitchA, "legendSwitchA"};
    case SwitchB:
        return {TextHeaderTurningTarget, TextLegendSwitchB, "legendSwitchB"};
    case DisplayText: // the line of no column
        break;
    }
    return {};
}

} // namespace qk7
