#include "ui/UiSeams.h"

#include <algorithm>

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QThread>

#include "platform/QtText.h"

KeyboardBackAfterModal::KeyboardBackAfterModal() : window_(QApplication::activeWindow()) {}

KeyboardBackAfterModal::~KeyboardBackAfterModal() {
    if (window_) window_->activateWindow();
}

void RealPause::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// QProgressBar resets itself when its range shrinks below its value and ignores a value
// outside its range; a transfer's bar should stop at the end instead.
void ProgressBarWidget::SetMaximum(int maximum) {
    const int position = bar_.value();
    bar_.setMaximum(maximum);
    SetPosition(position);
}

void ProgressBarWidget::SetPosition(int position) {
    bar_.setValue(std::clamp(position, bar_.minimum(), bar_.maximum()));
}

int ProgressBarWidget::Position() const {
    return bar_.value();
}

void MessageBoxes::Show(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    KeyboardBackAfterModal keyboard;
    box.exec();
}
