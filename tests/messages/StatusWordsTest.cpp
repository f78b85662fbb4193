/*
 * Checks the one-line status that SessionEndStatus makes of a SessionResult, against the built-in
 * German wording. Two parameterized suites share the Case type: one covers sessions by the kind
 * and result of their last transfer, the other sessions whose read-back was compared with what was
 * sent. Small builders assemble the results, each fixture loads the built-in texts into its own
 * table, and the test bodies compare the whole string. One further test passes the text with which
 * a series asks for another sending.
 */
#include <gtest/gtest.h>

#include <string>

#include "i18n/LanguageFile.h"
#include "messages/StatusWords.h"

using namespace qk7;

namespace {

using enum TransferResult;

// Passed in rather than taken from a clock, so that the expected strings can begin with it.
constexpr char Time[] = "12:34:56";

// The name becomes the suffix of the generated test, so it has to be unique within its suite and
// keep to letters, digits and underscores.
struct Case {
    const char* name;
    SessionResult result;
    // Compared as a whole, blanks included. Empty means that the session leaves no words at all,
    // not even the time, as after a cancelled sending.
    std::string status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// An empty notKept adds nothing; any other text follows the status as the reason, as in "Nicht im
// Verlauf gespeichert: disk full". An outcome given as {} counts as success in the cases below.
LineTransfer Line(EntryKind kind, TransferOutcome outcome, std::string notKept = {}) {
    return {.kind = kind, .outcome = std::move(outcome), .notKept = std::move(notKept)};
}

// Leaves backup and readBack unset, so the status can only speak of this transfer.
SessionResult Transferred(LineTransfer transfer) {
    return {.transfer = std::move(transfer)};
}

// Fills in both the port failure and the step, whatever the result, so the cases also show which
// one is told: NotAcknowledged names the step "Vorlaufzeiten" and no port, LineLost names the port
// and no step. An empty acknowledged list leads to KeptOld, a filled one to the words about a
// partial transfer.
TransferOutcome CutOff(TransferResult result, std::vector<PieceContents> acknowledged) {
    return {.result = result,
            .portFailure = {PortFailureKind::LineLost, "/dev/ttyUSB0", ""},
            .step = "Vorlaufzeiten",
            .acknowledged = std::move(acknowledged)};
}

// The literal is broken after \xFC because a hex escape takes in every hex digit that follows, and
// the b of the next letters is one. The same break recurs in the expected texts.
const std::string KeptOld = "Das Bedienteil hat nichts davon \xFC"
                            "bernommen.";

class SessionEndStatusTest : public testing::TestWithParam<Case> {
protected:
    SessionEndStatusTest() { LoadBuiltInTexts(texts); }
    TextTable texts;
};

TEST_P(SessionEndStatusTest, TellsHowTheLastTransferEnded) {
    // The last parameter is left at its default, which gives the hint "(F5)" after a partial
    // sending.
    EXPECT_EQ(SessionEndStatus(GetParam().result, texts, DisplayTexts{}, Time), GetParam().status);
}

// The result alone does not settle the words: NoIdentification reads "Auslesen" for a read-out or
// a backup and "Senden" for a sending, and only the sendings go on to say what the unit took.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionEndStatusTest,
    testing::Values(
        Case{"Read", Transferred(Line(EntryKind::ReadOut, {})), "12:34:56 gelesen"},
        Case{"Sent", Transferred(Line(EntryKind::Sending, {})), "12:34:56 gesendet"},
        Case{"ReadOutFailed", Transferred(Line(EntryKind::ReadOut, {.result = NoIdentification})),
             "12:34:56 fehlgeschlagen: Fehler beim Auslesen der Daten !"},
        // The unit never heard of it: the box says nothing of what it took, the line does.
        Case{"SendingFailedBeforeTheUnitHeard",
             Transferred(Line(EntryKind::Sending, {.result = NoIdentification})),
             "12:34:56 fehlgeschlagen: Fehler beim Senden der Daten ! " + KeptOld},
        // The box's two lines on one, and what the unit took told once.
        Case{"SendingCutOffAfterAPiece",
             Transferred(Line(EntryKind::Sending,
                              CutOff(NotAcknowledged,
                                     {{PieceContents::Part::LeadAndShotTimes, 0}}))),
             "12:34:56 fehlgeschlagen: Fehler beim Senden! (Vorlaufzeiten) Das Bedienteil hat "
             "nur einen Teil \xFC"
             "bernommen (die Vor- und Schusszeiten) und kann eine Mischung aus alten und neuen "
             "Einstellungen enthalten. Bitte noch einmal senden (F5)."},
        Case{"SendingCutOffBeforeAnyPiece",
             Transferred(Line(EntryKind::Sending, CutOff(LineLost, {}))),
             "12:34:56 fehlgeschlagen: Die Verbindung \xFC"
             "ber /dev/ttyUSB0 ist abgebrochen. " +
                 KeptOld},
        Case{"CancelledTellsNothing", Transferred(Line(EntryKind::Sending, {.result = Cancelled})),
             ""},
        Case{"ReadNotKept", Transferred(Line(EntryKind::ReadOut, {}, "disk full")),
             "12:34:56 gelesen Nicht im Verlauf gespeichert: disk full"},
        Case{"FailedNotKept",
             Transferred(Line(EntryKind::ReadOut, {.result = NoIdentification}, "disk full")),
             "12:34:56 fehlgeschlagen: Fehler beim Auslesen der Daten ! Nicht im Verlauf "
             "gespeichert: disk full"},
        // A backup is a read-out; when it fails, nothing else ran.
        Case{"BackupFailed",
             SessionResult{.backup = Line(EntryKind::Backup, {.result = NoIdentification})},
             "12:34:56 fehlgeschlagen: Fehler beim Auslesen der Daten !"},
        // The read-back is the last transfer, not the sending before it.
        Case{"ReadBackAfterTheSending",
             SessionResult{.transfer = Line(EntryKind::Sending, {}),
                           .readBack = Line(EntryKind::ReadBack, {}, "disk full")},
             "12:34:56 gelesen Nicht im Verlauf gespeichert: disk full"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A series sends a unit cut off again with its own button, not with F5.
TEST(SessionEndStatus, ACutOffInASeriesSaysHowTheSeriesSendsAgain) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    const SessionResult cutOff = Transferred(Line(
        EntryKind::Sending, CutOff(NotAcknowledged, {{PieceContents::Part::LeadAndShotTimes, 0}})));
    // The same cut-off as in SendingCutOffAfterAPiece; only the last argument differs, and it
    // turns "(F5)" into "(Wiederholen)".
    const std::string status =
        SessionEndStatus(cutOff, texts, DisplayTexts{}, Time, TextSeriesSendAgain);
    EXPECT_TRUE(status.ends_with("Bitte noch einmal senden (Wiederholen).")) << status;
}

// A fixture of its own, because GoogleTest ties values to tests by the fixture's name; under the
// first one, these cases would run with the other suite's test.
class VerifyingStatusTest : public testing::TestWithParam<Case> {
protected:
    VerifyingStatusTest() { LoadBuiltInTexts(texts); }
    TextTable texts;
};

// Compared, the read-back tells what the unit kept, in the window and in each unit of a
// series alike.
TEST_P(VerifyingStatusTest, TellsWhatTheReadBackFound) {
    EXPECT_EQ(SessionEndStatus(GetParam().result, texts, DisplayTexts{}, Time), GetParam().status);
}

// A sending followed by its read-back. The compared flag is what makes the status speak of both:
// without it, ReadBackAfterTheSending above gets a mere "gelesen".
SessionResult ReadBack(std::size_t values, std::size_t bytes, std::string notKept = {}) {
    SessionResult result{.transfer = Line(EntryKind::Sending, {}),
                         .readBack = Line(EntryKind::ReadBack, {}, std::move(notKept)),
                         .compared = true};
    // Only the number of entries matters here, so they stay default-constructed: 2 values and 1
    // byte add up to "3 Werte anders".
    result.differences.resize(values);
    result.bytes.resize(bytes);
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    ReadBacks, VerifyingStatusTest,
    testing::Values(Case{"Same", ReadBack(0, 0),
                         "12:34:56 gesendet und zur\xFC"
                         "ckgelesen"},
                    // Every value and every byte the unit holds otherwise counts.
                    Case{"Differing", ReadBack(2, 1),
                         "12:34:56 gesendet, R\xFC"
                         "cklesen: 3 Werte anders"},
                    Case{"NotKept", ReadBack(0, 0, "disk full"),
                         "12:34:56 gesendet und zur\xFC"
                         "ckgelesen Nicht im Verlauf gespeichert: disk full"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
