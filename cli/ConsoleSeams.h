#pragma once

#include <string>
#include <vector>

#include "link/Seams.h"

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
    int Position() const override { return position_; }
    // Takes the line away, so that a message does not run into it.
    void Erase();

private:
    void Draw();

    bool drawn_;
    int maximum_ = 100;
    int position_ = 0;
    std::size_t shownWidth_ = 0;
};

// A message as "title: text" on standard error; the messages are kept in order.
class ConsoleMessages : public Messages {
public:
    struct Message {
        std::string text;
        std::string title;
        bool operator==(const Message&) const = default;
    };

    explicit ConsoleMessages(ConsoleProgress& bar) : bar_(bar) {}
    void Show(const std::string& text, const std::string& title) override;

    std::vector<Message> shown;

private:
    ConsoleProgress& bar_;
};
