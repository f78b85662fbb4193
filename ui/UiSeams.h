#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "link/Seams.h"
#include "messages/TransferMessages.h"

class QDialog;
class QPrinter;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace qk7 {

// A path as the system gives its bytes, for the user's eyes, and back.
QString ShownPath(const std::string& path);
std::string PathOf(const QString& shown);
// The last part of a path, Windows-1252: what a page's title names a file by.
std::string FileNameOf(const std::string& path);
// Why a file cannot be read, in the system's words.
QString ReadFailure(const std::string& path);

// Gives the keyboard back to the window that had it once a modal window has closed:
// without a window manager nothing else does, and the function keys would go nowhere.
class KeyboardBackAfterModal {
public:
    KeyboardBackAfterModal();
    ~KeyboardBackAfterModal();
    KeyboardBackAfterModal(const KeyboardBackAfterModal&) = delete;
    KeyboardBackAfterModal& operator=(const KeyboardBackAfterModal&) = delete;

private:
    QPointer<QWidget> window_;
};

// Closes a dialog's layout with its go-on button (named name, the default) and "Abbrechen";
// without a go-on text, an OK button alone. Returns the go-on button.
QPushButton* AddGoOnButtons(QDialog& dialog, QVBoxLayout& layout, const QString& goOn,
                            const char* name, const QString& cancel);
// Runs a dialog modally; whether the user went on.
bool WentOn(QDialog& dialog);

// The print preview of one page titled so, painted by paint; the user prints from it.
void PreviewPage(QWidget& parent, const QString& title,
                 const std::function<void(QPrinter&)>& paint);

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

private:
    QProgressBar& bar_;
};

// A message box with an OK button over the given window, or the application's error
// report where the message is one.
void ShowMessage(const TransferMessage& message, QWidget* parent);

} // namespace qk7
