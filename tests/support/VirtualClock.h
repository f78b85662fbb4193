#pragma once

#include <cstdint>
#include <vector>

#include "link/Seams.h"

namespace qk7 {

// Virtual milliseconds for the link: Sleep advances the time at once, so a wait of
// 2000 one-millisecond polls costs microseconds. Every pause is recorded in order.
class VirtualClock : public Pause {
public:
    void Sleep(int milliseconds) override {
        now += milliseconds;
        sleeps.push_back(milliseconds);
    }
    std::int64_t Now() const override { return now; }

    std::vector<int> sleeps;

private:
    std::int64_t now = 0;
};

} // namespace qk7
