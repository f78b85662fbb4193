#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "link/Seams.h"

// A progress bar that records every call in order; Position() answers the last position set.
class ProgressRecorder : public ProgressBar {
public:
    struct Call {
        enum Kind { Maximum, Position } kind;
        int value;
        bool operator==(const Call&) const = default;
    };

    void SetMaximum(int value) override { calls.push_back({Call::Maximum, value}); }
    void SetPosition(int value) override {
        position = value;
        calls.push_back({Call::Position, value});
    }
    int Position() const override { return position; }

    // The positions set, in order, without the maximum.
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (const Call& call : calls)
            if (call.kind == Call::Position) positions.push_back(call.value);
        return positions;
    }

    std::vector<Call> calls;

private:
    int position = 0;
};

inline std::ostream& operator<<(std::ostream& out, const ProgressRecorder::Call& call) {
    return out << (call.kind == ProgressRecorder::Call::Maximum ? "maximum " : "position ")
               << call.value;
}

// Message boxes as shown, in order.
class MessageRecorder : public Messages {
public:
    struct Message {
        std::string text;
        std::string title;
        bool operator==(const Message&) const = default;
    };

    void Show(const std::string& text, const std::string& title) override {
        shown.push_back({text, title});
    }

    std::vector<Message> shown;
};

inline std::ostream& operator<<(std::ostream& out, const MessageRecorder::Message& message) {
    return out << '"' << message.text << "\" titled \"" << message.title << '"';
}
