#include "cli/ConsoleStation.h"

#include <iostream>

#include "cli/Console.h"
#include "i18n/LanguageFile.h"
#include "platform/OpenSettingsStore.h"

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
    for (const std::string& piece : outcome.acknowledged)
        std::cerr << "\nqk7ctl:   " << piece;
    std::cerr << std::endl;
}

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

TransferOutcome ConsoleStation::Run(Transfer transfer) {
    TransferContext context{
        .port = port, .pause = pause, .bar = bar, .grid = grid, .settings = settings};
    const TransferOutcome outcome =
        transfer == Transfer::ReadOut ? ReadFromUnit(context) : SendToUnit(context);
    bar.Erase();
    Tell(transfer, outcome);
    return outcome;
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
