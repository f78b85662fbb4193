#pragma once

#include <array>
#include <initializer_list>
#include <string>

namespace qk7 {

// The numbered user-interface texts, Windows-1252 bytes. Slot 0 names the language.
// Slots 0..44 are those of every language file; the later ones were added since, so a
// language file may end before them.
constexpr int TextCount = 323;
constexpr int FirstAddedText = 45;
using TextTable = std::array<std::string, TextCount>;

// Every slot <- its built-in German text.
void LoadBuiltInTexts(TextTable& texts);
// The added slots <- their built-in German texts, for a language file that ends before them.
void LoadBuiltInAddedTexts(TextTable& texts);

// The text with %1, %2, ... replaced by the given words in order.
std::string FillIn(const std::string& text, std::initializer_list<std::string> words);

// "," or ".", as the language writes a decimal number.
char DecimalSign(const TextTable& texts);

// The slots, named for what they say; slot 0, the language's name, is read only by the
// language menu, from the files themselves. A new text takes the next number and its line
// in the built-in table, which fails to compile without it.
enum TextSlot {
    TextLanguageName = 0,
    TextMainTitle = 1,
    TextExitCommand = 2,
    TextLanguageMenu = 3,
    TextReadCommand = 4,
    TextSendCommand = 5,
    TextCloneCommand = 6,
    TextDisplayTextsCommand = 7,
    TextStandardValuesCommand = 8,
    TextInfoCommand = 9,
    TextIntroduction = 10,
    TextNumberHeader = 11,
    TextNameHeader = 12,
    TextPortChoiceTitle = 13,
    TextLampTitle = 14,
    TextReadyStateNote = 15,
    TextLegendTitle = 16,
    TextLegendName = 17,
    TextLegendLeadTime = 18,    // follows DisplayTexts 0
    TextLegendShotTime = 19,    // follows DisplayTexts 1
    TextLegendRunOnTime = 20,   // follows DisplayTexts 2
    TextLegendRepetitions = 21, // follows DisplayTexts 3
    TextLegendSwitchA = 22,
    TextLegendSwitchB = 23,
    TextLegendUnnamed = 24,
    TextLineOneGroup = 25,
    TextLineOneReady = 26,
    TextLineOneFirstStart = 27,
    TextLineOneSecondStart = 28,
    TextLabelsGroup = 29,
    TextCycleCounterLabel = 30,
    TextLeadTimeLabel = 31,
    TextShotTimeLabel = 32,
    TextRunOnTimeLabel = 33,
    TextRepetitionsLabel = 34,
    TextCancel = 35,
    TextHintSwitchA = 36,
    TextHintSwitchB = 37,
    TextError = 38,      // "Fehler", title of every error box
    TextNotice = 39,     // "Meldung"
    TextOpenFailed = 40, // the port cannot be opened
    TextReadFailed = 41, // read-out failed
    TextSendFailed = 42, // sending failed
    TextNothingToSend = 43,
    TextSent = 44,
    TextNameGap = 45,        // %1 the named row that is not sent, %2 the unnamed row before
    TextPortAbsent = 46,     // behind a listed port that is not there
    TextPortNotPresent = 47, // %1 the port
    TextPortNoPermission = 48,
    TextPortBusy = 49,
    TextLineLost = 50,
    TextSendingCutOff = 51, // at the start: %1 the port of the last sending, cut off
    TextChangesTitle = 52,  // the look before a sending that changes what the grid shows
    TextChangesIntro = 53,
    TextChangesTyped = 54, // its column headers beside the mode number and the column
    TextChangesSent = 55,
    TextSendAnyway = 56,     // its default button
    TextCellAllowed = 57,    // on a marked grid cell: %1 the lowest, %2 the highest value
    TextCellSent = 58,       // %1 what a sending gives the unit for it
    TextCellNoNumber = 59,   // the sending stops on it
    TextCellNameLength = 60, // %1 the characters of a name that the unit holds
    TextFileMenu = 61,       // the menu of files and edits, after the others
    TextOpenCommand = 62,
    TextSaveCommand = 63,
    TextSaveAsCommand = 64,
    TextRecentFilesMenu = 65,
    TextUndoCommand = 66,
    TextRedoCommand = 67,
    TextFileFilter = 68,  // file dialogs' filter, in Qt's form
    TextUnsentTitle = 69, // the question before unsent edits are thrown away
    TextUnsentQuestion = 70,
    TextDiscardEdits = 71,
    TextSavingTitle = 72, // the look before saving what the file holds otherwise
    TextSavingIntro = 73,
    TextSavingStored = 74,
    TextSaveAnyway = 75,
    TextCannotOpenFile = 76,  // %1 the file, %2 the system's reason
    TextCannotWriteFile = 77, // %1 the file, %2 the system's reason
    TextStatusReading = 78,   // the status line
    TextStatusSending = 79,
    TextStatusRead = 80,   // %1 the time
    TextStatusSent = 81,   // %1 the time
    TextStatusFailed = 82, // %1 the time, %2 the message
    TextUnitKeptOld = 83,
    TextUnitTookPart = 84,  // %1 the pieces it took
    TextStatusLoaded = 85,  // %1 the file
    TextStatusBuiltIn = 86, // %1 the file not found
    TextStatusSaved = 87,   // %1 the file
    TextLampConnected = 88, // the lamp's states
    TextLampBusy = 89,
    TextLampNotConnected = 90,
    TextCellPlace = 91,      // %1 the mode, %2 the column
    TextCompareCommand = 92, // the command that compares the unit with the table
    TextVerifyCommand = 93,  // checkable: read back after each sending
    TextBackupCommand = 94,  // checkable: read out into the history before each sending
    TextHistoryCommand = 95, // the window of the history
    TextCompareTitle = 96,   // the list of differences with the unit
    TextCompareIntro = 97,   // above it
    TextCompareUnit = 98,    // its column of the unit's values
    TextCompareSame = 99,    // no difference
    TextVerified = 100,      // after a sending that was read back
    TextVerifyIntro = 101,   // above the list when it does not
    TextBackupFailed = 102,  // the sending is not started
    TextNotKept = 103,       // %1 why the transfer is not in the history
    TextUnitHolds = 104,     // on a cell or switch that differs: %1 the unit's value
    TextHistoryTitle = 105,  // the history window
    TextHistoryTime = 106,   // its columns
    TextHistoryPort = 107,
    TextHistoryGeneration = 108,
    TextHistoryTransfer = 109,
    TextHistoryModes = 110,
    TextHistoryRead = 111, // a read-out
    TextHistorySent = 112, // a sending
    TextHistoryLoad = 113, // its buttons
    TextHistoryClose = 114,
    TextCompareTable = 115, // the comparison's column of the table's values
    TextGridName = 116,     // names for assistive technology
    TextProgressName = 117,
    TextInfoPicture = 118,
    TextFieldLimit = 119, // %1 the characters a field takes
    TextPrintCommand = 120,
    TextPdfCommand = 121,
    TextExportCommand = 122,
    TextImportCommand = 123,
    TextCopyRowsCommand = 124,
    TextPasteCommand = 125,
    TextDecimalSign = 126,
    TextDateFormat = 127,
    TextPageTitle = 128,
    TextHeaderLeadTime = 129,
    TextHeaderShotTime = 130,
    TextHeaderRunOnTime = 131,
    TextHeaderRepetitions = 132,
    TextHeaderEndless = 133,
    TextHeaderTurningTarget = 134,
    TextHeaderCycleCounter = 135,
    TextSwitchOn = 136,
    TextSwitchOff = 137,
    TextSeconds = 138,
    TextInSeconds = 139,
    TextPageDisplayTexts = 140,
    TextPageLineOneReady = 141,
    TextPageLineOneFirstStart = 142,
    TextPageLineOneSecondStart = 143,
    TextPageLabels = 144,
    TextCsvFilter = 145,
    TextPdfFilter = 146,
    TextStatusExported = 147,
    TextStatusImported = 148,
    TextLinesNotImported = 149,
    TextStatusVerified = 150,        // %1 time
    TextStatusReadBackDiffers = 151, // %1 the time, %2 how many values
    TextSendAgain = 152,             // after a sending cut off part-way
    TextPasteNotTaken = 153,         // %1 the cells
    TextPasteBeyondEdge = 154,       // %1 how many
    TextHistoryBackup = 155,         // a read-out before a sending
    TextHistoryReadBack = 156,       // a read-out after a sending
    TextHistoryComparison = 157,     // a read-out to compare
    TextHistoryFailed = 158,         // a sending cut off
    TextCompareEntry = 159,          // %1 the entry
    TextEntryPortMissing = 160,      // %1 the entry's port, %2 the chosen one
    TextNoSaveIntoHistory = 161,
    TextEntryFileChanged = 162, // %1 the file
    // What a unit took of a sending cut off part-way: a piece each.
    TextPartLeadAndShotTimes = 163,
    TextPartRunOnRepetitionsSwitches = 164,
    TextPartModeName = 165, // %1 the mode's number
    TextPartLabels = 166,
    TextPartLineOneText = 167, // %1 the text's number
    TextPartModeCount = 168,
    TextPartLineOneTexts = 169,
    TextPartMode = 170,          // %1 the mode's number
    TextHistoryUnreadable = 171, // %1 the folder, %2 the system's reason
    TextNoSerialPort = 172,
    TextCannotWriteOutput = 173,
    TextReadsBackAs = 174,
    TextFileLinesChanged = 175,
    TextEntryImageUnreadable = 176,
    TextValueDiffers = 177,
    TextBytesDiffer = 178,
    TextSentWithChanges = 179,
    TextNotSentForChanges = 180,
    TextValueChanges = 181,
    TextOtherGeneration = 182,
    TextEntryUnreadable = 183,
    TextCheckEntry = 184,
    TextCheckLanguageFile = 185,
    TextCheckValuesFile = 186,
    TextCheckChanged = 187,
    TextCheckSame = 188,
    TextBuiltInSettingsUsed = 189,
    TextCsvLineUnread = 190,
    TextCsvMoreUnread = 191,
    TextCsvNoNumber = 192,
    TextCsvTakenAs = 193,
    TextFieldOfMode = 194,
    TextFieldName = 195,
    TextFieldLeadTime = 196,
    TextFieldShotTime = 197,
    TextFieldRunOnTime = 198,
    TextFieldRepetitions = 199,
    TextFieldSwitchA = 200,
    TextFieldSwitchB = 201,
    TextFieldLeadLabel = 202,
    TextFieldShotLabel = 203,
    TextFieldRunOnLabel = 204,
    TextFieldRepetitionsLabel = 205,
    TextFieldCyclesLabel = 206,
    TextFieldLineReady = 207,
    TextFieldLineFirstStart = 208,
    TextFieldLineSecondStart = 209,
    TextOneCharacter = 210,
    TextCharacters = 211,
    TextOneTrailingBlank = 212,
    TextTrailingBlanks = 213,
    TextCheckOverlong = 214,
    TextCheckEscape = 215,
    TextCheckRemoved = 216,
    TextCheckRemark = 217,
    TextCheckEmptyLine = 218,
    TextCheckNotRead = 219,
    TextCheckNoNumber = 220,
    TextCheckAfterNumber = 221,
    TextCheckSignedByte = 222,
    TextCheckSixteenBits = 223,
    TextCheckBelowLowest = 224,
    TextCheckAboveHighest = 225,
    TextCheckNoLineLeft = 226,
    TextCheckCut = 227,
    TextCheckEnd = 228,
    TextCheckModeWithoutLines = 229,
    TextCheckNoName = 230,
    TextCheckBeyondModes = 231,
    TextCheckContinues = 232,
    TextCheckText = 233,
    TextCheckTextCut = 234,
    TextCheckReadOver = 235,
    TextCheckOnlyModeGroups = 236,
    TextCheckOnlyTexts = 237,
    TextFieldFlagByte = 238,
    TextFieldNameLineEnd = 239,
    TextFieldReservedBytes = 240,
    TextFieldLabelsFiller = 241,
    TextFieldTextLineEnd = 242,
    TextFieldModeCount = 243,
    TextFieldHeaderMarker = 244,
    TextFieldHeaderByte = 245,
    TextEntryUnreadableMark = 246, // the history window's mark of an entry that cannot be read
    TextEntryUnreadableTip = 247,  // %1 its file
    TextNotARegularFile = 248,     // why a pipe or a device is not opened as a file
    TextNoStandardValues = 249,    // %1 the file, %2 the line, %3 its field, %4 what it held
    TextStandardInput = 250,       // the file named "-"
    TextUsageNoUtf8 = 251,         // qk7ctl; %1 the argument
    TextUsageNoCommand = 252,
    TextUsageOfCommand = 253,  // %1 the command's syntax
    TextUsageNoSuchPort = 254, // %1 the index given, %2 how many ports there are
    TextUsageJsonNeedsFile = 255,
    TextUsageUnknownCommand = 256, // %1 the word given
    TextUsageSeeHelp = 257,
    TextHistoryTrace = 258, // the history window's button: the trace of the line
    TextTraceTitle = 259,   // its window
    TextTraceLies = 260,    // %1 the trace's file
    TextNoTrace = 261,      // an entry whose trace is not kept

