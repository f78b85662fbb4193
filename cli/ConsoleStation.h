#pragma once

#include <string>

#include "cli/ConsolePort.h"
#include "cli/ConsoleSeams.h"
#include "link/Transfers.h"
#include "model/Grid.h"

// What a transfer command works on, as the window holds it at its start: the texts in
// the window's language, an empty model, grid and image; the seams on the console.
class ConsoleStation {
public:
    explicit ConsoleStation(const std::string& portName);

    // Runs ReadFromUnit or SendToUnit. An error of the port or the core is shown as the
    // window's error report shows it; false then.
    bool Run(void (*command)(TransferContext&));

    TextTable texts{};
    ConsolePort port;
    SleepingPause pause;
    ConsoleProgress bar;
    ConsoleMessages messages{bar};
    PlainGrid grid;
    ModeTable modes{};
    DisplayTexts displayTexts;
    SettingsImage image{};
};
