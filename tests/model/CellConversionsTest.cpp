#include <gtest/gtest.h>

#include <climits>

#include "model/CellConversions.h"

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

TEST(ConvertBlockTime, ReadsPlainDecimalsAndLimitsPerField) {
    struct Case {
        const char* text;
        TimeField field;
        int tenths;
    };
    const Case cases[] = {
        {"12.35", TimeField::Lead, 123},
        {"0.7", TimeField::Lead, 7},
        {"99.9", TimeField::Lead, 999},
        {"100", TimeField::Lead, 999},
        {"-5", TimeField::Lead, 999},
        {"-0.05", TimeField::Lead, 0}, // truncated toward zero: not negative
        {"7000", TimeField::Shot, 9999},
        {"999.9", TimeField::Shot, 9999},
        {"0.5", TimeField::Shot, 10},
        {"9.9", TimeField::RunOn, 99},
        {"10", TimeField::RunOn, 99},
        {"", TimeField::Lead, 0},
        {"", TimeField::Shot, 10},
        {"", TimeField::RunOn, 0},
        {".", TimeField::Lead, 0},
        {".5", TimeField::Lead, 5},
        {"5.", TimeField::Lead, 50},
        {"  +1.5  ", TimeField::Lead, 15},
        {"007.25", TimeField::Lead, 72},
        {"1e1", TimeField::Lead, 100},
        {"1E+1", TimeField::Lead, 100},
        {"25e-1", TimeField::RunOn, 25},
        {"0.000000000000000001", TimeField::Lead, 0},
        {"1e-999999999999999999999", TimeField::Lead, 0},
        {"1e999999999999999999999", TimeField::Shot, 9999},
        {"-1e999999999999999999999", TimeField::RunOn, 99},
        {"123456789012345678901234567890", TimeField::Lead, 999},
        {"0e99999", TimeField::Lead, 0},
        {"0.00012e5", TimeField::Lead, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertBlockTime(c.text, c.field), c.tenths) << '"' << c.text << '"';
}

TEST(ConvertBlockTime, RefusesAnythingButAPlainDecimal) {
    const char* cases[] = {"12,5", "abc", " ",   "-",   "+",    "1.2.3", "1e", "1e+",
                           "e5",   "1 2", "\t1", "1\t", "0x10", "1,0",   "5s"};
    for (const char* text : cases) {
        try {
            ConvertBlockTime(text, TimeField::Lead);
            ADD_FAILURE() << '"' << text << "\" was accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(),
                      "'" + std::string(text) + "' ist kein g\xFCltiger Gleitkommawert");
        }
    }
}

TEST(ConvertBlockRepetitions, ReadsAWholeNumberFromOneToTen) {
    const std::pair<const char*, int> cases[] = {
        {"", 1},    {"abc", 1}, {"0", 1},           {"1", 1},          {"5", 5},
        {"10", 10}, {"11", 10}, {"-3", 10},         {"+4", 4},         {"  7", 7},
        {"7 ", 1},  {"3.5", 1}, {"2147483647", 10}, {"2147483648", 1}, {"-2147483648", 10},
        {"+-4", 1},
    };
    for (const auto& [text, repetitions] : cases)
        EXPECT_EQ(ConvertBlockRepetitions(text), repetitions) << '"' << text << '"';
}

TEST(ConvertRecordRepetitions, ReadsAWholeNumberFromOneToNinetyNine) {
    const std::pair<const char*, int> cases[] = {
        {"", 1},    {"x", 1},    {"0", 1},  {"-5", 1},          {"42", 42},
        {"99", 99}, {"150", 99}, {" 7", 7}, {"99999999999", 1},
    };
    for (const auto& [text, repetitions] : cases)
        EXPECT_EQ(ConvertRecordRepetitions(text), repetitions) << '"' << text << '"';
}

} // namespace
