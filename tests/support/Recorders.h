#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "link/Seams.h"

namespace qk7 {

// A progress bar that records every call in order.
class ProgressRecorder : public ProgressBar {
public:
    struct Call {
        enum Kind { Maximum, Position } kind;
        int value;
        bool operator==(const Call&) const = default;
    };

    void SetMaximum(int value) override { calls.push_back({Call::Maximum, value}); }
    void SetPosition(int value) override { calls.push_back({Call::Position, value}); }

    // The positions set, in order, without the maximum.
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (const Call& call : calls)
            if (call.kind == Call::Position) positions.push_back(call.value);
        return positions;
    }

    std::vector<Call> calls;
};

inline std::ostream& operator<<(std::ostream& out, const ProgressRecorder::Call& call) {
    return out << (call.kind == ProgressRecorder::Call::Maximum ? "maximum " : "position ")
               << call.value;
}

} // namespace qk7
