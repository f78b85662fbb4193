#include "ui/PlatformStart.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qk7 {

namespace {

constexpr char Advice[] = "start it in a desktop session";

// A message of Qt's, held back until it is clear whether the platform has started.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

[[noreturn]] void EndForNoWindow(const QString& reason) {
    std::fprintf(stderr, "qk7: %s; %s\n", qPrintable(reason), Advice);
    std::fflush(stderr);
    // Inside Qt's start-up nothing can be unwound; the Qt way out would be abort().
    std::_Exit(EXIT_FAILURE);
}

// Why no window can open, where the environment already tells: the X and Wayland
// platforms need their display named. Other platforms (offscreen, vnc, Windows' own) are
// left to Qt.
std::optional<QString> MissingDisplay() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return std::nullopt;
#else
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").trimmed();
    // A list of platforms to fall back on is left to Qt.
    if (platform.contains(';')) return std::nullopt;
    const bool x = platform.isEmpty() || platform.startsWith("xcb");
    const bool wayland = platform.isEmpty() || platform.startsWith("wayland");
    if (!x && !wayland) return std::nullopt;
    if (x && !qEnvironmentVariableIsEmpty("DISPLAY")) return std::nullopt;
    if (wayland && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return std::nullopt;
    return QStringLiteral("no display found (%1 is not set)")
        .arg(x ? QStringLiteral("DISPLAY") : QStringLiteral("WAYLAND_DISPLAY"));
#endif
}

// Qt tells why its platform failed in a warning before its fatal message, which only
// says that no platform could start.
void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, text});
        return;
    }
    for (const HeldMessage& held : heldMessages)
        if (held.category.startsWith("qt.qpa"))
            EndForNoWindow(QStringLiteral("cannot open a window (%1)").arg(held.text));
    EndForNoWindow(QStringLiteral("cannot open a window (%1)").arg(text.section('\n', 0, 0)));
}

} // namespace

void WatchPlatformStart() {
    if (const std::optional<QString> missing = MissingDisplay()) EndForNoWindow(*missing);
    previousHandler = qInstallMessageHandler(HoldOrEnd);
}

void EndWatchingPlatformStart() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        previousHandler(held.type, context, held.text);
    }
    heldMessages.clear();
}

} // namespace qk7
