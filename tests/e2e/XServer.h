#pragma once

#include <stdexcept>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

namespace qk7 {

// A virtual X server of its own on a free display, and xdotool on it.
class XServer {
public:
    static constexpr int WaitMs = 20000;

    // Xvfb picks a free display itself and names it once it is ready, so tests running at
    // the same time never share one.
    XServer() {
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-dpi", "96",
                              "-nolisten", "tcp"});
        if (!server.waitForStarted(WaitMs)) throw std::runtime_error("Xvfb did not start");
        while (!server.canReadLine())
            if (!server.waitForReadyRead(WaitMs)) throw std::runtime_error("Xvfb is not ready");
        display = ":" + QString::fromLatin1(server.readLine()).trimmed();
    }
    ~XServer() {
        server.terminate();
        server.waitForFinished(WaitMs);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Runs xdotool with these arguments; its output, trimmed.
    QString Xdotool(const QStringList& arguments) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        tool.waitForFinished(WaitMs);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    // Waits until a visible window whose title matches appears; true if it did.
    bool WaitForWindow(const QString& title) const { return !WindowsNamed(title).isEmpty(); }
    // Waits until a visible window whose title matches appears and has the keyboard focus; a
    // key pressed before Qt has given it the focus is lost on a busy machine. (Under Wine
    // without a window manager the focus follows the pointer instead: use WaitForWindow.)
    bool WaitForFocusedWindow(const QString& title) const {
        const QStringList windows = WindowsNamed(title);
        for (int tries = 0; tries < WaitMs / 100 && !windows.isEmpty(); ++tries) {
            if (windows.contains(Xdotool({"getwindowfocus"}))) return true;
            QThread::msleep(100);
        }
        return false;
    }
    // Waits until no visible window's title matches; true if none is left.
    bool WaitUntilGone(const QString& title) const {
        for (int tries = 0; tries < 100; ++tries) {
            if (Xdotool({"search", "--onlyvisible", "--name", title}).isEmpty()) return true;
            QThread::msleep(100);
        }
        return false;
    }

    QString display;

private:
    QStringList WindowsNamed(const QString& title) const {
        return Xdotool({"search", "--sync", "--onlyvisible", "--name", title})
            .split('\n', Qt::SkipEmptyParts);
    }

    QProcess server;
};

} // namespace qk7
