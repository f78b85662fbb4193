/*
 * Opens a port, reads the identification, closes the port and sorts the answer into a known unit,
 * another device, silence or a port failure.
 */
#include "link/UnitSearch.h"

#include <optional>

#include "link/LinkSteps.h"

namespace qk7 {

UnitAnswer AskWhoIsOn(ComPort& port, Pause& pause, std::span<const UnitGeneration> generations) {
    UnitAnswer answer;
    if (const std::optional<PortFailure> failure = OpenPort(port)) {
        answer.kind = UnitAnswer::Kind::PortFailed;
        answer.failure = *failure;
        return answer;
    }
    try {
        answer.answer = ReadIdentification(port, pause);
    } catch (const EComPort& error) {
        port.SetConnected(false);
        answer.kind = UnitAnswer::Kind::PortFailed;
        answer.failure = error.Failure();
        return answer;
    }
    // An opened port is closed on both paths, here and in the catch, before the answer is judged,
    // so the caller gets it back closed.
    port.SetConnected(false);
    answer.generation = IdentifyGeneration(generations, answer.answer);
    answer.kind = answer.generation       ? UnitAnswer::Kind::Unit
                  : answer.answer.empty() ? UnitAnswer::Kind::NoAnswer
                                          : UnitAnswer::Kind::OtherAnswer;
    return answer;
}

} // namespace qk7
