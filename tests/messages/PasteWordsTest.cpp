#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/PasteWords.h"

using namespace qk7;

// A switch that could not be read is marked with what it got and named by its mode and
// column; the cells past the edge are counted on a line of their own; a paste that took
// everything says nothing.
TEST(PasteWords, NameWhatThePasteLeftOut) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    const PasteReport report{.untaken = {{4, 6, "zwei"}, {5, 5, "ja"}}, .beyondEdge = 3};
    EXPECT_EQ(
        PasteMarks(report, texts),
        (std::vector<SwitchMark>{{SwitchBox(1, 3), "Diese eingef\xFCgten Zellen wurden nicht \xFC"
                                                   "bernommen: 'zwei'"},
                                 {SwitchBox(0, 4), "Diese eingef\xFCgten Zellen wurden nicht \xFC"
                                                   "bernommen: 'ja'"}}));
    EXPECT_EQ(PasteReportWords(report, texts),
              "Diese eingef\xFCgten Zellen wurden nicht \xFC"
              "bernommen: Nummer 4, Spalte Wendescheibe: 'zwei', Nummer 5, Spalte "
              "Endlosbetrieb: 'ja'\n3 Zellen reichen \xFC"
              "ber den Rand der Tabelle hinaus.");
    EXPECT_EQ(PasteReportWords({}, texts), "");
    EXPECT_EQ(PasteReportWords({.beyondEdge = 2}, texts), "2 Zellen reichen \xFC"
                                                          "ber den Rand der Tabelle hinaus.");
}
