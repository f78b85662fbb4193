/*
 * Runs the transfers of the command line over the seams and tells their results on standard error.
 * Each transfer gets a new UnitSession and works on the station's public grid and settings, so a
 * caller fills these, and restore where an image is meant, before sending or comparing. The result
 * then goes through Tell, which clears the progress line first. While a unit is being sent to,
 * signals are held until the result has been told.
 */
#include "cli/ConsoleStation.h"

#include <iostream>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

#include <QDateTime>

#include "cli/Console.h"
#include "i18n/LanguageFile.h"
#include "platform/OpenSettingsStore.h"

namespace qk7 {

namespace {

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
        // The mask from before is kept and later put back, rather than the three signals
        // unblocked, so that one the process had blocked already stays blocked.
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

// Holds the signals from the operator's answer until the unit's row is done, so that a
// prompt can still be left with Ctrl+C; tells each unit's transfers first.
class HoldingOperator : public SeriesOperator {
public:
    HoldingOperator(SeriesOperator& op, std::function<void(const SessionResult&)> tell)
        : op_(op), tell_(std::move(tell)) {}

    SeriesStep NextUnit(const std::vector<SeriesRow>& rows) override {
        // Let go before the operator is asked, even if the last unit never came to RowDone.
        held_.reset();
        const SeriesStep step = op_.NextUnit(rows);
        // End sends to no unit, so nothing is held then. The object is built in place because it
        // cannot be copied.
        if (step.kind != SeriesStep::Kind::End) held_.emplace();
        return step;
    }
    void RowDone(const SeriesRow& row) override {
        // The order matters: a waiting signal may end the program at the reset, so the transfers
        // are told and the row handed on before it.
        tell_(row.session);
        op_.RowDone(row);
        held_.reset();
    }

private:
    SeriesOperator& op_;
    std::function<void(const SessionResult&)> tell_;
    std::optional<HeldSignals> held_;
};

} // namespace

TextTable WindowTexts() {
    TextTable texts;
    std::string current;
    LoadLanguageFile(ReadPersistedSettings(*OpenSettingsStore()).CurrentLanguageFile, texts,
                     current);
    return texts;
}

std::string ConsoleWords(const std::string& text, std::initializer_list<std::string> words) {
    // The words go in after the conversion, since converting them again would garble them: a UTF-8
    // é is two bytes and would be taken for two Windows-1252 characters.
    return FillIn(ConsoleText(text), words);
}

ConsoleStation::ConsoleStation(const std::string& portName, StationSeams& seams, bool tells)
    : texts(WindowTexts()), portName_(portName), seams_(seams), tells_(tells),
      bar_(StandardErrorIsTerminal()) {
    // Told even when tells is false.
    if (const std::optional<std::string> notUsed = SettingsStoreNotUsed())
        std::cerr << "qk7ctl: "
                  << ConsoleWords(texts[TextBuiltInSettingsUsed], {ConsoleText(*notUsed)})
                  << std::endl;
}

UnitSession ConsoleStation::Session() {
    return SessionOn(portName_);
}

UnitSession ConsoleStation::SessionOn(const std::string& port) {
    // SystemSeams has a single port object that PortNamed renames, so sessions on different ports
    // have to follow one another, not overlap.
    return UnitSession({.port = seams_.PortNamed(port),
                        .pause = seams_.Clock(),
                        .bar = bar_,
                        .records = seams_.Records(),
                        .portName = port});
}

SessionResult ConsoleStation::Read() {
    const SessionResult result = Session().Read(grid, settings);
    Tell(result);
    return result;
}

SessionResult ConsoleStation::Send(const SendRequest& request) {
    // Declared first and so destroyed last: the signals stay held until Tell has returned.
    const HeldSignals held;
    SendRequest withImage = request;
    // The station's image replaces any that the caller put into the request.
    withImage.restore = restore;
    const SessionResult result = Session().Send(withImage, grid, settings);
    Tell(result);
    return result;
}

SessionResult ConsoleStation::SendModes(const ModesRequest& request) {
    const HeldSignals held;
    const SessionResult result = Session().SendModes(request, grid, settings);
    Tell(result);
    if (result.alreadyHeld && tells_)
        TellMessage({.text = texts[TextChosenAlreadyHeld], .title = texts[TextNotice]});
    return result;
}

SessionResult ConsoleStation::Compare() {
    const SessionResult result = Session().Compare(grid, settings, restore);
    Tell(result);
    return result;
}

SeriesOutcome ConsoleStation::Series(SeriesRequest request, SeriesOperator& op) {
    // As in Send, the station's own grid, settings and image replace those of the request.
    request.grid = grid;
    request.settings = settings;
    request.restore = restore;
    HoldingOperator holding(op, [this](const SessionResult& result) { Tell(result); });
    SeriesOutcome outcome =
        RunSeries(request, holding,
                  {.sessionOn = [this](const std::string& port) { return SessionOn(port); },
                   .records = seams_.Records(),
                   .now = [] { return QDateTime::currentMSecsSinceEpoch(); }});
    // This concerns the outcome of the series as a whole; what a single transfer could not keep is
    // told by Tell.
    if (tells_ && !outcome.notKept.empty())
        std::cerr << "qk7ctl: " << ConsoleWords(NotKeptText(outcome.notKept, texts)) << std::endl;
    return outcome;
}

void ConsoleStation::Tell(const SessionResult& result) {
    // The bar is drawn whether or not the station tells, so it is erased before the test.
    bar_.Erase();
    if (!tells_) return;
    for (const std::optional<LineTransfer>& transfer :
         {result.backup, result.transfer, result.readBack})
        if (transfer) Tell(*transfer);
}

void ConsoleStation::Tell(const LineTransfer& transfer) {
    // Not every transfer has a message, and a record that was not kept is told either way.
    if (const std::optional<TransferMessage> message =
            MessageFor(transfer, texts, settings.displayTexts))
        TellMessage(*message);
    if (!transfer.notKept.empty())
        std::cerr << "qk7ctl: " << ConsoleWords(NotKeptText(transfer.notKept, texts)) << std::endl;
}

void ConsoleStation::TellMessage(const TransferMessage& message) const {
    if (message.errorReport)
        std::cerr << "qk7ctl: " << ConsoleText(message.text) << std::endl;
    else
        std::cerr << ConsoleText(message.title + ": " + message.text) << std::endl;
    if (!message.detail.empty())
        std::cerr << "qk7ctl: " << ConsoleText(message.detail) << std::endl;
}

} // namespace qk7
