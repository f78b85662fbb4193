#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace qk7 {

#ifndef Q_OS_WIN
namespace {

constexpr int CaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler may only write to the pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};

void WriteToSignalPipe(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void DrainSignalPipe() {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : CaughtSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) {
    if (pipe(signalPipe) != 0) return;
    for (const int end : signalPipe) {
        fcntl(end, F_SETFL, O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [onSignal = std::move(onSignal)] {
                         DrainSignalPipe();
                         onSignal();
                     });
    SetHandler(WriteToSignalPipe);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    SetHandler(SIG_DFL);
    notifier_.reset();
    for (int& end : signalPipe) {
        close(end);
        end = -1;
    }
}
#else
TerminationSignals::TerminationSignals(std::function<void()>) {}
TerminationSignals::~TerminationSignals() = default;
#endif

} // namespace qk7
