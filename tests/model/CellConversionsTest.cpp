#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "model/CellConversions.h"

using namespace qk7;

namespace {

TEST(ParseTenths, ReadsSecondsWithPointOrCommaAsTenths) {
    const std::pair<const char*, int> cases[] = {
        {"12,5", 125},
        {"12.5", 125},
        {"12", 120},
        {"12.56", 125},
        {"12.", 12},
        {",5", 5},
        {" 7", 70},
        {"abc", 0},
        {"", 10},
        {"0", 0},
        {"-5", -50},
        {"+3", 30},
        {"1,,5", 15},
        {"1.2.3", 12},
        {"7 x", 70},
        {"999.9", 9999},
        {"1000", 9999},
        {"12345678901234", 9999}, // only the first 11 characters count
        {"0000000000012", 0},     // ... so the 12 is never seen
        {"99999999999", 9999},    // 11 digits must not wrap
        {"-9999999999", INT_MIN}, // ... nor wrap to a positive value
    };
    for (const auto& [text, tenths] : cases)
        EXPECT_EQ(ParseTenths(text), tenths) << '"' << text << '"';
}

TEST(ReadTenths, ReadsPlainDecimalsTimesTen) {
    const std::pair<const char*, long long> cases[] = {
        {"12.35", 123},
        {"0.7", 7},
        {"-0.05", 0}, // truncated toward zero
        {"-5", -50},
        {".", 0},
        {".5", 5},
        {"5.", 50},
        {"  +1.5  ", 15},
        {"007.25", 72},
        {"1e1", 100},
        {"1E+1", 100},
        {"25e-1", 25},
        {"0.000000000000000001", 0},
        {"1e-999999999999999999999", 0},
        {"1e999999999999999999999", LLONG_MAX},
        {"-1e999999999999999999999", LLONG_MIN},
        {"0e99999", 0},
        {"0.00012e5", 120},
    };
    for (const auto& [text, tenths] : cases)
        EXPECT_EQ(ReadTenths(text), tenths) << '"' << text << '"';
}

TEST(ReadTenths, RefusesAnythingButAPlainDecimal) {
    for (const char* text : {"", "12,5", "abc", " ", "-", "+", "1.2.3", "1e", "1e+", "e5", "1 2",
                             "\t1", "1\t", "0x10", "1,0", "5s"})
        EXPECT_EQ(ReadTenths(text), std::nullopt) << '"' << text << '"';
}

TEST(ExactTenths, TakesEitherSeparatorAndOnlyWholeTenths) {
    const std::pair<const char*, std::optional<long long>> cases[] = {
        {"12,5", 125},
        {"12.5", 125},
        {"12.50", 125},
        {"12", 120},
        {" 7 ", 70},
        {"-0.5", -5},
        {".5", 5},
        {"0", 0},
        {"1e1", 100},
        {"12.55", std::nullopt},
        {"0.05", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1234567890123456789", std::nullopt},
    };
    for (const auto& [text, tenths] : cases)
        EXPECT_EQ(ExactTenths(text), tenths) << '"' << text << '"';
}

TEST(ReadWholeNumber, TakesBlanksAndASignBeforeTheDigitsOnly) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0", 0},
        {"+4", 4},
        {"  7", 7},
        {"7 ", std::nullopt},
        {"3.5", std::nullopt},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"+-4", std::nullopt},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ReadWholeNumber(text), number) << '"' << text << '"';
}

} // namespace
