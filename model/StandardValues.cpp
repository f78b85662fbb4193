#include "model/StandardValues.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "text/TextFile.h"

namespace qk7 {

namespace {

constexpr int StandardLineLimit = 200;
constexpr std::size_t LineTextLength = 12;
constexpr std::size_t LabelLength = 2;
constexpr int FirstLineOneText = 5;

// What the file fills of a mode; its flag byte and the other FlagBits stay.
void ClearColumn(const ModeColumn& column, ModeEntry& mode) {
    switch (column.kind) {
    case ColumnKind::Name:
        mode.ModeName.clear();
        break;
    case ColumnKind::Time:
    case ColumnKind::Count:
        mode.values[column.value] = 0;
        break;
    case ColumnKind::Switch:
        mode.FlagBits[column.switchColumn] = 0;
        break;
    }
}

void Reset(ModeTable& modes, DisplayTexts& displayTexts, ColumnTable columns) {
    displayTexts.fill({});
    for (int i = 0; i < ModeCount; ++i)
        for (const ModeColumn& column : columns)
            ClearColumn(column, modes[i]);
}

void SetBuiltInSet(ModeTable& modes, DisplayTexts& displayTexts) {
    displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    const struct {
        const char* name;
        std::uint16_t lead, shot, runOn, repetitions;
    } builtIn[] = {
        {"Standard A", 70, 80, 20, 1},
        {"Standard B", 70, 60, 20, 1},
        {"Standard C", 70, 40, 20, 1},
        {"Zelto", 70, 30, 20, 5},
    };
    for (std::size_t i = 0; i < std::size(builtIn); ++i) {
        ModeEntry& mode = modes[i];
        mode.ModeName = builtIn[i].name;
        mode.LeadTime() = builtIn[i].lead;
        mode.ShotTime() = builtIn[i].shot;
        mode.RunOnTime() = builtIn[i].runOn;
        mode.Repetitions() = builtIn[i].repetitions;
    }
}

// Reads the file's lines and tells the report, when there is one, what each became.
struct LineSource {
    TextReader file;
    const StandardValuesReport& report;
};

StandardValuesLine NextLine(LineSource& source, StandardValueField field) {
    StandardValuesLine line;
    line.field = field;
    line.line = source.file.ReadLine(StandardLineLimit);
    line.decoded = DecodeTextLineInDetail(line.line ? line.line->text : "");
    return line;
}

std::string NextText(LineSource& source, StandardValueField field, std::size_t length) {
    StandardValuesLine line = NextLine(source, field);
    line.taken = line.decoded.text.substr(0, length);
    if (source.report) source.report(line);
    return line.taken;
}

// The number lands in its field's width before the limits apply: -1 is 65535 and so
// meets the upper limit; a switch is a signed byte, so 256 is 0 and 128 to 255 are off.
template <typename FieldWidth>
int NextNumber(LineSource& source, StandardValueField field, ValueLimits limits) {
    StandardValuesLine line = NextLine(source, field);
    line.taken = line.decoded.text;
    line.number = ScanInteger(line.taken);
    line.inField = static_cast<FieldWidth>(line.number->value);
    line.stored = std::clamp(line.inField, limits.low, limits.high);
    if (source.report) source.report(line);
    return line.stored;
}

void ReadModeGroup(LineSource& source, int entry, ModeEntry& mode, ColumnTable columns) {
    for (const ModeColumn& column : columns) {
        const StandardValueField field{column.line, entry};
        switch (column.kind) {
        case ColumnKind::Name:
            mode.ModeName = NextText(source, field, column.file.high);
            break;
        case ColumnKind::Time:
        case ColumnKind::Count:
            mode.values[column.value] = NextNumber<std::uint16_t>(source, field, column.file);
            break;
        case ColumnKind::Switch:
            mode.FlagBits[column.switchColumn] =
                NextNumber<std::int8_t>(source, field, column.file);
            break;
        }
    }
}

} // namespace

bool LoadStandardValues(ModeTable& modes, DisplayTexts& displayTexts) {
    return LoadStandardValuesFrom(StandardValuesFileName, modes, displayTexts);
}

bool LoadStandardValuesFrom(const std::string& path, ModeTable& modes, DisplayTexts& displayTexts,
                            const StandardValuesReport& report) {
    std::ifstream file;
    if (OpenTextFile(path, file)) {
        ReadStandardValues(file, modes, displayTexts, report);
        return true;
    }
    Reset(modes, displayTexts, ModeColumns);
    SetBuiltInSet(modes, displayTexts);
    return false;
}

void ReadStandardValues(std::istream& in, ModeTable& modes, DisplayTexts& displayTexts,
                        const StandardValuesReport& report, ColumnTable columns) {
    Reset(modes, displayTexts, columns);
    LineSource source{TextReader(in), report};
    for (const int k : DisplayTextFileOrder)
        displayTexts[k] = NextText(source, {StandardValue::DisplayText, k},
                                   k >= FirstLineOneText ? LineTextLength : LabelLength);
    // The end is checked before each group only: a group cut short reads empty lines.
    for (int k = 0; k < ModeTableSize && !source.file.AtEnd(); ++k)
        ReadModeGroup(source, k, modes[k], columns);
}

ScannedInteger ScanInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Unsigned arithmetic wraps where a huge number would overflow an int.
    std::uint32_t value = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    if (i == firstDigit) return {};
    return {static_cast<std::int32_t>(negative ? 0u - value : value), i};
}

bool IsNoNumber(const StandardValuesLine& line) {
    return line.number && line.number->length == 0 && !line.taken.empty();
}

std::string StandardValueName(StandardValueField field, ColumnTable columns) {
    static const char* const displayTexts[] = {
        "label of the lead time",
        "label of the shot time",
        "label of the run-on time",
        "label of the repetitions",
        "label of the cycle counter",
        "display line 1 when ready",
        "display line 1 after the first start",
        "display line 1 after the second start",
    };
    if (field.value == StandardValue::DisplayText) return displayTexts[field.index];
    return "mode " + std::to_string(field.index + 1) + " " +
           ColumnOf(field.value, columns).fileName;
}

bool IsTextValue(StandardValue value) {
    return value == StandardValue::DisplayText || ColumnOf(value).kind == ColumnKind::Name;
}

void ShowStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid,
                        ColumnTable columns) {
    ShowHeaders(displayTexts, grid, columns);
    for (int entry = 0; entry < ModeCount; ++entry) {
        const ModeEntry& mode = modes[entry];
        grid.SetCell(ColumnName, entry + 1, mode.ModeName);
        if (mode.ModeName.empty()) continue; // the rest of the row keeps what it showed
        ShowModeRow(mode, SwitchSource::FlagBits, entry, grid, columns);
    }
}

} // namespace qk7
