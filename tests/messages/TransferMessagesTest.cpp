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

namespace {

struct TroubleCase {
    const char* what;
    PortFailureKind kind;
    PortFacts facts;
    std::string notes; // what the facts add to the failure's words
};

void PrintTo(const TroubleCase& c, std::ostream* out) {
    *out << c.what;
}

const UsbIds Prolific{0x067B, 0x2303};
const UsbIds Ch340{0x1A86, 0x7523};
const std::string ProlificSentence = "Windows' aktueller Prolific-Treiber verweigert nachgebaute "
                                     "PL2303-Chips; meist hilft ein \xE4lterer Treiber.";
const std::string BrlttySentence =
    "Das Programm brltty (f\xFCr Braillezeilen) ist installiert und nimmt solche Adapter oft "
    "gleich nach dem Einstecken an sich; ohne Braillezeile kann es entfernt werden.";

class PortTroubles : public testing::TestWithParam<TroubleCase> {
protected:
    PortTroubles() { LoadBuiltInTexts(texts); }
    TextTable texts;
};

// The existing words stay as they are; the adapter and the one trouble that fits follow.
TEST_P(PortTroubles, AreToldInOneSentenceWhereOneFits) {
    const TroubleCase& c = GetParam();
    const PortFailure failure{c.kind, "COM3", "", c.facts};
    EXPECT_EQ(PortFailureNotes(failure, texts), c.notes);
    const std::string words = PortFailureText({c.kind, "COM3", ""}, texts);
    EXPECT_EQ(PortFailureText(failure, texts), c.notes.empty() ? words : words + " " + c.notes);
}

constexpr auto NotPresent = PortFailureKind::NotPresent;
constexpr auto Busy = PortFailureKind::Busy;
constexpr auto Other = PortFailureKind::Other;
constexpr auto Lost = PortFailureKind::LineLost;
constexpr auto Windows = HostSystem::Windows;
constexpr auto Linux = HostSystem::Linux;

INSTANTIATE_TEST_SUITE_P(
    Facts, PortTroubles,
    testing::Values(
        TroubleCase{"NothingKnown", NotPresent, {}, ""},
        TroubleCase{
            "AdapterNamed", Other, {.usb = Ch340}, "Adapter: WCH CH340/CH341 (USB 1a86:7523)."},
        TroubleCase{
            "UnknownAdapter", Other, {.usb = UsbIds{0x2341, 0x43}}, "Adapter: USB 2341:0043."},
        TroubleCase{"ProlificOnWindows",
                    NotPresent,
                    {.usb = Prolific, .system = Windows},
                    "Adapter: Prolific PL2303 (USB 067b:2303). " + ProlificSentence},
        TroubleCase{"ProlificOnWindowsFailingOtherwise",
                    Other,
                    {.usb = Prolific, .system = Windows},
                    "Adapter: Prolific PL2303 (USB 067b:2303). " + ProlificSentence},
        TroubleCase{"ProlificOnWindowsInUse",
                    Busy,
                    {.usb = Prolific, .system = Windows},
                    "Adapter: Prolific PL2303 (USB 067b:2303)."},
        TroubleCase{"ProlificOnLinux",
                    NotPresent,
                    {.usb = Prolific, .system = Linux},
                    "Adapter: Prolific PL2303 (USB 067b:2303)."},
        TroubleCase{"GoneWithBrltty", NotPresent, {.brlttyInstalled = true}, BrlttySentence},
        TroubleCase{"LostWithBrltty",
                    Lost,
                    {.usb = Ch340, .brlttyInstalled = true},
                    "Adapter: WCH CH340/CH341 (USB 1a86:7523). " + BrlttySentence},
        TroubleCase{"BusyWithBrltty", Busy, {.brlttyInstalled = true}, ""},
        TroubleCase{"BrlttyOnWindowsIsNoMatter",
                    NotPresent,
                    {.system = Windows, .brlttyInstalled = true},
                    ""},
        TroubleCase{"HeldByAProgram",
                    Busy,
                    {.holder = PortHolder{"minicom", 4242}},
                    "Es ist das Programm minicom (Prozess 4242)."},
        TroubleCase{"HeldByNoOneKnown", Busy, {.system = Windows}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PortTroublesInEnglish, AreToldInTheLanguage) {
    TextTable texts;
    std::string current;
    LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", texts, current);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(PortFailureText(
                  {Busy, "/dev/ttyUSB0", "", {.usb = Ch340, .holder = PortHolder{"cu", 7}}}, texts),
              "The COM port /dev/ttyUSB0 is in use by another program. Adapter: WCH CH340/CH341 "
              "(USB 1a86:7523). It is the program cu (process 7).");
    EXPECT_EQ(MessageFor(Transfer::ReadOut,
                         {.result = TransferResult::LineLost,
                          .portFailure = {Lost,
                                          "/dev/ttyUSB0",
                                          "Input/output error",
                                          {.brlttyInstalled = true}}},
                         texts)
                  ->detail,
              "Input/output error brltty (for braille displays) is installed and often takes such "
              "adapters right after they are plugged in; without a braille display it can be "
              "removed.");
}

} // namespace
