#include "model/StandardValues.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "text/TextFile.h"

namespace {

constexpr int StandardLineLimit = 200;
constexpr std::size_t LineTextLength = 12;
constexpr std::size_t LabelLength = 2;
constexpr std::size_t NameLength = 16;

void Reset(ModeTable& modes, DisplayTexts& displayTexts) {
    displayTexts.fill({});
    for (int i = 0; i < ModeCount; ++i) {
        ModeEntry& mode = modes[i];
        mode.ModeName.clear();
        mode.LeadTime = mode.ShotTime = mode.RunOnTime = mode.Repetitions = 0;
        mode.FlagBits[0] = mode.FlagBits[1] = 0;
    }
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
        mode.LeadTime = builtIn[i].lead;
        mode.ShotTime = builtIn[i].shot;
        mode.RunOnTime = builtIn[i].runOn;
        mode.Repetitions = builtIn[i].repetitions;
    }
}

// The number lands in its field's width before the limits apply: -1 is 65535 and
// so meets the upper limit.
std::uint16_t ReadTimeOrCount(const std::string& text, std::uint16_t low, std::uint16_t high) {
    return std::clamp(static_cast<std::uint16_t>(ReadInteger(text)), low, high);
}

// A switch is a signed byte first: 256 is 0, and 128 to 255 are negative, so off.
std::uint8_t ReadSwitch(const std::string& text) {
    const auto value = static_cast<std::int8_t>(ReadInteger(text));
    return value > 0 ? 1 : 0;
}

// The next line, decoded and cut to length.
std::string NextText(TextReader& file, std::size_t length = std::string::npos) {
    return DecodeTextLine(file.ReadTextLine(StandardLineLimit).value_or("")).substr(0, length);
}

void ReadModeGroup(TextReader& file, ModeEntry& mode) {
    mode.ModeName = NextText(file, NameLength);
    mode.LeadTime = ReadTimeOrCount(NextText(file), 0, 999);
    mode.ShotTime = ReadTimeOrCount(NextText(file), 10, 9999);
    mode.RunOnTime = ReadTimeOrCount(NextText(file), 0, 99);
    mode.Repetitions = ReadTimeOrCount(NextText(file), 1, 10);
    mode.FlagBits[0] = ReadSwitch(NextText(file));
    mode.FlagBits[1] = ReadSwitch(NextText(file));
}

void ReadStandardValues(std::istream& in, ModeTable& modes, DisplayTexts& displayTexts) {
    TextReader file(in);
    for (const int k : {5, 6, 7})
        displayTexts[k] = NextText(file, LineTextLength);
    for (const int k : {0, 1, 2, 3, 4})
        displayTexts[k] = NextText(file, LabelLength);
    // The end is checked before each group only: a group cut short reads empty lines.
    for (int k = 0; k < ModeTableSize && !file.AtEnd(); ++k)
        ReadModeGroup(file, modes[k]);
}

} // namespace

void LoadStandardValues(ModeTable& modes, DisplayTexts& displayTexts) {
    LoadStandardValuesFrom("K7Std.txt", modes, displayTexts);
}

void LoadStandardValuesFrom(const std::string& path, ModeTable& modes, DisplayTexts& displayTexts) {
    Reset(modes, displayTexts);
    std::ifstream file;
    if (OpenTextFile(path, file))
        ReadStandardValues(file, modes, displayTexts);
    else
        SetBuiltInSet(modes, displayTexts);
}

std::int32_t ReadInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Unsigned arithmetic wraps where a huge number would overflow an int.
    std::uint32_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

void ShowStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts, Grid& grid) {
    ShowHeaders(displayTexts, grid);
    for (int i = 0; i < ModeCount; ++i) {
        const ModeEntry& mode = modes[i];
        const int row = i + 1;
        grid.SetCell(ColumnName, row, mode.ModeName);
        if (mode.ModeName.empty()) continue; // the rest of the row keeps what it showed
        grid.SetCell(ColumnLead, row, FormatTenths(mode.LeadTime));
        grid.SetCell(ColumnShot, row, FormatTenths(mode.ShotTime));
        grid.SetCell(ColumnRunOn, row, FormatTenths(mode.RunOnTime));
        grid.SetCell(ColumnRepetitions, row, std::to_string(mode.Repetitions));
        grid.SetSwitch(i, mode.FlagBits[0] != 0);
        grid.SetSwitch(SwitchCount / 2 + i, mode.FlagBits[1] != 0);
    }
}
