#pragma once

#include <functional>

#include <QUndoCommand>

#include "link/UnitGeneration.h"
#include "model/Grid.h"

namespace qk7 {

// What an undo step brings back: the settings the tool holds and what the grid shows of
// them.
struct WindowState {
    UnitSettings unit;
    PlainGrid grid; // EditableContents
    bool operator==(const WindowState&) const = default;
};

// One change of the window's state, undone and redone as a whole. It is made once the
// change is done, so its first redo does nothing.
class StateChange : public QUndoCommand {
public:
    using Apply = std::function<void(const WindowState&)>;
    StateChange(WindowState before, WindowState after, Apply apply)
        : before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {}

    void undo() override { apply_(before_); }
    void redo() override {
        if (!done_) apply_(after_);
        done_ = false;
    }

private:
    WindowState before_;
    WindowState after_;
    Apply apply_;
    bool done_ = true;
};

} // namespace qk7
