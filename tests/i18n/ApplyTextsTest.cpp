#include <gtest/gtest.h>

#include <string>

#include "i18n/ApplyTexts.h"

using namespace qk7;

namespace {

// Every slot holds its own number, so a text in the wrong place shows.
TextTable NumberedTexts() {
    TextTable texts;
    for (int slot = 0; slot < TextCount; ++slot)
        texts[slot] = "<" + std::to_string(slot) + ">";
    return texts;
}

// The older unit's, as the built-in texts give them.
const LegendRanges BlockRanges = {{ColumnLead, {0, 999}},
                                  {ColumnShot, {10, 9999}},
                                  {ColumnRunOn, {0, 99}},
                                  {ColumnRepetitions, {1, 10}}};

AppliedTexts AllTexts(const TextTable& texts, const DisplayTexts& displayTexts,
                      const std::string& programFileName,
                      const LegendRanges& ranges = BlockRanges) {
    AppliedTexts all = MainWindowTexts(texts, displayTexts, ranges);
    for (const auto& dialog :
         {DisplayTextsDialogTexts(texts), InfoDialogTexts(texts, programFileName)})
        all.insert(all.end(), dialog.begin(), dialog.end());
    return all;
}

std::string TextFor(const AppliedTexts& applied, TextTarget target) {
    for (const auto& [to, text] : applied)
        if (to == target) return text;
    ADD_FAILURE() << "no text for target " << static_cast<int>(target);
    return {};
}

} // namespace

TEST(ApplyTexts, EveryTargetOnceInItsOrder) {
    const AppliedTexts applied = AllTexts(NumberedTexts(), DisplayTexts{}, "qk7");
    ASSERT_EQ(applied.size(), static_cast<std::size_t>(TextTarget::InfoTitle) + 1);
    for (std::size_t i = 0; i < applied.size(); ++i)
        EXPECT_EQ(applied[i].first, static_cast<TextTarget>(i)) << i;
}

TEST(ApplyTexts, TakesEachTextFromItsSlot) {
    const AppliedTexts applied = AllTexts(NumberedTexts(), DisplayTexts{}, "qk7");
    using enum TextTarget;
    for (const auto& [target, slot] : std::vector<std::pair<TextTarget, int>>{
             {MainTitle, 1},
             {InfoCommand, 9},
             {Introduction, 10},
             {GridHeaderNumber, 11},
             {ReadyStateNote, 15},
             {LegendName, 17},
             {LegendSwitchA, 22},
             {LegendSwitchB, 23},
             {LegendUnnamed, 24},
             {DisplayTextsTitle, 7},
             {LineOneGroup, 25},
             {CycleCounterLabel, 30},
             {LeadTimeLabel, 31},
             {CancelButton, 35},
             {HintSwitchA, 36},
             {HintSwitchB, 37},
         })
        EXPECT_EQ(TextFor(applied, target), "<" + std::to_string(slot) + ">")
            << static_cast<int>(target);
}

TEST(ApplyTexts, LegendLinesBeginWithTheLabels) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    const DisplayTexts labels = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    const AppliedTexts applied = AllTexts(texts, labels, "qk7.exe");
    EXPECT_EQ(TextFor(applied, TextTarget::LegendLeadTime),
              "VZ = Vorlaufzeit in Sekunden (0 - 99,9)");
    EXPECT_EQ(TextFor(applied, TextTarget::LegendShotTime),
              "SZ = Schusszeit in Sekunden (1,0 - 999,9)");
    EXPECT_EQ(TextFor(applied, TextTarget::LegendRunOnTime),
              "NZ = Nachlaufzeit in Sekunden (0 - 9,9)");
    EXPECT_EQ(TextFor(applied, TextTarget::LegendRepetitions),
              "RP = Anzahl Wiederholungen (1 - 10)");
    EXPECT_EQ(TextFor(applied, TextTarget::InfoTitle), "Info qk7.exe");
    EXPECT_EQ(TextFor(applied, TextTarget::MainTitle), "Einstellungen Bedienteil QK7");

    // Other ranges in the language's own decimal sign; a text without brackets stays.
    texts[TextLegendShotTime] = " = shot time";
    texts[TextDecimalSign] = ".";
    const AppliedTexts other = AllTexts(texts, labels, "qk7",
                                        {{ColumnLead, {10, 999}},
                                         {ColumnShot, {10, 9999}},
                                         {ColumnRunOn, {0, 199}},
                                         {ColumnRepetitions, {1, 99}}});
    EXPECT_EQ(TextFor(other, TextTarget::LegendLeadTime),
              "VZ = Vorlaufzeit in Sekunden (1.0 - 99.9)");
    EXPECT_EQ(TextFor(other, TextTarget::LegendShotTime), "SZ = shot time");
    EXPECT_EQ(TextFor(other, TextTarget::LegendRunOnTime),
              "NZ = Nachlaufzeit in Sekunden (0 - 19.9)");
    EXPECT_EQ(TextFor(other, TextTarget::LegendRepetitions), "RP = Anzahl Wiederholungen (1 - 99)");
}
