#pragma once

#include <array>
#include <string>

// The 50 numbered user-interface texts, Windows-1252 bytes. Slot 0 names the language.
constexpr int TextCount = 50;
using TextTable = std::array<std::string, TextCount>;

// Slots 0..44 <- the built-in German texts; slots 45..49 keep what they hold.
void LoadBuiltInTexts(TextTable& texts);

// Slots with a fixed meaning outside the windows.
enum TextSlot {
    TextError = 38,        // "Fehler", title of every error box
    TextNotice = 39,       // "Meldung"
    TextOpenFailed = 40,   // the port cannot be opened
    TextReadFailed = 41,   // read-out failed
    TextSendFailed = 42,   // sending failed
    TextNothingToSend = 43,
    TextSent = 44,
};
