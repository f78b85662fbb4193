/*
 * Holds the built-in texts to their exact bytes, and checks the rules for loading them and for
 * putting words into them. A table starts with empty slots; LoadBuiltInTexts sets all of them,
 * LoadBuiltInTextsFrom those from a given slot on. Long texts are checked by size, line lengths
 * and their start or end, the short ones whole. FillIn works on plain strings and needs no table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/TextTable.h"

using namespace qk7;

namespace {

std::vector<std::size_t> LineLengths(const std::string& text) {
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lengths.push_back(end - start);
    // What follows the last break counts as a line even when it is empty: "a\n" gives {1, 0}, and
    // an empty text gives {0}.
    lengths.push_back(text.size() - start);
    return lengths;
}

} // namespace

TEST(TextTable, TheLongTextsHaveTheirLengthsAndLineBreaks) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    // The size includes the line breaks: 100 + 1 + 385 = 486 here, and 9 + 111 + 107 + 2 = 229 for
    // slot 15.
    EXPECT_EQ(texts[10].size(), 486u);
    EXPECT_EQ(LineLengths(texts[10]), (std::vector<std::size_t>{100, 385}));
    EXPECT_EQ(texts[15].size(), 229u);
    EXPECT_EQ(LineLengths(texts[15]), (std::vector<std::size_t>{9, 111, 107}));
    EXPECT_TRUE(texts[15].starts_with("Achtung !\n Der Datenaustausch"));
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // "be" of the next word would become part of the escape.
    EXPECT_TRUE(texts[10].ends_with("\xFC"
                                    "bergeben und dort dauerhaft gespeichert."));
}

TEST(TextTable, BuiltInTextsAreWindows1252Bytes) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    EXPECT_EQ(texts[0], "Deutsch");
    EXPECT_EQ(texts[1], "Einstellungen Bedienteil QK7");
    EXPECT_EQ(texts[11], " Nr.");
    EXPECT_EQ(texts[18], " = Vorlaufzeit in Sekunden (0 - 99,9)");
    EXPECT_EQ(texts[24], "Nummern ohne Bezeichnung sind am Bedienteil nicht anw\xE4hlbar!");
    EXPECT_EQ(texts[30], "Zyklusz\xE4hler (2 Zch.)");
    EXPECT_EQ(texts[TextError], "Fehler");
    EXPECT_EQ(texts[TextNotice], "Meldung");
    EXPECT_EQ(texts[TextOpenFailed], "Fehler beim \xD6"
                                     "ffnen der COM-Schnittstelle !");
    EXPECT_EQ(texts[TextSent], "Daten erfolgreich \xFC"
                               "bertragen !");
    EXPECT_EQ(texts[TextPortAbsent], "(nicht vorhanden)");
    for (int slot = 0; slot < TextCount; ++slot) {
        EXPECT_FALSE(texts[slot].empty()) << slot;
        EXPECT_EQ(texts[slot].find('\r'), std::string::npos) << slot;
    }
}

TEST(TextTable, StartsEmpty) {
    TextTable texts;
    for (int slot = 0; slot < TextCount; ++slot)
        EXPECT_EQ(texts[slot], "");
}

TEST(TextTable, TheTextsFromASlotOnAloneCanBeLoaded) {
    TextTable texts;
    texts.fill("from a file");
    LoadBuiltInTextsFrom(FirstAddedText, texts);
    EXPECT_EQ(texts[FirstAddedText - 1], "from a file");
    EXPECT_EQ(texts[TextPortAbsent], "(nicht vorhanden)");
    texts.fill("from a file");
    // Starting at TextCount leaves no slot to load, so even the last one keeps its text.
    LoadBuiltInTextsFrom(TextCount, texts);
    EXPECT_EQ(texts[TextCount - 1], "from a file");
}

TEST(FillIn, PutsTheWordsForTheirMarks) {
    EXPECT_EQ(FillIn("Nummer %1 nach %2", {"4", "3"}), "Nummer 4 nach 3");
    EXPECT_EQ(FillIn("%2, %1, %2", {"a", "b"}), "b, a, b");
    EXPECT_EQ(FillIn("no mark", {"a"}), "no mark");
    EXPECT_EQ(FillIn("%3 %1%", {"a"}), "%3 a%") << "what has no word stays";
    EXPECT_EQ(FillIn("%1 %2", {"%2", "b"}), "%2 b") << "a word is not filled in again";
}
