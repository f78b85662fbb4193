#pragma once

#include <string>
#include <utility>

#include "link/Transfers.h"
#include "support/FakeDevice.h"
#include "support/FakeUnit.h"
#include "support/Recorders.h"
#include "support/VirtualClock.h"

// Everything a transfer command works on, with a fake unit on the line. Text slot N
// holds "text N", so a message shows which slot it was taken from.
struct TransferRig {
    TransferRig() {
        for (int slot = 0; slot < TextCount; ++slot)
            texts[slot] = "text " + std::to_string(slot);
    }
    TransferRig(const TransferRig&) = delete; // the unit is attached to the device by address

    // Puts this unit on the line.
    void Use(FakeUnit newUnit) {
        unit = std::move(newUnit);
        unit.Attach(device);
    }
    TransferContext Context() {
        return {device, clock, bar, messages, texts, grid, modes, displayTexts, image};
    }

    VirtualClock clock;
    FakeDevice device{clock};
    FakeUnit unit;
    ProgressRecorder bar;
    MessageRecorder messages;
    TextTable texts;
    PlainGrid grid;
    ModeTable modes{};
    DisplayTexts displayTexts;
    SettingsImage image{};
};
