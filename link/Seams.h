#pragma once

#include <cstdint>

namespace qk7 {

// What the transfers need of the window besides the port and the grid.

class Pause {
public:
    virtual ~Pause() = default;
    virtual void Sleep(int milliseconds) = 0;
    // Milliseconds on the clock the pauses run by: the system's steady clock unless the
    // pause keeps its own.
    virtual std::int64_t Now() const;
};

class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
};

} // namespace qk7
