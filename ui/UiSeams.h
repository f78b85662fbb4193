#pragma once

#include <string>

#include "link/Seams.h"

class QProgressBar;
class QWidget;

// The transfers' pause: a real sleep that lets the window repaint but takes no input.
class RealPause : public Pause {
public:
    void Sleep(int milliseconds) override;
};

// The transfers' progress on the window's progress bar.
class ProgressBarWidget : public ProgressBar {
public:
    explicit ProgressBarWidget(QProgressBar& bar) : bar_(bar) {}
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    int Position() const override;

private:
    QProgressBar& bar_;
};

// Message boxes with an OK button over the given window.
class MessageBoxes : public Messages {
public:
    explicit MessageBoxes(QWidget* parent) : parent_(parent) {}
    void Show(const std::string& text, const std::string& title) override;

private:
    QWidget* parent_;
};
