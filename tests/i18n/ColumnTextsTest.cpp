#include <gtest/gtest.h>

#include <set>
#include <string>

#include "i18n/ColumnTexts.h"

using namespace qk7;

namespace {

// A column that takes another's texts, or none, would head the page and the lists under a
// wrong name and hide a line of the legend.
TEST(ColumnTexts, EachColumnHasAHeadingAndALegendLineOfItsOwn) {
    std::set<int> headings;
    std::set<int> legends;
    std::set<std::string> names;
    for (const ModeColumn& column : ModeColumns) {
        const ColumnTexts texts = TextsOf(column);
        EXPECT_TRUE(headings.insert(texts.heading).second) << column.fileName;
        EXPECT_TRUE(legends.insert(texts.legend).second) << column.fileName;
        ASSERT_NE(texts.legendName, nullptr) << column.fileName;
        EXPECT_TRUE(names.insert(texts.legendName).second) << column.fileName;
    }
    EXPECT_FALSE(headings.contains(0)) << "slot 0 names the language";
    EXPECT_FALSE(legends.contains(0)) << "slot 0 names the language";
}

} // namespace
