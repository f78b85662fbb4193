/*
 * Gives the transfers a real pause, the system's port and a progress line on standard error, and
 * copies traces to a file on their way to the records. Both setters of the progress end in Draw,
 * which redraws over the same line.
 */
#include "cli/ConsoleSeams.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "platform/TraceFiles.h"

namespace qk7 {

namespace {

constexpr int BarWidth = 40;

} // namespace

void SleepingPause::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ComPort& SystemSeams::PortNamed(const std::string& name) {
    port_.SetPortName(name);
    return port_;
}

std::string TraceCopySeams::KeepTrace(EntryKind kind, const std::string& trace) {
    if (const std::string error = WriteTraceFile(path_, trace, true); !error.empty())
        std::cerr << "qk7ctl: "
                  << ConsoleWords(WindowTexts()[TextCannotWriteFile], {path_, ConsoleText(error)})
                  << std::endl;
    return seams_.Records().KeepTrace(kind, trace);
}

void ConsoleProgress::SetMaximum(int maximum) {
    // A negative maximum becomes 0, because std::clamp needs its lower bound not to exceed the
    // upper. SetPosition then brings the old position into the new range.
    maximum_ = std::max(maximum, 0);
    SetPosition(position_);
}

void ConsoleProgress::SetPosition(int position) {
    position_ = std::clamp(position, 0, maximum_);
    Draw();
}

void ConsoleProgress::Draw() {
    if (!drawn_) return;
    if (position_ == 0) {
        Erase();
        return;
    }
    // The division rounds down: 25 of 100 fills 10 of the 40 characters, 1 of 100 none.
    const int filled = maximum_ == 0 ? BarWidth : position_ * BarWidth / maximum_;
    std::string line = "[";
    line.append(filled, '#')
        .append(BarWidth - filled, '.')
        .append("] ")
        .append(std::to_string(position_))
        .append("/")
        .append(std::to_string(maximum_));
    std::cerr << '\r' << line << std::flush;
    shownWidth_ = line.size();
}

void ConsoleProgress::Erase() {
    if (shownWidth_ == 0) return;
    std::cerr << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    shownWidth_ = 0;
}

} // namespace qk7
