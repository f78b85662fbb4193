#include "i18n/ApplyTexts.h"

namespace qk7 {

AppliedTexts MainWindowTexts(const TextTable& texts, const DisplayTexts& displayTexts) {
    using enum TextTarget;
    return {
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
        {LegendName, texts[TextLegendName]},
        {LegendLeadTime, displayTexts[0] + texts[TextLegendLeadTime]},
        {LegendShotTime, displayTexts[1] + texts[TextLegendShotTime]},
        {LegendRunOnTime, displayTexts[2] + texts[TextLegendRunOnTime]},
        {LegendRepetitions, displayTexts[3] + texts[TextLegendRepetitions]},
        {LegendSwitchA, texts[TextLegendSwitchA]},
        {LegendSwitchB, texts[TextLegendSwitchB]},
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
