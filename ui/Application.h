#pragma once

#include <exception>

#include <QApplication>

namespace qk7 {

// The application object: an error that escapes an event handler is shown in a
// message box, and the program goes on running.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application's error box: a stop sign, the message with a full stop and below it
// the detail, and the application title.
void ShowErrorReport(QString message, const QString& detail = {});
// The same for an error's message (Windows-1252).
void ShowError(const std::exception& error);

} // namespace qk7