    // The bug report.
    TextHelpMenu = 262,            // the menu after the file menu
    TextReportCommand = 263,       // its command that saves a bug report
    TextReportContents = 264,      // above the list of its files, in the window and qk7ctl
    TextReportPathsReplaced = 265, // below that list, for the files marked *
    TextReportFileHeader = 266,    // the head of the list's file names
    TextReportSizeHeader = 267,    // the head of their sizes
    TextReportSave = 268,          // the button that goes on to choose the file
    TextZipFilter = 269,           // the file dialog's filter for the report
    TextStatusReportSaved = 270,   // the status line once it is saved; %1 the file
    TextPortAdapter = 271,         // the adapter behind a failed port; %1 its chip and USB ids
    TextPortHeldBy = 272,          // a port in use; %1 the program holding it, %2 its process
    TextProlificClone = 273,       // a Prolific adapter fails on Windows
    TextBrlttyTakesPort = 274,     // a port gone on Linux where brltty is installed
    TextStoredPortMissing = 275,   // status line at the start; %1 the stored port
    TextFindUnitCommand = 276,     // menu command and its window's title
    TextFindUnitIntro = 277,       // that window
    TextFindUnitStart = 278,       // that window: the button that asks the ticked ports
    TextFindUnitChoose = 279,      // that window: the button that chooses the port found
    TextFindUnitAnswer = 280,      // that window: the column of the answers
    TextFoundUnit = 281,           // that window: a unit answered; %1 its protocol
    TextNoAnswer = 282,            // that window: a port that gave no answer
    TextOtherAnswer = 283,         // that window: another answer; %1 what came
    TextUsageBadModes = 284,       // qk7ctl send --modes; %1 the list given
    TextSendChosenCommand = 285,   // the command that sends only the modes of the selected rows
    TextNoRowsChosen = 286,        // that command with no row selected
    TextChosenIntro = 287,         // above the list of what that command changes in the unit
    TextChosenAfter = 288,         // that list's column of the values after the sending
    TextChosenSend = 289,          // that list's default button
    TextChosenAlreadyHeld = 290,   // that command when the unit holds the selected modes already
    TextCompareFileCommand = 291,  // the command that compares the table with a file
    TextCompareFileTitle = 292,    // the list of differences with the file
    TextCompareFileIntro = 293,    // above it
    TextCompareFileColumn = 294,   // its column of the file's values
    TextCompareFileSame = 295,     // no difference
    TextFilesDiffer = 296,         // qk7ctl compare FILE FILE; %1 the field, %2 and %3 the values
    TextBeyondRange = 297, // a value the unit gets otherwise; %1 as given, %2 as the unit gets it
    TextUnitOfGeneration = 298, // heading of the differences for one protocol; %1 the protocol

