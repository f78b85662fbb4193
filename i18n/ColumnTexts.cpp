#include "i18n/ColumnTexts.h"

namespace qk7 {

// By the column's name, so that a column left out here is a compiler's warning.
ColumnTexts TextsOf(const ModeColumn& column) {
    using enum StandardValue;
    switch (column.line) {
    case ModeName:
        return {TextNameHeader, TextLegendName, TextTarget::LegendName, "legendName"};
    case LeadTime:
        return {TextHeaderLeadTime, TextLegendLeadTime, TextTarget::LegendLeadTime,
                "legendLeadTime"};
    case ShotTime:
        return {TextHeaderShotTime, TextLegendShotTime, TextTarget::LegendShotTime,
                "legendShotTime"};
    case RunOnTime:
        return {TextHeaderRunOnTime, TextLegendRunOnTime, TextTarget::LegendRunOnTime,
                "legendRunOnTime"};
    case Repetitions:
        return {TextHeaderRepetitions, TextLegendRepetitions, TextTarget::LegendRepetitions,
                "legendRepetitions"};
    case SwitchA:
        return {TextHeaderEndless, TextLegendSwitchA, TextTarget::LegendSwitchA, "legendSwitchA"};
    case SwitchB:
        return {TextHeaderTurningTarget, TextLegendSwitchB, TextTarget::LegendSwitchB,
                "legendSwitchB"};
    case DisplayText: // the line of no column
        break;
    }
    return {};
}

} // namespace qk7
