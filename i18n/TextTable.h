#pragma once

#include <array>
#include <string>

// The 50 numbered user-interface texts, Windows-1252 bytes. Slot 0 names the language.
constexpr int TextCount = 50;
using TextTable = std::array<std::string, TextCount>;

// Slots 0..44 <- the built-in German texts; slots 45..49 keep what they hold.
void LoadBuiltInTexts(TextTable& texts);

// The slots the code reads, named for what they say.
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
};
