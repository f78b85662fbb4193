#pragma once

#include <string>
#include <vector>

#include "e2e/SleepPause.h"
#include "link/LineTrace.h"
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
        const TransferOutcome outcome = Traced("read-out", ReadFromUnit);
        Adopt(outcome);
        return Told(Transfer::ReadOut, outcome);
    }
    TransferOutcome Send() { return Told(Transfer::Sending, Traced("sending", SendToUnit)); }
    // Runs the transfer with the trace on, as the window does, and keeps its trace.
    TransferOutcome Traced(const std::string& what, TransferOutcome (*transfer)(TransferContext&)) {
        TracedLine line(port, pause, what + " on " + port.PortName());
        TransferContext context = ContextWith(line.port, line.pause);
        context.trace = &line.trace;
        const TransferOutcome outcome = transfer(context);
        line.trace.End(EndingWords(outcome));
        trace = line.trace.Text();
        return outcome;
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
    std::string trace;                  // of the last transfer
};

} // namespace qk7
