#include "messages/TransferMessages.h"

#include "i18n/ColumnTexts.h"
#include "model/ModeColumns.h"
#include "model/StandardValues.h"

namespace qk7 {

namespace {

// The transfers' own diagnostics, which do not follow the language.
constexpr char FixedErrorTitle[] = "Fehler";
constexpr char BlockTimeoutMessage[] = "Fehler beim Auslesen!";

TransferMessage Error(const TextTable& texts, TextSlot slot, std::string detail = {}) {
    return {texts[slot], texts[TextError], std::move(detail)};
}

// The text that names the port, for every kind but Other.
TextSlot TextOf(PortFailureKind kind) {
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

// The trouble known to come with this failure on this system, in one sentence; empty
// when none fits.
std::string KnownTrouble(const PortFailure& failure, const TextTable& texts) {
    const PortFacts& facts = failure.facts;
    const bool vanished =
        failure.kind == PortFailureKind::NotPresent || failure.kind == PortFailureKind::LineLost;
    if (failure.kind == PortFailureKind::Busy && facts.holder)
        return FillIn(texts[TextPortHeldBy],
                      {facts.holder->program, std::to_string(facts.holder->processId)});
    if (facts.system == HostSystem::Windows && facts.usb && facts.usb->vendor == ProlificVendor &&
        failure.kind != PortFailureKind::Busy && failure.kind != PortFailureKind::NoPermission)
        return texts[TextProlificClone];
    if (facts.system == HostSystem::Linux && facts.brlttyInstalled && vanished)
        return texts[TextBrlttyTakesPort];
    return {};
}

std::string WithSentence(std::string text, const std::string& sentence) {
    if (sentence.empty()) return text;
    return text.empty() ? sentence : text + " " + sentence;
}

// What the failure is, naming the port, and the system's reason.
std::string PortFailureWords(const PortFailure& failure, const TextTable& texts) {
    if (failure.kind == PortFailureKind::Other) return failure.port + ": " + failure.reason;
    const std::string text = FillIn(texts[TextOf(failure.kind)], {failure.port});
    if (failure.reason.empty()) return text;
    return text + " (" + failure.reason + ")";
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
    return WithSentence(PortFailureWords(failure, texts), PortFailureNotes(failure, texts));
}

std::string PortFailureNotes(const PortFailure& failure, const TextTable& texts) {
    std::string adapter;
    if (const std::optional<UsbIds>& usb = failure.facts.usb) {
        const std::string chip(AdapterChip(*usb));
        const std::string ids = "USB " + UsbIdText(*usb);
        adapter = FillIn(texts[TextPortAdapter], {chip.empty() ? ids : chip + " (" + ids + ")"});
    }
    return WithSentence(adapter, KnownTrouble(failure, texts));
}

Transfer TransferOf(EntryKind kind) {
    return kind == EntryKind::Sending ? Transfer::Sending : Transfer::ReadOut;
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
                               .detail =
                                   WithSentence(outcome.portFailure.reason,
                                                PortFailureNotes(outcome.portFailure, texts))};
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

std::optional<TransferMessage> MessageFor(Transfer transfer, const TransferOutcome& outcome,
                                          const TextTable& texts, const DisplayTexts& displayTexts,
                                          TextSlot sendAgain) {
    std::optional<TransferMessage> message = MessageFor(transfer, outcome, texts);
    if (message && outcome.result == TransferResult::NotANumber)
        message->detail = CellPlace(outcome.cell, texts, displayTexts);
    if (message && SendingCutOff(transfer, outcome))
        message->text += "\n" + WhatTheUnitTook(outcome, texts, sendAgain);
    return message;
}

std::optional<TransferMessage> MessageFor(const LineTransfer& transfer, const TextTable& texts,
                                          const DisplayTexts& displayTexts, TextSlot sendAgain) {
    return MessageFor(TransferOf(transfer.kind), transfer.outcome, texts, displayTexts, sendAgain);
}

bool SendingCutOff(Transfer transfer, const TransferOutcome& outcome) {
    return transfer == Transfer::Sending && (outcome.result == TransferResult::NotAcknowledged ||
                                             outcome.result == TransferResult::LineLost);
}

std::string WhatTheUnitTook(const TransferOutcome& outcome, const TextTable& texts,
                            TextSlot sendAgain) {
    if (outcome.acknowledged.empty()) return texts[TextUnitKeptOld];
    std::string pieces;
    for (const PieceContents& piece : outcome.acknowledged)
        pieces += (pieces.empty() ? "" : ", ") + ContentsText(piece, texts);
    return FillIn(texts[TextUnitTookPart], {pieces}) + " " + texts[sendAgain];
}

TransferMessage BackupFailedMessage(const LineTransfer& backup, const TextTable& texts,
                                    const DisplayTexts& displayTexts) {
    const std::optional<TransferMessage> read = MessageFor(backup, texts, displayTexts);
    return {.text = texts[TextBackupFailed],
            .title = texts[TextError],
            .detail = read ? read->text : backup.notKept};
}

std::string NotKeptText(const std::string& notKept, const TextTable& texts) {
    return FillIn(texts[TextNotKept], {notKept});
}

TransferMessage HistoryUnreadableMessage(const std::string& folder, const std::string& reason,
                                         const TextTable& texts) {
    return {.text = FillIn(texts[TextHistoryUnreadable], {folder, reason}),
            .title = texts[TextError]};
}

std::string FieldName(StandardValueField field, const TextTable& texts) {
    static constexpr TextSlot DisplayTextNames[] = {
        TextFieldLeadLabel,        TextFieldShotLabel,      TextFieldRunOnLabel,
        TextFieldRepetitionsLabel, TextFieldCyclesLabel,    TextFieldLineReady,
        TextFieldLineFirstStart,   TextFieldLineSecondStart};
    static_assert(std::size(DisplayTextNames) == std::tuple_size_v<DisplayTexts>);
    if (field.value == StandardValue::DisplayText) return texts[DisplayTextNames[field.index]];
    return FillIn(texts[TextFieldOfMode],
                  {std::to_string(field.index + 1), WordingOf(ColumnOf(field.value), texts).field});
}

std::string ImageFieldName(const ImageField& field, const TextTable& texts) {
    const auto ofMode = [&](TextSlot slot) {
        return FillIn(texts[TextFieldOfMode], {std::to_string(field.number + 1), texts[slot]});
    };
    switch (field.part) {
    case ImagePart::Value:
        return field.value ? FieldName(*field.value, texts) : field.name;
    case ImagePart::FlagByte:
        return ofMode(TextFieldFlagByte);
    case ImagePart::NameLineEnd:
        return ofMode(TextFieldNameLineEnd);
    case ImagePart::ReservedBytes:
        return ofMode(TextFieldReservedBytes);
    case ImagePart::LabelsFiller:
        return texts[TextFieldLabelsFiller];
    case ImagePart::TextLineEnd:
        return FillIn(texts[TextFieldTextLineEnd],
                      {FieldName({StandardValue::DisplayText, field.number}, texts)});
    case ImagePart::ModeCount:
        return texts[TextFieldModeCount];
    case ImagePart::HeaderMarker:
        return texts[TextFieldHeaderMarker];
    case ImagePart::HeaderByte:
        return FillIn(texts[TextFieldHeaderByte], {std::to_string(field.number)});
    }
    return field.name;
}

} // namespace qk7
