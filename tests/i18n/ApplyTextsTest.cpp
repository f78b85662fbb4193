#include <gtest/gtest.h>

#include <string>

#include "i18n/ApplyTexts.h"

namespace {

// Every slot holds its own number, so a text in the wrong place shows.
TextTable NumberedTexts() {
    TextTable texts;
    for (int slot = 0; slot < TextCount; ++slot)
        texts[slot] = "<" + std::to_string(slot) + ">";
    return texts;
}

std::string TextFor(const AppliedTexts& applied, TextTarget target) {
    for (const auto& [to, text] : applied)
        if (to == target) return text;
    ADD_FAILURE() << "no text for target " << static_cast<int>(target);
    return {};
}

} // namespace

TEST(ApplyTexts, EveryTargetOnceInItsOrder) {
    const AppliedTexts applied = TextsToApply(NumberedTexts(), DisplayTexts{}, "qk7");
    ASSERT_EQ(applied.size(), static_cast<std::size_t>(TextTarget::HintSwitchB) + 1);
    for (std::size_t i = 0; i < applied.size(); ++i)
        EXPECT_EQ(applied[i].first, static_cast<TextTarget>(i)) << i;
}

TEST(ApplyTexts, TakesEachTextFromItsSlot) {
    const AppliedTexts applied = TextsToApply(NumberedTexts(), DisplayTexts{}, "qk7");
    using enum TextTarget;
    for (const auto& [target, slot] : std::vector<std::pair<TextTarget, int>>{
             {MainTitle, 1},
             {Info1, 9},
             {Label3, 10},
             {GridHeaderNumber, 11},
             {Label2, 15},
             {StaticText2, 17},
             {StaticText1, 22},
             {StaticText11, 23},
             {Label1, 24},
             {DialogTitle, 7},
             {DialogGroupBox2, 25},
             {DialogStaticText5, 30},
             {DialogStaticText2, 31},
             {DialogCancelBtn, 35},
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
    const AppliedTexts applied = TextsToApply(texts, labels, "qk7.exe");
    EXPECT_EQ(TextFor(applied, TextTarget::StaticText3), "VZ = Vorlaufzeit in Sekunden (0 - 99,9)");
    EXPECT_EQ(TextFor(applied, TextTarget::StaticText4),
              "SZ = Schusszeit in Sekunden (1,0 - 999,9)");
    EXPECT_EQ(TextFor(applied, TextTarget::StaticText5), "NZ = Nachlaufzeit in Sekunden (0 - 9,9)");
    EXPECT_EQ(TextFor(applied, TextTarget::StaticText6), "RP = Anzahl Wiederholungen (1 - 10)");
    EXPECT_EQ(TextFor(applied, TextTarget::InfoTitle), "Info qk7.exe");
    EXPECT_EQ(TextFor(applied, TextTarget::MainTitle), "Einstellungen Bedienteil QK7");
}
