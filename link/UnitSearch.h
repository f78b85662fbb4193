#pragma once

#include <span>
#include <string>

#include "link/ComPort.h"
#include "link/Seams.h"
#include "link/UnitGeneration.h"

namespace qk7 {

// What a port answered when asked who is on it.
struct UnitAnswer {
    enum class Kind {
        Unit,        // a control unit: generation
        NoAnswer,    // nothing came in time
        OtherAnswer, // something that is no unit: answer
        PortFailed,  // the port could not be opened or failed: failure
    };
    Kind kind = Kind::NoAnswer;
    const UnitGeneration* generation = nullptr;
    std::string answer{};
    PortFailure failure{};
};

// Opens the port, sends it IdentifyRequest and nothing else, and closes it again: a
// device that is no unit hears a single byte.
UnitAnswer AskWhoIsOn(ComPort& port, Pause& pause, std::span<const UnitGeneration> generations);

} // namespace qk7
