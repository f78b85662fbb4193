#pragma once

#include <string>

#include "e2e/SleepPause.h"
#include "link/QtComPort.h"
#include "link/Transfers.h"
#include "support/Recorders.h"

// The tool's side of the line as the window holds it, with the real port and real
// pauses; the windows' parts are plain recorders.
struct Station {
    explicit Station(const std::string& portPath) {
        LoadBuiltInTexts(texts);
        port.SetPortName(portPath);
    }
    TransferContext Context() {
        return {port, pause, bar, messages, texts, grid, modes, displayTexts, image};
    }
    void ReadOut() {
        TransferContext context = Context();
        ausBedienteilauslesen1Click(context);
    }
    void Send() {
        TransferContext context = Context();
        anBedienteilsenden1Click(context);
    }

    QtComPort port;
    SleepPause pause;
    ProgressRecorder bar;
    MessageRecorder messages;
    TextTable texts;
    PlainGrid grid;
    ModeTable modes{};
    DisplayTexts displayTexts;
    SettingsImage image{};
};
