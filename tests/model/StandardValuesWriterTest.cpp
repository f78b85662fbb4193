/*
 * Writes models in the standard values format and loads them back, to show that the grid looks the
 * same afterwards. Each round trip case changes a common base model, lists the losses the writer
 * must report, and can state what comes back in place of the lost values. The two models are
 * compared as drawn grids because one keeps its switches in ModeFlags and the other in FlagBits. A
 * separate test sends single byte values through writer and reader in memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/StandardValuesWriter.h"
#include "support/TempDir.h"

using namespace qk7;

void PrintTo(const ValueDifference& loss, std::ostream* out) {
    *out << StandardValueName(loss.field) << ": " << testing::PrintToString(loss.wanted) << " -> "
         << testing::PrintToString(loss.kept);
}

namespace {

using enum StandardValue;

// A model as a read-out leaves it: trimmed names, the unit's flag bytes, no FlagBits.
ModeTable ReadOutModes() {
    ModeTable modes{};
    // Entries 1 and 2 hold the two limits of each number, such as 9999 and 10 for the shot time,
    // which must pass without a loss. The flag bytes have 0x40 and 0x10 singly, together and not
    // at all.
    modes[0] = {{70, 80, 20, 1}, {}, 0x80, "Standard A"};
    modes[1] = {{0, 9999, 99, 10}, {}, 0xC0, "Endless"};
    modes[2] = {{999, 10, 0, 1}, {}, 0x90, "Turning"};
    modes[3] = {{5, 15, 1, 3}, {}, 0x50, "Both, no bit 7"};
    return modes;
}

// Stands in the model's order. The file starts with indexes 5 to 7, and expected losses follow the
// file.
const DisplayTexts ReadOutTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

// What the user sees in the grid: its cells and its switch boxes.
struct Shown {
    std::vector<std::array<std::string, GridRows>> cells;
    std::array<bool, SwitchCount> switches;
    bool operator==(const Shown&) const = default;
};

// Takes the modes by value because trimming changes the names and the caller's model must stay as
// it was. Numbers are drawn before the trimming, names after it.
Shown ShownAfterReadOut(ModeTable modes, const DisplayTexts& displayTexts) {
    PlainGrid grid;
    ShowModeValues(modes, grid);
    TrimModeNames(modes);
    ShowModeNames(modes, displayTexts, grid);
    return {grid.cells, grid.switches};
}

Shown ShownAfterStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts) {
    PlainGrid grid;
    ShowStandardValues(modes, displayTexts, grid);
    return {grid.cells, grid.switches};
}

using Change = std::function<void(ModeTable&, DisplayTexts&)>;

struct RoundTripCase {
    const char* name;
    Change model;                        // what the case does to the read-out model
    std::vector<ValueDifference> losses; // in the file's order
    Change comesBack = {};               // what loading the file gives in their place
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class StandardValuesRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The file that F8 loads shows the grid that the read-out showed, apart from the losses.
TEST_P(StandardValuesRoundTrip, LoadsBackToTheGridOfTheReadOut) {
    ModeTable modes = ReadOutModes();
    DisplayTexts displayTexts = ReadOutTexts;
    GetParam().model(modes, displayTexts);

    // Has to run before comesBack, as the file must be written from the model that still holds the
    // values to be lost.
    const StandardValuesText file = WriteStandardValues(modes, displayTexts);
    EXPECT_EQ(file.losses, GetParam().losses);

    TempDir dir;
    ModeTable loaded{};
    DisplayTexts loadedTexts;
    LoadStandardValuesFrom(dir.Write("K7Std.txt", file.bytes), loaded, loadedTexts);
    // Turns the written model into the expected one, for instance "VZ3" into "VZ". Cases without
    // losses leave the function empty, which tests as false.
    if (GetParam().comesBack) GetParam().comesBack(modes, displayTexts);
    EXPECT_EQ(loadedTexts, displayTexts);
    EXPECT_EQ(ShownAfterStandardValues(loaded, loadedTexts),
              ShownAfterReadOut(modes, displayTexts));
}

INSTANTIATE_TEST_SUITE_P(
    StandardValuesWriter, StandardValuesRoundTrip,
    testing::Values(
        RoundTripCase{"Plain", [](ModeTable&, DisplayTexts&) {}, {}},
        RoundTripCase{"Escapes",
                      [](ModeTable& modes, DisplayTexts& texts) {
                          // A backslash at the end of a line and one before an n must come back as
                          // they are, the second not as a line break. The two texts hold a real
                          // line feed and carriage return, which would split the line if written
                          // raw.
                          modes[0].ModeName = "C:\\Kurs\\";
                          modes[1].ModeName = "Back\\nslash";
                          texts[5] = "Zeile\neins";
                          texts[6] = "a\rb\\";
                      },
                      {}},
        RoundTripCase{"TrailingAndOnlyBlanks",
                      [](ModeTable& modes, DisplayTexts& texts) {
                          modes[0].ModeName = "  Mitte";
                          texts[0] = "V ";
                          texts[5] = "Start  ";
                          texts[7] = "   ";
                      },
                      {}},
        // Empty lines after a line are skipped, so each empty text must still be a line.
        RoundTripCase{"EmptyTextsAndAGap",
                      [](ModeTable& modes, DisplayTexts& texts) {
                          // In the file these are the first two and the last two display lines, so
                          // empty texts stand side by side at both ends.
                          texts[5] = texts[6] = texts[3] = texts[4] = "";
                          // Leaves a gap between named entries. Its group must still take its
                          // place in the file, or entries 2 and 3 would load one place too early.
                          modes[1].ModeName = "";
                          modes[1].ModeFlags = 0x80;
                      },
                      {}},
        RoundTripCase{"HighBytes",
                      [](ModeTable& modes, DisplayTexts& texts) {
                          modes[0].ModeName = "\xC4nderung \x80 \xFF!";
                          // The literal is split because e is a hex digit and would be read as
                          // part of the escape.
                          texts[5] = "Gr\xFC\xDF"
                                     "e";
                      },
                      {}},
        RoundTripCase{"AllSixteenNamed",
                      [](ModeTable& modes, DisplayTexts&) {
                          // The numbers stay within the limits: repetitions run from 1 to 10 and
                          // start again, so entry 9 has 10 and entry 10 has 1. The flag byte
                          // alternates, so switches shifted by one entry would show.
                          for (int entry = 0; entry < ModeCount; ++entry)
                              modes[entry] = {{static_cast<std::uint16_t>(entry),
                                               static_cast<std::uint16_t>(100 + entry),
                                               static_cast<std::uint16_t>(entry),
                                               static_cast<std::uint16_t>(1 + entry % 10)},
                                              {},
                                              static_cast<std::uint8_t>(entry % 2 ? 0xC0 : 0x90),
                                              "Mode " + std::to_string(entry + 1)};
                      },
                      {}},
        RoundTripCase{"NoNamedMode",
                      [](ModeTable& modes, DisplayTexts&) {
                          for (ModeEntry& mode : modes)
                              mode = {};
                      },
                      {}},
        RoundTripCase{"CommentCharacters",
                      [](ModeTable& modes, DisplayTexts& texts) {
                          // A # is dropped and a TAB becomes a blank, and both count as losses.
                          // Text 5 is listed before text 1 because it comes first in the file.
                          texts[1] = "#1";
                          texts[5] = "A\tB";
                          modes[0].ModeName = "Nr#1";
                          // Nothing is left of this name, so the entry comes back unnamed. The
                          // name alone is listed as lost, not the numbers.
                          modes[4] = {{70, 80, 20, 1}, {}, 0x80, "#"};
                      },
                      {{{DisplayText, 5}, "A\tB", "A B"},
                       {{DisplayText, 1}, "#1", "1"},
                       {{ModeName, 0}, "Nr#1", "Nr1"},
                       {{ModeName, 4}, "#", ""}},
                      [](ModeTable& modes, DisplayTexts& texts) {
                          texts[1] = "1";
                          texts[5] = "A B";
                          modes[0].ModeName = "Nr1";
                          modes[4].ModeName = "";
                      }},
        RoundTripCase{"LongerThanTheFileKeeps",
                      [](ModeTable& modes, DisplayTexts& texts) {
                          modes[0].ModeName = "Eighteen character";
                          texts[0] = "VZ3";
                          texts[7] = "Thirteen char";
                      },
                      {{{DisplayText, 7}, "Thirteen char", "Thirteen cha"},
                       {{DisplayText, 0}, "VZ3", "VZ"},
                       {{ModeName, 0}, "Eighteen character", "Eighteen charact"}},
                      [](ModeTable& modes, DisplayTexts& texts) {
                          modes[0].ModeName = "Eighteen charact";
                          texts[0] = "VZ";
                          texts[7] = "Thirteen cha";
                      }},
        RoundTripCase{"NumbersBeyondTheFilesLimits",
                      [](ModeTable& modes, DisplayTexts&) {
                          // Every number here is out of range, the shot time below and the others
                          // above. Each gives a loss of its own, reported as text.
                          modes[0] = {{1000, 5, 150, 20}, {}, 0x80, "Record unit"};
                          modes[1].Repetitions() = 0;
                      },
                      {{{LeadTime, 0}, "1000", "999"},
                       {{ShotTime, 0}, "5", "10"},
                       {{RunOnTime, 0}, "150", "99"},
                       {{Repetitions, 0}, "20", "10"},
                       {{Repetitions, 1}, "0", "1"}},
                      [](ModeTable& modes, DisplayTexts&) {
                          modes[0] = {{999, 10, 99, 10}, {}, 0x80, "Record unit"};
                          modes[1].Repetitions() = 1;
                      }},
        // Nothing of an unnamed mode is shown or sent, so nothing of it can be lost.
        RoundTripCase{"UnnamedModesLoseNothing",
                      [](ModeTable& modes, DisplayTexts&) {
                          modes[1] = {{1000, 5, 150, 20}, {}, 0x80, ""};
                      },
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte but "#" and TAB comes back, wherever it stands in a text.
TEST(StandardValuesWriter, EveryOtherByteComesBack) {
    for (int code = 1; code < 256; ++code) {
        const char c = static_cast<char>(code);
        if (c == '#' || c == '\t') continue;
        ModeTable modes = ReadOutModes();
        DisplayTexts displayTexts = ReadOutTexts;
        // Puts the byte last, alone, at both ends and doubled at both ends, where trimming,
        // escapes or the skipping of empty lines could change it. The lengths stay within the
        // file's limits of 2, 12 and 16, so nothing is cut.
        displayTexts[0] = {'V', c};
        displayTexts[4] = {c};
        displayTexts[5] = {c, 'x', c};
        modes[0].ModeName = {c, c, 'x', c, c};

        const StandardValuesText file = WriteStandardValues(modes, displayTexts);
        EXPECT_EQ(file.losses, std::vector<ValueDifference>{}) << code;
        std::istringstream in(file.bytes);
        ModeTable loaded{};
        DisplayTexts loadedTexts;
        ReadStandardValues(in, loaded, loadedTexts);
        EXPECT_EQ(loadedTexts, displayTexts) << code;
        EXPECT_EQ(loaded[0].ModeName, modes[0].ModeName) << code;
    }
}

} // namespace
