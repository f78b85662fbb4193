#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace qk7 {

// Turns SIGINT, SIGTERM and SIGHUP into a call on the event loop, so that the program
// ends at a point of its own choosing. One at a time; on Windows nothing is caught.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals(); // the signals' default actions again
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace qk7
