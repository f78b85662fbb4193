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

// A value column's line begins with the label of its column and ends in its range.
std::string LegendLine(const ModeColumn& column, const TextTable& texts,
                       const DisplayTexts& displayTexts, const LegendRanges& ranges) {
    const std::string& text = texts[TextsOf(column).legend];
    if (column.header < 0) return text;
    return displayTexts[column.header] + WithRange(text, ranges.at(column.gridColumn),
                                                   column.kind == ColumnKind::Time,
                                                   DecimalSign(texts));
}

} // namespace

AppliedTexts MainWindowTexts(const TextTable& texts, const DisplayTexts& displayTexts,
                             const LegendRanges& ranges) {
    using enum TextTarget;
    AppliedTexts applied = {
        {MainTitle, texts[TextMainTitle]},
        {ExitCommand, texts[TextExitCommand]},
        {LanguageMenu, texts[TextLanguageMenu]},
        {ReadCommand, texts[TextReadCommand]},
        {SendCommand, texts[TextSendCommand]},
        {CloneCommand, texts[TextCloneCommand]},
        {DisplayTextsCommand, texts[TextDisplayTextsCommand]},
        {StandardValuesCommand, texts[TextStandardValuesCommand]},
        {InfoCommand, texts[TextInfoCommand]},
        {Introduction, texts[TextIntroduction]},
        {GridHeaderNumber, texts[TextNumberHeader]},
        {GridHeaderName, texts[TextNameHeader]},
        {PortChoiceTitle, texts[TextPortChoiceTitle]},
        {LampTitle, texts[TextLampTitle]},
        {ReadyStateNote, texts[TextReadyStateNote]},
        {LegendTitle, texts[TextLegendTitle]},
    };
    for (const ModeColumn& column : ModeColumns)
        applied.emplace_back(TextsOf(column).legendTarget,
                             LegendLine(column, texts, displayTexts, ranges));
    const AppliedTexts afterLegend = {
        {LegendUnnamed, texts[TextLegendUnnamed]},
        {HintSwitchA, texts[TextHintSwitchA]},
        {HintSwitchB, texts[TextHintSwitchB]},
        {FileMenu, texts[TextFileMenu]},
        {OpenCommand, texts[TextOpenCommand]},
        {SaveCommand, texts[TextSaveCommand]},
        {SaveAsCommand, texts[TextSaveAsCommand]},
        {RecentFilesMenu, texts[TextRecentFilesMenu]},
        {UndoCommand, texts[TextUndoCommand]},
        {RedoCommand, texts[TextRedoCommand]},
        {CompareCommand, texts[TextCompareCommand]},
        {VerifyCommand, texts[TextVerifyCommand]},
        {BackupCommand, texts[TextBackupCommand]},
        {HistoryCommand, texts[TextHistoryCommand]},
        {PrintCommand, texts[TextPrintCommand]},
        {PdfCommand, texts[TextPdfCommand]},
        {ExportCommand, texts[TextExportCommand]},
        {ImportCommand, texts[TextImportCommand]},
        {CopyRowsCommand, texts[TextCopyRowsCommand]},
        {PasteCommand, texts[TextPasteCommand]},
    };
    applied.insert(applied.end(), afterLegend.begin(), afterLegend.end());
    return applied;
}

AppliedTexts DisplayTextsDialogTexts(const TextTable& texts) {
    using enum TextTarget;
    return {
        {DisplayTextsTitle, texts[TextDisplayTextsCommand]},
        {LineOneGroup, texts[TextLineOneGroup]},
        {LineOneReady, texts[TextLineOneReady]},
        {LineOneFirstStart, texts[TextLineOneFirstStart]},
        {LineOneSecondStart, texts[TextLineOneSecondStart]},
        {LabelsGroup, texts[TextLabelsGroup]},
        {CycleCounterLabel, texts[TextCycleCounterLabel]},
        {LeadTimeLabel, texts[TextLeadTimeLabel]},
        {ShotTimeLabel, texts[TextShotTimeLabel]},
        {RunOnTimeLabel, texts[TextRunOnTimeLabel]},
        {RepetitionsLabel, texts[TextRepetitionsLabel]},
        {CancelButton, texts[TextCancel]},
    };
}

AppliedTexts InfoDialogTexts(const TextTable& texts, const std::string& programFileName) {
    return {{TextTarget::InfoTitle, texts[TextInfoCommand] + " " + programFileName}};
}

} // namespace qk7
