#include "cli/ConsoleStation.h"

#include <iostream>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

#include "cli/Console.h"
#include "i18n/LanguageFile.h"
#include "platform/History.h"
#include "platform/OpenSettingsStore.h"
#include "platform/SendingNote.h"

namespace qk7 {

namespace {

// After a failed sending the unit holds the pieces it acknowledged new and the rest old.
void TellWhatTheUnitMayHold(const TransferOutcome& outcome) {
    const bool sendingStarted = outcome.result == TransferResult::NotAcknowledged ||
                                (outcome.result == TransferResult::LineLost && outcome.generation);
    if (!sendingStarted) return;
    if (outcome.acknowledged.empty()) {
        std::cerr << "qk7ctl: the unit acknowledged nothing of the sending" << std::endl;
        return;
    }
    std::cerr << "qk7ctl: the unit may now hold new values only for what it acknowledged:";
    for (const PieceContents& piece : outcome.acknowledged)
        std::cerr << "\nqk7ctl:   " << ContentsWords(piece);
    std::cerr << std::endl;
}

// A sending cut off leaves the unit with a mixture of old and new settings: SIGINT, SIGTERM
// and SIGHUP wait while this lives. One that came meanwhile then ends the program as it
// would have, with its usual exit status. On Windows Ctrl+C and Ctrl+Break are ignored
// meanwhile.
#ifdef _WIN32
class HeldSignals {
public:
    HeldSignals() { SetConsoleCtrlHandler(nullptr, TRUE); }
    ~HeldSignals() { SetConsoleCtrlHandler(nullptr, FALSE); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};
#else
class HeldSignals {
public:
    HeldSignals() {
        sigemptyset(&held_);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held_, signal);
        sigprocmask(SIG_BLOCK, &held_, &before_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t held_{};
    sigset_t before_{};
};
#endif

} // namespace

ConsoleStation::ConsoleStation(const std::string& portName) : bar(StandardErrorIsTerminal()) {
    if (const std::optional<std::string> notUsed = SettingsStoreNotUsed())
        std::cerr << "qk7ctl: " << ConsoleText(*notUsed) << "; the built-in settings are used"
                  << std::endl;
    std::string currentLanguageFile;
    LoadLanguageFile(ReadPersistedSettings(*OpenSettingsStore()).CurrentLanguageFile, texts,
                     currentLanguageFile);
    port.SetPortName(portName);
}

TransferOutcome ConsoleStation::Run(EntryKind kind) {
    const Transfer transfer = kind == EntryKind::Sending ? Transfer::Sending : Transfer::ReadOut;
    TransferContext context = Context();
    std::optional<HeldSignals> held;
    if (transfer == Transfer::Sending) held.emplace();
    const TransferOutcome outcome = transfer == Transfer::ReadOut
                                        ? ReadFromUnit(context)
                                        : SendToUnitNoted(context, port.PortName());
    Finish(kind, outcome);
    return outcome;
}

Comparison ConsoleStation::Compare(EntryKind kind) {
    TransferContext context = Context();
    const Comparison comparison = CompareWithUnit(context);
    Finish(kind, comparison.outcome);
    return comparison;
}

TransferContext ConsoleStation::Context() {
    return {.port = port,
            .pause = pause,
            .bar = bar,
            .grid = grid,
            .settings = settings,
            .confirmChanges = confirmChanges,
            .restore = restore};
}

void ConsoleStation::Finish(EntryKind kind, const TransferOutcome& outcome) {
    bar.Erase();
    Tell(kind == EntryKind::Sending ? Transfer::Sending : Transfer::ReadOut, outcome);
    // A signal that waited ends the program: the port goes first, with Qt's lock file.
    port.SetConnected(false);
    Keep(outcome, kind);
}

void ConsoleStation::Keep(const TransferOutcome& outcome, EntryKind kind) {
    const std::string notKept = KeepTransfer(port.PortName(), outcome, settings, kind);
    kept = notKept.empty();
    if (!kept)
        std::cerr << "qk7ctl: the transfer is not kept in the history: " << notKept << std::endl;
}

void ConsoleStation::Tell(Transfer transfer, const TransferOutcome& outcome) {
    if (const std::optional<TransferMessage> message = MessageFor(transfer, outcome, texts)) {
        if (message->errorReport)
            std::cerr << "qk7ctl: " << ConsoleText(message->text) << std::endl;
        else
            std::cerr << ConsoleText(message->title + ": " + message->text) << std::endl;
        if (!message->detail.empty())
            std::cerr << "qk7ctl: " << ConsoleText(message->detail) << std::endl;
    }
    if (transfer == Transfer::Sending) TellWhatTheUnitMayHold(outcome);
}

} // namespace qk7
