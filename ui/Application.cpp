#include "ui/Application.h"

#include <QMessageBox>

#include "platform/QtText.h"
#include "ui/UiSeams.h"
#include "ui/WindowLook.h"

namespace qk7 {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The name, not the display name: Qt would append a display name to every window title.
    setApplicationName(QStringLiteral("QK_7"));
    UseWindowStyle();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
}

void ShowError(const std::exception& error) {
    ShowErrorReport(ToQString(error.what()));
}

void ShowErrorReport(QString message, const QString& detail) {
    if (!message.endsWith(QLatin1Char('.'))) message += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    KeyboardBackAfterModal keyboard;
    box.exec();
}

} // namespace qk7
