#include "link/LinkSteps.h"

#include <cstdint>

#include "link/Protocol.h"

namespace qk7 {

namespace {

std::uint8_t ReadByte(ComPort& port) {
    std::uint8_t byte = 0;
    port.Read(&byte, 1);
    return byte;
}

} // namespace

std::optional<PortFailure> OpenPort(ComPort& port) {
    if (port.Connected()) return std::nullopt;
    try {
        port.SetConnected(true);
    } catch (const EComPort& error) {
        return error.Failure();
    }
    return std::nullopt;
}

std::string ReadIdentification(ComPort& port, Pause& pause) {
    port.ClearBuffer();
    port.Write(IdentifyRequest);
    pause.Sleep(RequestPauseMs);
    // Everything waiting is consumed so that it cannot be taken for a later answer.
    std::string answer;
    const int waiting = port.InputCount();
    for (int i = 0; i < waiting; ++i) {
        const std::uint8_t byte = ReadByte(port);
        if (i < IdentificationLength) answer.push_back(static_cast<char>(byte));
    }
    return answer.substr(0, answer.find('\0'));
}

bool WaitForAck(ComPort& port, const Pause& clock) {
    const std::int64_t end = clock.Now() + AckWaitMs;
    do {
        // One byte per poll: bytes after the acknowledgement stay queued.
        if (port.InputCount() != 0 && ReadByte(port) == AckByte) return true;
        port.WaitForInput(PollMs);
    } while (clock.Now() < end);
    return false;
}

TransferOutcome RunOverPort(TransferContext& context, StepsOverOpenPort steps) {
    TransferOutcome outcome;
    if (const std::optional<PortFailure> failure = OpenPort(context.port)) {
        outcome.result = TransferResult::OpenFailed;
        outcome.portFailure = *failure;
        return outcome;
    }
    try {
        if (!steps(context, outcome)) return outcome;
    } catch (const EComPort& error) {
        context.port.SetConnected(false);
        outcome.result = TransferResult::LineLost;
        outcome.portFailure = error.Failure();
        outcome.read.reset();
        return outcome;
    }
    context.port.SetConnected(false);
    context.bar.SetPosition(0);
    return outcome;
}

} // namespace qk7
