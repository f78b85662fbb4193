#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "i18n/LanguageFile.h"
#include "messages/TransferMessages.h"

using namespace qk7;

namespace {

using enum TransferResult;

struct Case {
    const char* name;
    Transfer transfer;
    TransferOutcome outcome;
    std::optional<TransferMessage> message;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

TransferOutcome With(TransferResult result) {
    return {.result = result};
}

TransferOutcome PortFailed(TransferResult result, PortFailureKind kind, std::string reason) {
    return {.result = result, .portFailure = {kind, "/dev/ttyUSB0", std::move(reason)}};
}

TransferMessage Error(std::string text, std::string detail = {}) {
    return {.text = std::move(text), .title = "Fehler", .detail = std::move(detail)};
}

const std::string OpenFailedText = "Fehler beim \xD6"
                                   "ffnen der COM-Schnittstelle !";

class TransferMessages : public testing::TestWithParam<Case> {
protected:
    TransferMessages() { LoadBuiltInTexts(texts); }
    TextTable texts;
};

// The boxes of the built-in language, word for word.
TEST_P(TransferMessages, SayWhatHappenedInTheBuiltInWords) {
    EXPECT_EQ(MessageFor(GetParam().transfer, GetParam().outcome, texts), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TransferMessages,
    testing::Values(
        Case{"ReadOutDone", Transfer::ReadOut, With(Done), std::nullopt},
        Case{"SendingDone", Transfer::Sending, With(Done),
             TransferMessage{.text = "Daten erfolgreich \xFC"
                                     "bertragen !",
                             .title = "Meldung"}},
        Case{"NothingToSend", Transfer::Sending, With(NothingToSend),
             Error("keine Daten zu senden !")},
        Case{"PortNotPresent", Transfer::ReadOut,
             PortFailed(OpenFailed, PortFailureKind::NotPresent, "No such file or directory"),
             Error(OpenFailedText, "Die COM-Schnittstelle /dev/ttyUSB0 ist nicht vorhanden. (No "
                                   "such file or directory)")},
        Case{
            "PortWithoutPermission", Transfer::Sending,
            PortFailed(OpenFailed, PortFailureKind::NoPermission, ""),
            Error(OpenFailedText, "Keine Berechtigung f\xFCr die COM-Schnittstelle /dev/ttyUSB0.")},
        Case{"PortBusy", Transfer::Sending, PortFailed(OpenFailed, PortFailureKind::Busy, ""),
             Error(OpenFailedText,
                   "Die COM-Schnittstelle /dev/ttyUSB0 wird von einem anderen Programm benutzt.")},
        Case{"PortFailsOtherwise", Transfer::Sending,
             PortFailed(OpenFailed, PortFailureKind::Other, "Unknown error"),
             Error(OpenFailedText, "/dev/ttyUSB0: Unknown error")},
        Case{"ReadOutWithoutIdentification", Transfer::ReadOut, With(NoIdentification),
             Error("Fehler beim Auslesen der Daten !")},
        Case{"SendingWithoutIdentification", Transfer::Sending, With(NoIdentification),
             Error("Fehler beim Senden der Daten !")},
        Case{"DumpUnusable", Transfer::ReadOut, With(DumpUnusable),
             Error("Fehler beim Auslesen der Daten !")},
        Case{"DumpTimedOut", Transfer::ReadOut, With(DumpTimedOut), Error("Fehler beim Auslesen!")},
        Case{"NotANumber",
             Transfer::Sending,
             {.result = NotANumber, .cell = {3, 2, "1,5"}},
             TransferMessage{.text = "'1,5' ist kein g\xFCltiger Gleitkommawert",
                             .errorReport = true}},
        Case{"GapInNames",
             Transfer::Sending,
             {.result = GapInNames, .gap = {.unnamedRow = 3, .namedRow = 4}},
             Error("Nummer 4 wird nicht gesendet: Nummer 3 hat keine Bezeichnung. Dieses "
                   "Bedienteil \xFC"
                   "bernimmt nur Nummern ohne L\xFC"
                   "cke.")},
        Case{"NotAcknowledged",
             Transfer::Sending,
             {.result = NotAcknowledged, .step = "Satz Nr. 3"},
             Error("Fehler beim Senden! (Satz Nr. 3)")},
        Case{"LineLost", Transfer::Sending,
             PortFailed(LineLost, PortFailureKind::LineLost, "Input/output error"),
             Error("Die Verbindung \xFC"
                   "ber /dev/ttyUSB0 ist abgebrochen.",
                   "Input/output error")}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts that name a port follow the language; the transfers' fixed diagnostics do not.
TEST(TransferMessagesInEnglish, NameThePortInEnglish) {
    TextTable texts;
    std::string current;
    LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", texts, current);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(MessageFor(Transfer::Sending,
                         PortFailed(LineLost, PortFailureKind::LineLost, "Input/output error"),
                         texts),
              (TransferMessage{.text = "The connection over /dev/ttyUSB0 was lost.",
                               .title = "Error",
                               .detail = "Input/output error"}));
    EXPECT_EQ(MessageFor(Transfer::ReadOut,
                         PortFailed(OpenFailed, PortFailureKind::Busy, "Device or resource busy"),
                         texts)
                  ->detail,
              "The COM port /dev/ttyUSB0 is in use by another program. (Device or resource busy)");
    EXPECT_EQ(MessageFor(Transfer::Sending, {.result = NotAcknowledged, .step = "1"}, texts)->text,
              "Fehler beim Senden! (1)");
}

} // namespace
