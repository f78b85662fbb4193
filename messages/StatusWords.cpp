/*
 * Builds the one-line status for the end of a session. SessionEndStatus picks between the
 * comparison of a read-back and the outcome of the last transfer, and either way WithNotKept
 * appends the reason the history did not keep it, if there is one. Failure wording starts from the
 * text of MessageFor; the message's detail is not shown here.
 */
#include "messages/StatusWords.h"

#include <algorithm>

#include "messages/TransferMessages.h"

namespace qk7 {

namespace {

std::string WithNotKept(const std::string& status, const std::string& notKept,
                        const TextTable& texts) {
    if (notKept.empty()) return status;
    return status + " " + NotKeptText(notKept, texts);
}

// A failure is told as its box tells it, which says what the unit took after a cut-off.
std::string TransferStatus(Transfer transfer, const TransferOutcome& outcome,
                           const std::optional<TransferMessage>& message, const TextTable& texts,
                           const std::string& time) {
    const bool sending = transfer == Transfer::Sending;
    if (outcome.result == TransferResult::Done)
        return FillIn(texts[sending ? TextStatusSent : TextStatusRead], {time});
    // Cancelled transfers and those refused for another generation have no message, so their
    // status is empty.
    if (!message) return {};
    std::string oneLine = message->text;
    std::ranges::replace(oneLine, '\n', ' ');
    std::string text = FillIn(texts[TextStatusFailed], {time, oneLine});
    // After a cut-off MessageFor has already put what the unit took into the text; adding it again
    // would tell it twice.
    if (sending && !SendingCutOff(transfer, outcome)) text += " " + WhatTheUnitTook(outcome, texts);
    return text;
}

// The read-back after a sending, compared: the same, or how many values and bytes differ.
std::string VerifyingStatus(const SessionResult& result, const TextTable& texts,
                            const std::string& time) {
    // Two differing values and one differing byte entry are told as 3. readBack is dereferenced
    // below, so the caller has to check it first.
    const std::string status =
        result.Same()
            ? FillIn(texts[TextStatusVerified], {time})
            : FillIn(texts[TextStatusReadBackDiffers],
                     {time, std::to_string(result.differences.size() + result.bytes.size())});
    return WithNotKept(status, result.readBack->notKept, texts);
}

} // namespace

std::string SessionEndStatus(const SessionResult& result, const TextTable& texts,
                             const DisplayTexts& displayTexts, const std::string& time,
                             TextSlot sendAgain) {
    if (result.readBack && result.compared) return VerifyingStatus(result, texts, time);
    const LineTransfer& last = result.Last();
    return WithNotKept(TransferStatus(TransferOf(last.kind), last.outcome,
                                      MessageFor(last, texts, displayTexts, sendAgain), texts,
                                      time),
                       last.notKept, texts);
}

} // namespace qk7
