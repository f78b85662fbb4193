/*
 * Checks the German sentences that describe a series of units: first the text for a single row,
 * then the summary and the closing line for the whole series. The row cases pair a SeriesResult
 * with the SessionResult behind it, because the result alone does not settle the wording.
 * SeriesResultText gets both through a SeriesRow, while the summary works from the result words
 * stored in a SeriesEntry.
 */
#include <gtest/gtest.h>

#include <string>

#include "i18n/LanguageFile.h"
#include "messages/SeriesWords.h"

using namespace qk7;

// What a row of the series' list says of its unit, in the built-in texts.
namespace {

// One row of the list: the result and the session it came from go in, and text is the whole
// sentence expected, compared byte for byte.
struct Case {
    const char* name;
    SeriesResult result;
    SessionResult session;
    std::string text;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// An empty notKept means that nothing went wrong in keeping the entry; otherwise it holds the
// reason, which ends up at the end of the sentence.
LineTransfer Transfer(EntryKind kind, TransferOutcome outcome, std::string notKept = {}) {
    return {.kind = kind, .outcome = std::move(outcome), .notKept = std::move(notKept)};
}

// A backup with a default outcome and no notKept, which the cases below use as one that succeeded.
const LineTransfer ReadOut = Transfer(EntryKind::Backup, {});

class SeriesWordsTest : public testing::TestWithParam<Case> {};

TEST_P(SeriesWordsTest, SaysWhatBecameOfTheUnit) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    // The row's number, 3, appears in none of the expected texts; "Nummer 1" in them is a mode,
    // counted from index 0.
    const SeriesRow row{.number = 3, .result = GetParam().result, .session = GetParam().session};
    EXPECT_EQ(SeriesResultText(row, texts, {}), GetParam().text);
}

// Failed and NothingSent stand twice each, with different sentences. A backup with a notKept
// reason says that nothing was sent, while a sending cut off after an acknowledged piece warns of
// a mixture and names that piece. With NothingSent, alreadyHeld decides between "hält diese
// Einstellungen schon" and the bare "nichts gesendet" of a cancelled sending. In KeptOtherwise the
// values are written in decimal, 70 against 71, but the bytes in hex without a prefix, so 0x80
// reads "80".
INSTANTIATE_TEST_SUITE_P(
    Rows, SeriesWordsTest,
    testing::Values(
        Case{"Done",
             SeriesResult::Done,
             {},
             "gesendet und zur\xFC"
             "ckgelesen"},
        Case{"KeptOtherwise",
             SeriesResult::KeptOtherwise,
             {.differences = {{{StandardValue::LeadTime, 0}, "70", "71"}},
              .bytes = {{ModeField(0, ImagePart::FlagByte), {0x80}, {0x81}}}},
             "h\xE4lt anders: Nummer 1 Vorlaufzeit in Zehntelsekunden: gesendet 70, Bedienteil "
             "71; Nummer 1 Flag-Byte: gesendet 80, Bedienteil 81"},
        Case{"CutOff",
             SeriesResult::Failed,
             {.backup = ReadOut,
              .transfer = Transfer(EntryKind::Sending,
                                   {.result = TransferResult::NotAcknowledged,
                                    .step = "2",
                                    .acknowledged = {{PieceContents::Part::NumberOfModes}}})},
             "fehlgeschlagen: Fehler beim Senden! (2) Das Bedienteil hat nur einen Teil \xFC"
             "bernommen (die Anzahl der Nummern) und kann eine Mischung aus alten und neuen "
             "Einstellungen enthalten. Bitte noch einmal senden (Wiederholen)."},
        Case{"BackupNotKept",
             SeriesResult::Failed,
             {.backup = Transfer(EntryKind::Backup, {}, "disk full")},
             "fehlgeschlagen: Es wurde nichts gesendet: der Inhalt des Bedienteils konnte vorher "
             "nicht gesichert werden. disk full"},
        Case{"AlreadyHeld",
             SeriesResult::NothingSent,
             {.backup = ReadOut, .alreadyHeld = true},
             "h\xE4lt diese Einstellungen schon; nichts gesendet"},
        Case{"Cancelled",
             SeriesResult::NothingSent,
             {.backup = ReadOut,
              .transfer = Transfer(EntryKind::Sending, {.result = TransferResult::Cancelled})},
             "nichts gesendet"}),
    [](const auto& info) { return std::string(info.param.name); });

// A series of one unit is worded for one.
TEST(SeriesWords, CountOneUnitAsOne) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    SeriesEntry series;
    // The entry holds its result as a word, not as a SeriesResult, and the summary counts by these
    // words.
    series.rows.push_back({.result = "done"});
    // A count of zero is left out: no "0 fehlgeschlagen" follows.
    EXPECT_EQ(SeriesSummary(series, texts), "1 Bedienteil: 1 gesendet");
    EXPECT_EQ(SeriesEndedText(1, texts), "Serie beendet: 1 Bedienteil");
    // With the second row the total goes to 2 and the noun to its plural, while "gesendet" stays
    // at 1 because the failed row is counted apart.
    series.rows.push_back({.result = "failed"});
    EXPECT_EQ(SeriesSummary(series, texts), "2 Bedienteile: 1 gesendet, 1 fehlgeschlagen");
    EXPECT_EQ(SeriesEndedText(2, texts), "Serie beendet: 2 Bedienteile");
}

} // namespace
