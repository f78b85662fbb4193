#pragma once

#include "i18n/TextTable.h"
#include "link/ComPort.h"
#include "link/Images.h"
#include "link/Seams.h"
#include "model/Grid.h"
#include "model/ModeTable.h"

// The bar counts in percent in the block protocol, in bytes of the image in the record
// protocol.
inline constexpr int BlockBarMaximum = 100;

// Everything a transfer command works on; the window owns it all.
struct TransferContext {
    ComPort& port;
    Pause& pause;
    ProgressBar& bar;
    Messages& messages;
    const TextTable& texts;
    Grid& grid;
    ModeTable& modes;
    DisplayTexts& displayTexts;
    SettingsImage& image;
};

// F4: reads the settings out of the unit into the model and shows them in the grid.
void ReadFromUnit(TransferContext& context);
// F5: converts the grid and sends it to the unit.
void SendToUnit(TransferContext& context);
