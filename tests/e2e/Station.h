#pragma once

#include <string>
#include <vector>

#include "e2e/SleepPause.h"
#include "messages/TransferMessages.h"
#include "platform/SerialPort.h"
#include "support/TransferRig.h"

namespace qk7 {

// The tool's side of the line as the window holds it, with the real port and real
// pauses and the built-in texts.
struct Station : Workbench {
    explicit Station(const std::string& portPath) {
        LoadBuiltInTexts(texts);
        port.SetPortName(portPath);
    }
    // Reads out and takes over what was read.
    TransferOutcome ReadOut() {
        TransferContext context = ContextWith(port, pause);
        const TransferOutcome outcome = ReadFromUnit(context);
        Adopt(outcome);
        return Told(Transfer::ReadOut, outcome);
    }
    TransferOutcome Send() {
        TransferContext context = ContextWith(port, pause);
        return Told(Transfer::Sending, SendToUnit(context));
    }
    // Notes what the window would show.
    TransferOutcome Told(Transfer transfer, const TransferOutcome& outcome) {
        if (const auto message = MessageFor(transfer, outcome, texts)) shown.push_back(*message);
        return outcome;
    }

    SerialPort port;
    SleepPause pause;
    TextTable texts;
    std::vector<TransferMessage> shown; // in order
};

} // namespace qk7
