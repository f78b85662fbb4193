#include <gtest/gtest.h>

#include "text/Utf8.h"

using namespace qk7;

namespace {

TEST(Utf8, Cp1252TextRoundTripsThroughUtf8) {
    const std::string text = "Gr\xF6\xDF"
                             "e \x80 \x96 \x81 ~"; // umlaut, sharp s, euro, dash, undefined
    const std::string utf8 = Utf8FromCp1252(text);
    EXPECT_EQ(utf8, "Gr\xC3\xB6\xC3\x9F"
                    "e \xE2\x82\xAC \xE2\x80\x93 \xC2\x81 ~");
    EXPECT_EQ(Cp1252FromUtf8(utf8), text);
    EXPECT_TRUE(IsValidUtf8(utf8));
}

TEST(Utf8, RefusesMalformedBytesAndCharactersCp1252Lacks) {
    const char* refused[] = {
        "\xF6",             // a Windows-1252 umlaut alone
        "\xC3",             // cut short
        "\xC0\xAF",         // overlong
        "\xED\xA0\x80",     // a surrogate
        "\xE2\x82",         // cut short in three
        "\xE2\x86\x92",     // an arrow
        "\xF0\x9F\x98\x80", // beyond 16 bits
    };
    for (const char* bytes : refused)
        EXPECT_EQ(Cp1252FromUtf8(bytes), std::nullopt) << bytes;
    EXPECT_FALSE(IsValidUtf8("\xF6"));
    EXPECT_TRUE(IsValidUtf8("\xE2\x86\x92"));
}

} // namespace
