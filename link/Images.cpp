#include "link/Images.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

namespace {

constexpr std::uint8_t LF = 0x0A;
constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t Blank = 0x20;

constexpr int LabelCount = 5;
constexpr int LabelSize = 2;
constexpr int LineOneCount = 3;
constexpr int LineOneFirstText = 5;
constexpr int LineOneTextSize = 10;
constexpr int BlockNameSize = 16;

// Record protocol: display-text fields of the header.
constexpr int SettingsLabelSize = 3;
constexpr int SettingsHeaderFillerOffset = 3;
constexpr int SettingsHeaderFillerSize = 5;
// Record protocol: fields of a mode record.
constexpr int RecordLeadOffset = 15;
constexpr int RecordShotOffset = 17;
constexpr int RecordRunOnOffset = 19;
constexpr int RecordRepetitionsOffset = 20;
constexpr int RecordFlagsOffset = 21;
constexpr int RecordNameMaxLength = 14;

std::uint16_t ReadWord(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void WriteWord(std::uint16_t value, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

// The bytes of a field up to the first of the given stop bytes.
std::string ReadText(const std::uint8_t* field, int size, std::string_view stops) {
    std::string text;
    for (int i = 0; i < size && stops.find(static_cast<char>(field[i])) == std::string_view::npos;
         ++i)
        text += static_cast<char>(field[i]);
    return text;
}

std::string ReadNulText(const std::uint8_t* field, int size) {
    return ReadText(field, size, std::string_view("\0", 1));
}

// The text's first size bytes, filled up with blanks.
void WritePadded(const std::string& text, std::uint8_t* field, int size) {
    for (int i = 0; i < size; ++i)
        field[i] = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : Blank;
}

// The text cut to the field, with a NUL when shorter; what follows the NUL stays as it was.
void WriteNulText(const std::string& text, std::uint8_t* field, int size) {
    const int length = std::min(static_cast<int>(text.size()), size);
    std::copy_n(text.begin(), length, field);
    if (length < size) field[length] = 0;
}

bool IsBlank(char c) {
    return c == ' ';
}

// A whole 32-bit decimal integer as a strict integer reading takes it: leading blanks
// and a sign allowed, nothing after the digits (so trailing blanks make it no number).
std::optional<std::int32_t> ReadStrictInteger(const std::string& text) {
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

std::uint16_t FieldMaximum(TimeField field) {
    switch (field) {
    case TimeField::Lead:
        return 999;
    case TimeField::Shot:
        return 9999;
    case TimeField::RunOn:
        return 99;
    }
    return 0;
}

} // namespace

void DecodeBlockImage(std::span<const std::uint8_t, BlockImageSize> bytes, ModeTable& modes,
                      DisplayTexts& displayTexts) {
    for (int i = 0; i < ModeCount; ++i) {
        ModeEntry& mode = modes[i];
        const std::uint8_t* times = &bytes[BlockTimesOffset + 4 * i];
        mode.LeadTime = ReadWord(times);
        mode.ShotTime = ReadWord(times + 2);
        const std::uint8_t* small = &bytes[BlockSmallValuesOffset + 3 * i];
        mode.RunOnTime = small[0];
        mode.Repetitions = small[1];
        mode.ModeFlags = small[2];
        mode.ModeName = ReadText(&bytes[BlockNamesOffset + NameFieldSize * i], NameFieldSize,
                                 std::string_view("\n\r\0", 3));
    }
    for (int k = 0; k < LabelCount; ++k)
        displayTexts[k] = ReadNulText(&bytes[BlockLabelsOffset + LabelSize * k], LabelSize);
    for (int k = 0; k < LineOneCount; ++k) {
        std::string text =
            ReadNulText(&bytes[BlockLineOneOffset + LineOneFieldSize * k], LineOneTextSize);
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= Blank)
            text.pop_back();
        displayTexts[LineOneFirstText + k] = text;
    }
}

void DecodeSettingsImage(const SettingsImage& image, std::uint8_t countByte, ModeTable& modes,
                         DisplayTexts& displayTexts) {
    for (int k = 0; k < LineOneCount; ++k)
        displayTexts[LineOneFirstText + k] =
            ReadNulText(&image[SettingsLineOneOffset + LineOneTextSize * k], LineOneTextSize);
    for (int k = 0; k < LabelCount; ++k)
        displayTexts[k] =
            ReadNulText(&image[SettingsLabelsOffset + SettingsLabelSize * k], SettingsLabelSize);

    const int count = std::clamp<int>(static_cast<std::int8_t>(countByte), 0, ModeCount);
    // The unit holds no modes after the count: neither may the model, or a later sending
    // would hand them to the unit as its own.
    std::fill(modes.begin() + count, modes.begin() + ModeCount, ModeEntry{});
    for (int i = 0; i < count; ++i) {
        ModeEntry& mode = modes[i];
        const std::uint8_t* record = &image[ModeRecordOffset(i)];
        mode.LeadTime = ReadWord(record + RecordLeadOffset);
        mode.ShotTime = ReadWord(record + RecordShotOffset);
        mode.RunOnTime = record[RecordRunOnOffset];
        mode.Repetitions = record[RecordRepetitionsOffset];
        mode.ModeFlags = record[RecordFlagsOffset];
        mode.ModeName = ReadNulText(record, ModeRecordNameSize);
    }
}

std::array<std::uint8_t, BlockTimesSize> BuildTimesBlock(const ModeTable& modes) {
    std::array<std::uint8_t, BlockTimesSize> block{};
    for (int i = 0; i < ModeCount; ++i) {
        WriteWord(modes[i].LeadTime, &block[4 * i]);
        WriteWord(modes[i].ShotTime, &block[4 * i + 2]);
    }
    return block;
}

std::array<std::uint8_t, BlockSmallValuesSize> BuildSmallValuesBlock(const ModeTable& modes) {
    std::array<std::uint8_t, BlockSmallValuesSize> block{};
    for (int i = 0; i < ModeCount; ++i) {
        block[3 * i] = static_cast<std::uint8_t>(modes[i].RunOnTime & 0xFF);
        block[3 * i + 1] = static_cast<std::uint8_t>(modes[i].Repetitions & 0xFF);
        block[3 * i + 2] = modes[i].ModeFlags;
    }
    return block;
}

std::array<std::uint8_t, NameFieldSize> BuildNameField(const std::string& name) {
    std::array<std::uint8_t, NameFieldSize> field{};
    WritePadded(name, field.data(), BlockNameSize);
    if (name.empty()) field[0] = UnusedNameMarker;
    field[BlockNameSize] = LF;
    field[BlockNameSize + 1] = CR;
    return field;
}

std::array<std::uint8_t, LabelsFieldSize> BuildLabelsField(const DisplayTexts& displayTexts) {
    std::array<std::uint8_t, LabelsFieldSize> field{};
    WritePadded("", field.data(), LabelsFieldSize - 2);
    for (int k = 0; k < LabelCount; ++k)
        WritePadded(displayTexts[k], &field[LabelSize * k], LabelSize);
    field[LabelsFieldSize - 2] = LF;
    field[LabelsFieldSize - 1] = CR;
    return field;
}

std::array<std::uint8_t, LineOneFieldSize> BuildLineOneField(const std::string& text) {
    std::array<std::uint8_t, LineOneFieldSize> field{};
    WritePadded(text, field.data(), LineOneTextSize);
    field[LineOneTextSize] = LF;
    field[LineOneTextSize + 1] = CR;
    return field;
}

void BuildSettingsImage(const Grid& grid, const DisplayTexts& displayTexts, SettingsImage& image) {
    image[0] = 0x00;
    image[SettingsMarkerOffset] = SettingsMarker;
    std::fill_n(&image[SettingsHeaderFillerOffset], SettingsHeaderFillerSize, 0xFF);
    for (int k = 0; k < LineOneCount; ++k)
        WriteNulText(displayTexts[LineOneFirstText + k],
                     &image[SettingsLineOneOffset + LineOneTextSize * k], LineOneTextSize);
    for (int k = 0; k < LabelCount; ++k)
        WriteNulText(displayTexts[k], &image[SettingsLabelsOffset + SettingsLabelSize * k],
                     SettingsLabelSize);

    int count = 0;
    for (; count < ModeCount; ++count) {
        const int row = count + 1;
        std::uint8_t* record = &image[ModeRecordOffset(count)];
        const std::string name = grid.Cell(ColumnName, row).substr(0, RecordNameMaxLength);
        WriteNulText(name, record, ModeRecordNameSize);
        if (name.empty()) break;
        WriteWord(std::clamp(ParseTenths(grid.Cell(ColumnLead, row)), 10, 999),
                  record + RecordLeadOffset);
        WriteWord(std::clamp(ParseTenths(grid.Cell(ColumnShot, row)), 10, 9999),
                  record + RecordShotOffset);
        record[RecordRunOnOffset] =
            static_cast<std::uint8_t>(std::clamp(ParseTenths(grid.Cell(ColumnRunOn, row)), 0, 199));
        record[RecordRepetitionsOffset] =
            ConvertRecordRepetitions(grid.Cell(ColumnRepetitions, row));
        record[RecordFlagsOffset] = ModeFlagsFromSwitches(grid, count);
    }
    // Records after the first unnamed row are not sent: an empty name marks them so,
    // whatever an earlier read-out or sending left in them.
    for (int entry = count + 1; entry < ModeCount; ++entry)
        image[ModeRecordOffset(entry)] = 0;
    image[SettingsCountOffset] = static_cast<std::uint8_t>(count);
}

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

std::uint16_t ConvertBlockTime(const std::string& text, TimeField field) {
    long long tenths = 0;
    if (!text.empty()) {
        const std::optional<DecimalNumber> number = ReadDecimalNumber(text);
        if (!number) throw EConvertError("'" + text + "' ist kein g\xFCltiger Gleitkommawert");
        tenths = TenthsOf(*number);
    }
    const std::uint16_t maximum = FieldMaximum(field);
    if (tenths < 0 || tenths > maximum) return maximum;
    if (field == TimeField::Shot && tenths < 10) return 10;
    return static_cast<std::uint16_t>(tenths);
}

std::uint16_t ConvertBlockRepetitions(const std::string& text) {
    const std::int32_t value = ReadStrictInteger(text).value_or(1);
    if (value == 0) return 1;
    if (value < 0 || value > 10) return 10;
    return static_cast<std::uint16_t>(value);
}

std::uint8_t ConvertRecordRepetitions(const std::string& text) {
    return static_cast<std::uint8_t>(std::clamp(ReadStrictInteger(text).value_or(1), 1, 99));
}
