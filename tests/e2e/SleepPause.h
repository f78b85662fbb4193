#pragma once

#include <chrono>
#include <thread>

#include "link/Seams.h"

namespace qk7 {

// The pause of the transfers in real time, at the system's sleep granularity.
class SleepPause : public Pause {
public:
    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace qk7
