#include "model/CellConversions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace qk7 {

namespace {

bool IsBlank(char c) {
    return c == ' ';
}

// A decimal number with "." as the separator, checked against the grammar first so that
// nothing but the plain form is accepted.
struct DecimalNumber {
    bool negative = false;
    std::string digits;      // without leading zeros
    long long magnitude = 0; // the value is 0.digits x 10^magnitude
};

std::optional<DecimalNumber> ReadDecimalNumber(const std::string& text) {
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    };
    auto isDigit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };

    DecimalNumber number;
    skipBlanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        number.negative = text[at++] == '-';

    bool seenPoint = false;
    bool seenMantissa = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (number.digits.empty() && c == '0') {
                if (seenPoint)
                    --number.magnitude; // a zero right after the point lowers the magnitude
            } else {
                number.digits += c;
                if (!seenPoint) ++number.magnitude;
            }
        } else {
            break;
        }
        seenMantissa = true;
    }
    if (!seenMantissa) return std::nullopt;

    long long exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (!isDigit()) return std::nullopt;
        constexpr long long ExponentCap = 1'000'000'000; // far beyond any double
        for (; isDigit(); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), ExponentCap);
        if (negativeExponent) exponent = -exponent;
    }
    skipBlanks();
    if (at != text.size()) return std::nullopt;
    number.magnitude += exponent;
    return number;
}

// The number x 10, rounded to single precision and truncated toward zero. Values beyond
// every field's limit come back as LLONG_MIN or LLONG_MAX by their sign.
long long TenthsOf(const DecimalNumber& number) {
    if (number.digits.empty() || number.magnitude < -10) return 0;
    if (number.magnitude > 10) return number.negative ? LLONG_MIN : LLONG_MAX;
    const std::string tenths = std::string(number.negative ? "-" : "") + "0." + number.digits +
                               "e" + std::to_string(number.magnitude + 1);
    double value = 0;
    std::from_chars(tenths.data(), tenths.data() + tenths.size(), value);
    return static_cast<long long>(std::trunc(static_cast<float>(value)));
}

} // namespace

int ParseTenths(const std::string& text) {
    const std::string counted = text.substr(0, 11);
    if (counted.empty()) return 10;
    std::string collected;
    bool pointMarked = false;
    for (const char c : counted) {
        if (c == '.' || c == ',') {
            pointMarked = true;
            continue;
        }
        collected += c;
        if (pointMarked) break;
    }

    // Like the C library's reading of a leading integer; at most 11 digits, so 64 bits
    // hold it and the limit below keeps it from wrapping.
    std::size_t at = collected.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) at = collected.size();
    bool negative = false;
    if (at < collected.size() && (collected[at] == '+' || collected[at] == '-'))
        negative = collected[at++] == '-';
    long long value = 0;
    for (; at < collected.size() && collected[at] >= '0' && collected[at] <= '9'; ++at)
        value = value * 10 + (collected[at] - '0');
    if (negative) value = -value;

    if (!pointMarked) value *= 10;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, 9999));
}

std::optional<long long> ExactTenths(const std::string& text) {
    std::string pointed = text;
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const std::optional<DecimalNumber> number = ReadDecimalNumber(pointed);
    if (!number) return std::nullopt;
    if (number->digits.empty()) return 0;
    // The value is 0.digits x 10^magnitude: in tenths, the digits after the first
    // magnitude + 1 must all be zero.
    const long long whole = number->magnitude + 1;
    if (whole < 1 || whole > 18) return std::nullopt;
    const std::string& digits = number->digits;
    const std::size_t kept = std::min<std::size_t>(digits.size(), whole);
    if (digits.find_first_not_of('0', kept) != std::string::npos) return std::nullopt;
    long long tenths = std::stoll(digits.substr(0, kept));
    for (std::size_t i = kept; i < static_cast<std::size_t>(whole); ++i)
        tenths *= 10;
    return number->negative ? -tenths : tenths;
}

std::optional<long long> ReadTenths(const std::string& text) {
    const std::optional<DecimalNumber> number = ReadDecimalNumber(text);
    if (!number) return std::nullopt;
    return TenthsOf(*number);
}

// A whole 32-bit decimal integer as a strict integer reading takes it: leading blanks
// and a sign allowed, nothing after the digits (so trailing blanks make it no number).
std::optional<std::int32_t> ReadWholeNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && IsBlank(*first))
        ++first;
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

} // namespace qk7
