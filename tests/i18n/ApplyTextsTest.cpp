#include <gtest/gtest.h>

#include <string>

#include "i18n/ApplyTexts.h"

using namespace qk7;

namespace {

// The older unit's, as the built-in texts give them.
constexpr LegendRanges BlockRanges = {{{0, 999}, {10, 9999}, {0, 99}, {1, 10}}};

struct ValueLine {
    TextSlot slot;
    int value;
};
constexpr ValueLine ValueLines[] = {{TextLegendLeadTime, 0},
                                    {TextLegendShotTime, 1},
                                    {TextLegendRunOnTime, 2},
                                    {TextLegendRepetitions, 3}};

std::vector<std::string> Lines(const TextTable& texts, const DisplayTexts& labels,
                               const LegendRanges& ranges) {
    std::vector<std::string> lines;
    for (const ValueLine& line : ValueLines)
        lines.push_back(LegendValueLine(texts, line.slot, line.value, labels, ranges));
    return lines;
}

} // namespace

TEST(ApplyTexts, LegendLinesBeginWithTheLabels) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    const DisplayTexts labels = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    EXPECT_EQ(Lines(texts, labels, BlockRanges),
              (std::vector<std::string>{"VZ = Vorlaufzeit in Sekunden (0 - 99,9)",
                                        "SZ = Schusszeit in Sekunden (1,0 - 999,9)",
                                        "NZ = Nachlaufzeit in Sekunden (0 - 9,9)",
                                        "RP = Anzahl Wiederholungen (1 - 10)"}));

    // Other ranges in the language's own decimal sign; a text without brackets stays.
    texts[TextLegendShotTime] = " = shot time";
    texts[TextDecimalSign] = ".";
    EXPECT_EQ(
        Lines(texts, labels, {{{10, 999}, {10, 9999}, {0, 199}, {1, 99}}}),
        (std::vector<std::string>{"VZ = Vorlaufzeit in Sekunden (1.0 - 99.9)", "SZ = shot time",
                                  "NZ = Nachlaufzeit in Sekunden (0 - 19.9)",
                                  "RP = Anzahl Wiederholungen (1 - 99)"}));
}
