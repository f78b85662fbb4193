#pragma once

#include <string>

#include "e2e/SleepPause.h"
#include "platform/QtComPort.h"
#include "support/TransferRig.h"

// The tool's side of the line as the window holds it, with the real port and real
// pauses and the built-in texts.
struct Station : Workbench {
    explicit Station(const std::string& portPath) {
        LoadBuiltInTexts(texts);
        port.SetPortName(portPath);
    }
    void ReadOut() {
        TransferContext context = ContextWith(port, pause);
        ReadFromUnit(context);
    }
    void Send() {
        TransferContext context = ContextWith(port, pause);
        SendToUnit(context);
    }

    QtComPort port;
    SleepPause pause;
};
