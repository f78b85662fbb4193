#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "i18n/TextTable.h"
#include "model/ModeColumns.h"
#include "model/ModeTable.h"

namespace qk7 {

// Every control that takes its caption from the text table, by window.
enum class TextTarget {
    // The main window.
    MainTitle,
    ExitCommand,
    LanguageMenu,
    ReadCommand,
    SendCommand,
    CloneCommand,
    DisplayTextsCommand,
    StandardValuesCommand,
    InfoCommand,
    Introduction,
    GridHeaderNumber,
    GridHeaderName,
    PortChoiceTitle,
    LampTitle,
    ReadyStateNote,
    LegendTitle,
    LegendName,
    LegendLeadTime,
    LegendShotTime,
    LegendRunOnTime,
    LegendRepetitions,
    LegendSwitchA,
    LegendSwitchB,
    LegendUnnamed,
    HintSwitchA,
    HintSwitchB,
    FileMenu,
    OpenCommand,
    SaveCommand,
    SaveAsCommand,
    RecentFilesMenu,
    UndoCommand,
    RedoCommand,
    CompareCommand,
    VerifyCommand,
    BackupCommand,
    HistoryCommand,
    PrintCommand,
    PdfCommand,
    ExportCommand,
    ImportCommand,
    CopyRowsCommand,
    PasteCommand,
    // The display-texts dialog.
    DisplayTextsTitle,
    LineOneGroup,
    LineOneReady,
    LineOneFirstStart,
    LineOneSecondStart,
    LabelsGroup,
    CycleCounterLabel,
    LeadTimeLabel,
    ShotTimeLabel,
    RunOnTimeLabel,
    RepetitionsLabel,
    CancelButton,
    // The Info dialog.
    InfoTitle,
};

using AppliedTexts = std::vector<std::pair<TextTarget, std::string>>;

// Which text goes to which caption is plain data, kept apart from the widgets so that it
// is checked without them; each window puts its own texts in place.

// What the unit takes in each value column (times in tenths), by grid column.
using LegendRanges = std::map<int, ValueLimits>;

// The legend has a line per column; a value column's begins with its label (DisplayTexts)
// and ends in its range, in place of the one in brackets that the text ends with.
AppliedTexts MainWindowTexts(const TextTable& texts, const DisplayTexts& displayTexts,
                             const LegendRanges& ranges);
AppliedTexts DisplayTextsDialogTexts(const TextTable& texts);
// The title ends with the program's file name.
AppliedTexts InfoDialogTexts(const TextTable& texts, const std::string& programFileName);

} // namespace qk7
