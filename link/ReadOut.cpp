#include <cstdint>
#include <vector>

#include "link/LineTrace.h"
#include "link/LinkSteps.h"
#include "link/Protocol.h"
#include "link/Transfers.h"

namespace qk7 {

namespace {

struct Reception {
    std::vector<std::uint8_t> bytes;
    int received = 0;
    bool timedOut = false;
};

// Collects chunks until the dump is complete or the idle limit passes without one; the
// bar follows the bytes received. A chunk that would run past the dump's end is left
// unread.
Reception ReceiveDump(TransferContext& context, const UnitGeneration& generation) {
    Reception dump;
    dump.bytes.resize(generation.dumpSize);
    std::int64_t end = context.pause.Now() + generation.dumpIdleMs;
    while (dump.received < generation.dumpSize) {
        if (context.pause.Now() >= end) {
            dump.timedOut = true;
            break;
        }
        const int waiting = context.port.InputCount();
        if (waiting == 0) {
            context.port.WaitForInput(PollMs);
        } else if (dump.received + waiting > generation.dumpSize) {
            break;
        } else {
            context.port.Read(dump.bytes.data() + dump.received, waiting);
            dump.received += waiting;
            context.bar.SetPosition(dump.received * generation.readBarMaximum /
                                    generation.dumpSize);
            // The poll that took the chunk counts as one step of the limit.
            end = context.pause.Now() + generation.dumpIdleMs - PollMs;
        }
    }
    return dump;
}

void RequestDump(TransferContext& context, const UnitGeneration& generation) {
    context.bar.SetMaximum(generation.readBarMaximum);
    if (generation.clearBeforeDumpRequest) context.port.ClearBuffer();
    if (generation.pauseBeforeDumpRequestMs > 0)
        context.pause.Sleep(generation.pauseBeforeDumpRequestMs);
    context.port.Write(DumpRequest);
    if (generation.pauseAfterDumpRequestMs > 0)
        context.pause.Sleep(generation.pauseAfterDumpRequestMs);
}

// Everything after the port has opened; the outcome's result is Done unless it says
// otherwise. Returns false where the command ends on the spot, leaving the port open.
bool ReadOverOpenPort(TransferContext& context, TransferOutcome& outcome) {
    TraceStep(context.trace, "identification");
    outcome.identification = ReadIdentification(context.port, context.pause);
    context.pause.Sleep(RequestPauseMs);
    context.bar.SetPosition(0);
    outcome.generation = IdentifyGeneration(context.generations, outcome.identification);
    if (!outcome.generation) {
        outcome.result = TransferResult::NoIdentification;
        return true;
    }
    const UnitGeneration& generation = *outcome.generation;
    TraceStep(context.trace, "dump");
    RequestDump(context, generation);
    const Reception dump = ReceiveDump(context, generation);
    outcome.dumpBytes = dump.received;
    if (dump.timedOut)
        TraceTimeOut(context.trace,
                     "the dump stopped after " + std::to_string(dump.received) + " bytes");
    if (dump.timedOut && generation.dumpTimeoutEndsOnTheSpot) {
        outcome.result = TransferResult::DumpTimedOut;
        return false;
    }
    outcome.read = generation.decodeDump(dump.bytes, dump.received, context.settings);
    if (outcome.read || dump.received == generation.dumpSize) {
        const auto image = dump.bytes.begin() + generation.dumpImageOffset;
        outcome.image.assign(image, image + generation.imageSize);
    }
    if (!outcome.read) {
        outcome.result = TransferResult::DumpUnusable;
        return true;
    }
    TrimModeNames(outcome.read->modes);
    return true;
}

} // namespace

TransferOutcome ReadFromUnit(TransferContext& context) {
    return RunOverPort(context, ReadOverOpenPort);
}

void AdoptReadOut(const UnitSettings& read, UnitSettings& settings, Grid& grid) {
    settings = read;
    ShowModeValues(settings.modes, grid);
    ShowModeNames(settings.modes, settings.displayTexts, grid);
}

} // namespace qk7
