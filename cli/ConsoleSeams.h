#pragma once

#include <string>

#include "link/Seams.h"

namespace qk7 {

class SleepingPause : public Pause {
public:
    void Sleep(int milliseconds) override;
};

// The transfer's progress as one line on standard error, drawn only when that is a
// terminal; a bar at 0 is taken away.
class ConsoleProgress : public ProgressBar {
public:
    explicit ConsoleProgress(bool drawn) : drawn_(drawn) {}
    ~ConsoleProgress() override { Erase(); }
    ConsoleProgress(const ConsoleProgress&) = delete;
    ConsoleProgress& operator=(const ConsoleProgress&) = delete;

    // Like the window's bar, the position stays within 0 and the maximum.
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    // Takes the line away, so that a message does not run into it.
    void Erase();

private:
    void Draw();

    bool drawn_;
    int maximum_ = 100;
    int position_ = 0;
    std::size_t shownWidth_ = 0;
};

} // namespace qk7
