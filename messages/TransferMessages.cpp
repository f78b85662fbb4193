#include "messages/TransferMessages.h"

#include "model/ModeColumns.h"

namespace qk7 {

namespace {

// The transfers' own diagnostics, which do not follow the language.
constexpr char FixedErrorTitle[] = "Fehler";
constexpr char BlockTimeoutMessage[] = "Fehler beim Auslesen!";

TransferMessage Error(const TextTable& texts, TextSlot slot, std::string detail = {}) {
    return {texts[slot], texts[TextError], std::move(detail)};
}

// The text that names the port, for every kind but Other.
int TextOf(PortFailureKind kind) {
    switch (kind) {
    case PortFailureKind::NotPresent:
        return TextPortNotPresent;
    case PortFailureKind::NoPermission:
        return TextPortNoPermission;
    case PortFailureKind::Busy:
        return TextPortBusy;
    default:
        return TextLineLost;
    }
}

std::string NotANumberText(const CellProblem& cell) {
    return "'" + cell.text + "' ist kein g\xFCltiger Gleitkommawert";
}

} // namespace

std::string ColumnTitle(int gridColumn, const TextTable& texts, const DisplayTexts& displayTexts) {
    const ModeColumn* column = ColumnAt(gridColumn);
    if (column && column->header >= 0) return displayTexts[column->header];
    return texts[TextNameHeader];
}

std::string CellPlace(const CellProblem& cell, const TextTable& texts,
                      const DisplayTexts& displayTexts) {
    return FillIn(texts[TextCellPlace],
                  {std::to_string(cell.row), ColumnTitle(cell.column, texts, displayTexts)});
}

std::string PortFailureText(const PortFailure& failure, const TextTable& texts) {
    if (failure.kind == PortFailureKind::Other) return failure.port + ": " + failure.reason;
    const std::string text = FillIn(texts[TextOf(failure.kind)], {failure.port});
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
    case TransferResult::OtherGeneration: // told by who asked for the image to go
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

std::string ContentsText(const PieceContents& contents, const TextTable& texts) {
    using enum PieceContents::Part;
    const auto slot = [&] {
        switch (contents.part) {
        case LeadAndShotTimes:
            return TextPartLeadAndShotTimes;
        case RunOnRepetitionsSwitches:
            return TextPartRunOnRepetitionsSwitches;
        case ModeName:
            return TextPartModeName;
        case Labels:
            return TextPartLabels;
        case LineOneText:
            return TextPartLineOneText;
        case NumberOfModes:
            return TextPartModeCount;
        case LineOneTexts:
            return TextPartLineOneTexts;
        case Mode:
        case None:
            break;
        }
        return TextPartMode;
    };
    if (contents.part == None) return {};
    return FillIn(texts[slot()], {std::to_string(contents.number)});
}

} // namespace qk7
