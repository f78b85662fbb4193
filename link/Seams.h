#pragma once

#include <chrono>
#include <cstdint>

namespace qk7 {

// What the transfers need of the window besides the port and the grid.

class Pause {
public:
    virtual ~Pause() = default;
    virtual void Sleep(int milliseconds) = 0;
    // Milliseconds on the clock the pauses pass on, from any fixed start; the link's
    // waits are measured on it.
    virtual std::int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
};

} // namespace qk7