    // Sending to one unit after another.
    TextSeriesCommand = 299, // the menu command that sends the settings to one unit after another
    TextSeriesTitle = 300,   // the title of its window
    TextSeriesPrompt = 301,  // that window and qk7ctl, before each unit
    TextSeriesNumber = 302,  // the series' list: the unit's number in the series
    TextSeriesTime = 303,    // the series' list: when the unit was done
    TextSeriesPort = 304,    // the series' list: the port
    TextSeriesResult = 305,  // the series' list: what became of the unit
    TextSeriesDone = 306,    // a unit that holds what was sent
    TextSeriesKeptOtherwise = 307, // a unit that holds other values; %1 each value
    TextSeriesFailed = 308,        // a unit whose transfer failed; %1 why and what it may hold
    TextSeriesAlreadyHeld = 309,   // a unit whose backup equals the settings
    TextSeriesNothingSent = 310,   // a unit to which nothing was sent for another reason
    TextSeriesRepeat = 311, // the series window's button: the chosen unit again, sent also when it
                            // holds the settings
    TextSeriesEnded = 312,  // the series window at its end; %1 how many units
    TextSeriesPageTitle = 313,          // the title of the series' page; %1 the date and time
    TextSeriesConsoleRepeat = 314,      // qk7ctl, below the prompt
    TextHistorySeries = 315,            // the history's list: what a series was
    TextHistorySeriesSummary = 316,     // the history's list: a series; %1 how many units, %2
                                        // their results
    TextSeriesCountDone = 317,          // a series' results in short; %1 how many
    TextSeriesCountKeptOtherwise = 318, // a series' results in short; %1 how many
    TextSeriesCountFailed = 319,        // a series' results in short; %1 how many
    TextSeriesCountNothingSent = 320,   // a series' results in short; %1 how many
    TextSeriesSendAgain = 321,          // a series' unit cut off part-way: what to do
    TextHistoryShowSeries = 322,        // the history window's button on a series: its list
};

} // namespace qk7
