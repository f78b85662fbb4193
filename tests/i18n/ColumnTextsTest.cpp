#include <gtest/gtest.h>

#include <set>
#include <string>

#include "i18n/ColumnTexts.h"

using namespace qk7;

namespace {

// A column that takes another's texts, or none, would head the page and the lists under a
// wrong name, name its values in messages as another's and hide a line of the legend.
TEST(ColumnTexts, EachColumnHasTextsAndALegendLineOfItsOwn) {
    std::set<int> slots;
    std::set<std::string> names;
    for (const ModeColumn& column : ModeColumns) {
        const ColumnTexts& texts = column.texts;
        for (const TextSlot slot : {texts.heading, texts.legend, texts.field})
            EXPECT_TRUE(slots.insert(slot).second) << column.fileName << " slot " << slot;
        EXPECT_TRUE(names.insert(LegendName(column)).second) << column.fileName;
    }
    EXPECT_FALSE(slots.contains(0)) << "slot 0 names the language";
    EXPECT_TRUE(names.contains("legendLeadTime"));
}

} // namespace
