/*
 * Checks the conversion between QString and Windows-1252 byte strings in both directions,
 * including characters that the byte side has no place for.
 */
#include <gtest/gtest.h>

#include "platform/QtText.h"

using namespace qk7;

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // The first byte is zero, so a conversion that stopped at a NUL would give an empty text.
    for (int code = 0; code < 256; ++code)
        all.push_back(static_cast<char>(code));
    EXPECT_EQ(FromQString(ToQString(all)), all);
}

TEST(Cp1252, MapsTheHighRangeToItsCharacters) {
    EXPECT_EQ(ToQString("\x80\xE4\xDF\x9C"), QString::fromUtf8("€äßœ"));
    EXPECT_EQ(FromQString(QString::fromUtf8("Grüße €")), std::string("Gr\xFC\xDF"
                                                                     "e \x80"));
}

TEST(Cp1252, RefusesWhatItCannotHold) {
    EXPECT_EQ(FromQString(QString::fromUtf8("Ω")), std::nullopt);
    EXPECT_FALSE(IsCp1252(QChar(0x3A9)));
    EXPECT_TRUE(IsCp1252(QChar(0x20AC)));
    EXPECT_EQ(FromQStringLossy(QString::fromUtf8("aΩb")), "a?b");
}
