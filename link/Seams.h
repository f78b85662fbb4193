#pragma once

#include <string>

// What the transfers need of the window besides the port and the grid.

class Pause {
public:
    virtual ~Pause() = default;
    virtual void Sleep(int milliseconds) = 0;
};

class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
};

// A message box with an OK button. Texts are Windows-1252 bytes.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void Show(const std::string& text, const std::string& title) = 0;
};
