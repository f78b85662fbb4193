#include <gtest/gtest.h>

#include <string>

#include "i18n/ApplyTexts.h"

using namespace qk7;

namespace {

// The older unit's, as the built-in texts give them.
const LegendRanges BlockRanges = {{ColumnLead, {0, 999}},
                                  {ColumnShot, {10, 9999}},
                                  {ColumnRunOn, {0, 99}},
                                  {ColumnRepetitions, {1, 10}}};

// The legend's lines, a line per column.
std::vector<std::string> Lines(const TextTable& texts, const DisplayTexts& labels,
                               const LegendRanges& ranges) {
    std::vector<std::string> lines;
    for (const ModeColumn& column : ModeColumns)
        lines.push_back(LegendLine(texts, column, labels, ranges));
    return lines;
}

} // namespace

TEST(ApplyTexts, LegendLinesBeginWithTheLabels) {
    TextTable texts;
    LoadBuiltInTexts(texts);
    const DisplayTexts labels = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    const std::string name = texts[TextLegendName];
    const std::string switchA = texts[TextLegendSwitchA];
    const std::string switchB = texts[TextLegendSwitchB];
    EXPECT_EQ(Lines(texts, labels, BlockRanges),
              (std::vector<std::string>{name, "VZ = Vorlaufzeit in Sekunden (0 - 99,9)",
                                        "SZ = Schusszeit in Sekunden (1,0 - 999,9)",
                                        "NZ = Nachlaufzeit in Sekunden (0 - 9,9)",
                                        "RP = Anzahl Wiederholungen (1 - 10)", switchA, switchB}));

    // Other ranges in the language's own decimal sign; a text without brackets stays.
    texts[TextLegendShotTime] = " = shot time";
    texts[TextDecimalSign] = ".";
    EXPECT_EQ(
        Lines(texts, labels,
              {{ColumnLead, {10, 999}},
               {ColumnShot, {10, 9999}},
               {ColumnRunOn, {0, 199}},
               {ColumnRepetitions, {1, 99}}}),
        (std::vector<std::string>{name, "VZ = Vorlaufzeit in Sekunden (1.0 - 99.9)",
                                  "SZ = shot time", "NZ = Nachlaufzeit in Sekunden (0 - 19.9)",
                                  "RP = Anzahl Wiederholungen (1 - 99)", switchA, switchB}));
}
