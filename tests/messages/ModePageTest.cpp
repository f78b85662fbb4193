#include <gtest/gtest.h>

#include "i18n/LanguageFile.h"
#include "messages/ModePage.h"

using namespace qk7;

namespace {

const DisplayTexts Texts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

ModeTable Modes() {
    ModeTable modes{};
    modes[0] = {.values = {70, 80, 5, 1},
                .ModeFlags = ModeFlagBuilt | ModeFlagEndless,
                .ModeName = "Pr\xE4zision"};
    modes[1] = {.values = {999, 9999, 0, 10}}; // unnamed
    modes[4] = {.values = {0, 10, 99, 3}, .ModeFlags = ModeFlagTurningTarget, .ModeName = "Duell"};
    return modes;
}

TextTable English() {
    TextTable texts;
    std::string current;
    LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", texts, current);
    EXPECT_FALSE(current.empty());
    return texts;
}

TEST(ModePage, ListsTheNamedModesWithTimesAndSwitchesInTheLanguagesWords) {
    TextTable german;
    LoadBuiltInTexts(german);
    const ModePage page = MakeModePage("/dev/ttyUSB0", "16.12.2026 19:05", Modes(), Texts, german);
    EXPECT_EQ(page.title, "/dev/ttyUSB0 \x96 Stand 16.12.2026 19:05");
    // Soft hyphens tell where the page may break a head.
    EXPECT_EQ(page.header,
              (std::vector<std::string>{"Nr.", "Bezeichnung", "Vorlauf\xADzeit", "Schuss\xADzeit",
                                        "Nachlauf\xADzeit", "Wieder\xADholungen",
                                        "Endlos\xAD"
                                        "betrieb",
                                        "Wende\xADscheibe"}));
    EXPECT_EQ(page.rows, (std::vector<std::vector<std::string>>{
                             {"1", "Pr\xE4zision", "7,0 s", "8,0 s", "0,5 s", "1", "ja", "nein"},
                             {"5", "Duell", "0,0 s", "1,0 s", "9,9 s", "3", "nein", "ja"}}));
    EXPECT_EQ(page.lineOneTexts[0], (ModePage::Line{"Zeile 1 bei Bereitschaft", "Bereit"}));
    EXPECT_EQ(page.lineOneTexts[2].second, "Start");
    EXPECT_EQ(page.labels.front(), (ModePage::Line{"Vorlauf\xADzeit", "VZ"}));
    EXPECT_EQ(page.labels.back(), (ModePage::Line{"Zyklusz\xE4hler", "ZK"}));

    const ModePage english =
        MakeModePage("range.txt", "2026-12-16 19:05", Modes(), Texts, English());
    EXPECT_EQ(english.title, "range.txt \x96 as of 2026-12-16 19:05");
    EXPECT_EQ(english.rows[0], (std::vector<std::string>{"1", "Pr\xE4zision", "7.0 s", "8.0 s",
                                                         "0.5 s", "1", "yes", "no"}));
    EXPECT_EQ(english.labels[3], (ModePage::Line{"Repetitions", "RP"}));
}

TEST(SheetHeader, NamesTheTimesInSecondsAndTheDecimalSignFollowsTheLanguage) {
    TextTable german;
    LoadBuiltInTexts(german);
    EXPECT_EQ(SheetHeader(german),
              (std::vector<std::string>{"Nr.", "Bezeichnung", "Vorlaufzeit (s)", "Schusszeit (s)",
                                        "Nachlaufzeit (s)", "Wiederholungen", "Endlosbetrieb",
                                        "Wendescheibe"}));
    EXPECT_EQ(DecimalSign(german), ',');
    const TextTable english = English();
    EXPECT_EQ(SheetHeader(english)[2], "Lead time (s)");
    EXPECT_EQ(DecimalSign(english), '.');
}

} // namespace
