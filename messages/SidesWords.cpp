/*
 * Words one side of a comparison: a value with what the unit gets instead, and the reason a side
 * is not sent.
 */
#include "messages/SidesWords.h"

#include "messages/TransferMessages.h"

namespace qk7 {

std::string SideValueWords(StandardValueField field, const SideValue& value,
                           const ShownValueOf& shown, const TextTable& texts) {
    if (!value.BeyondRange()) return shown(field, value.given);
    return FillIn(texts[TextBeyondRange], {shown(field, value.given), shown(field, value.sent)});
}

std::string NotSentWords(const TransferOutcome& outcome, const SendingSide& side,
                         const TextTable& texts, const DisplayTexts& displayTexts) {
    if (outcome.result == TransferResult::Done) return {};
    // MessageFor has no message for another generation, so it is worded here. %1 is filled in as
    // itself, which leaves the place open for the caller to put the name.
    if (outcome.result == TransferResult::OtherGeneration)
        return FillIn(texts[TextOtherGeneration], {"%1", std::string(side.image->generation->name),
                                                   std::string(outcome.generation->name)});
    const std::optional<TransferMessage> message =
        MessageFor(Transfer::Sending, outcome, texts, displayTexts);
    return "%1: " + (message ? message->text : std::string());
}

} // namespace qk7
