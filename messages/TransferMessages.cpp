#include "messages/TransferMessages.h"

namespace qk7 {

namespace {

// The transfers' own diagnostics, which do not follow the language.
constexpr char FixedErrorTitle[] = "Fehler";
constexpr char BlockTimeoutMessage[] = "Fehler beim Auslesen!";

TransferMessage Error(const TextTable& texts, int slot, std::string detail = {}) {
    return {texts[slot], texts[TextError], std::move(detail)};
}

std::string NotANumberText(const CellProblem& cell) {
    return "'" + cell.text + "' ist kein g\xFCltiger Gleitkommawert";
}

} // namespace

std::string PortFailureText(const PortFailure& failure, const TextTable& texts) {
    std::string text;
    switch (failure.kind) {
    case PortFailureKind::NotPresent:
        text = FillIn(texts[TextPortNotPresent], {failure.port});
        break;
    case PortFailureKind::NoPermission:
        text = FillIn(texts[TextPortNoPermission], {failure.port});
        break;
    case PortFailureKind::Busy:
        text = FillIn(texts[TextPortBusy], {failure.port});
        break;
    case PortFailureKind::LineLost:
        text = FillIn(texts[TextLineLost], {failure.port});
        break;
    case PortFailureKind::Other:
        return failure.port + ": " + failure.reason;
    }
    if (failure.reason.empty()) return text;
    return text + " (" + failure.reason + ")";
}

std::optional<TransferMessage> MessageFor(Transfer transfer, const TransferOutcome& outcome,
                                          const TextTable& texts) {
    const bool sending = transfer == Transfer::Sending;
    switch (outcome.result) {
    case TransferResult::Done:
        if (!sending) return std::nullopt;
        return TransferMessage{.text = texts[TextSent], .title = texts[TextNotice]};
    case TransferResult::NothingToSend:
        return Error(texts, TextNothingToSend);
    case TransferResult::OpenFailed:
        return Error(texts, TextOpenFailed, PortFailureText(outcome.portFailure, texts));
    case TransferResult::NoIdentification:
    case TransferResult::DumpUnusable:
        return Error(texts, sending ? TextSendFailed : TextReadFailed);
    case TransferResult::DumpTimedOut:
        return TransferMessage{.text = BlockTimeoutMessage, .title = FixedErrorTitle};
    case TransferResult::NotANumber:
        return TransferMessage{.text = NotANumberText(outcome.cell), .errorReport = true};
    case TransferResult::GapInNames:
        return TransferMessage{
            .text = FillIn(texts[TextNameGap], {std::to_string(outcome.gap.namedRow),
                                                std::to_string(outcome.gap.unnamedRow)}),
            .title = texts[TextError]};
    case TransferResult::Cancelled:
        return std::nullopt;
    case TransferResult::NotAcknowledged:
        return TransferMessage{.text = "Fehler beim Senden! (" + outcome.step + ")",
                               .title = FixedErrorTitle};
    case TransferResult::LineLost:
        return TransferMessage{.text = FillIn(texts[TextLineLost], {outcome.portFailure.port}),
                               .title = texts[TextError],
                               .detail = outcome.portFailure.reason};
    }
    return std::nullopt;
}

} // namespace qk7
