/*
 * Checks the byte layouts of the two protocols' images in both directions. The block image keeps
 * times, small values, names and texts in separate areas, while the settings image has a header
 * with a count, the texts and then one record per mode. Encoders are compared with literal bytes
 * or decoded back to the model; decoders run over tables filled with stale values, so that a field
 * left alone shows. BuildSettingsImage goes straight from grid cells to the settings image, and it
 * is also checked for the bytes it must leave as they were.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "link/Images.h"
#include "support/TransferRig.h"

using namespace qk7;

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

// Writes literal bytes into an image at the given offset.
void Put(std::span<std::uint8_t> image, int offset, std::string_view bytes) {
    // The check comes before the first write, so a literal that is too long writes nothing. A
    // failed ASSERT leaves only this function, and the calling test runs on.
    ASSERT_LE(offset + bytes.size(), image.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image[offset + i] = static_cast<std::uint8_t>(bytes[i]);
}

template <std::size_t N> std::vector<std::uint8_t> AsVector(const std::array<std::uint8_t, N>& a) {
    return {a.begin(), a.end()};
}

// Callers pass sv literals because these keep their length: a plain literal would be cut at its
// first NUL byte on conversion to a view.
std::vector<std::uint8_t> Bytes(std::string_view bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Slice(const BlockImage& image, int offset, int size) {
    return {image.begin() + offset, image.begin() + offset + size};
}

// Block protocol: encoding.

// Sixteen named modes whose values differ from mode to mode and fit both images.
ModeTable NamedModes() {
    ModeTable modes{};
    for (int entry = 0; entry < ModeCount; ++entry) {
        ModeEntry& mode = modes[entry];
        mode.LeadTime() = static_cast<std::uint16_t>(999 - entry);
        // Adding 0x101 per entry changes both bytes, so swapped bytes or mixed-up entries show.
        // Entry 15 has 0x1234 + 0xF0F = 0x2143, which is 8515 and still below 9999.
        mode.ShotTime() = static_cast<std::uint16_t>(0x1234 + 0x101 * entry);
        mode.RunOnTime() = static_cast<std::uint16_t>(199 - entry);
        mode.Repetitions() = static_cast<std::uint16_t>(99 - entry);
        mode.ModeFlags = entry % 2 ? 0xC0 : 0x90;
        mode.ModeName = "Modus " + std::to_string(entry + 1);
    }
    return modes;
}

TEST(EncodeBlockImage, TimesBlockHoldsLeadAndShotLowByteFirst) {
    ModeTable modes{};
    modes[0].LeadTime() = 0x0102;
    modes[0].ShotTime() = 0x1234;
    modes[15].LeadTime() = 999;
    modes[15].ShotTime() = 9999;
    modes[16].LeadTime() = 0xFFFF; // spare entries are never sent

    // Sixteen modes of four bytes each: mode 16 starts at 15 * 4 = 60, where 999 = 0x03E7 is
    // written as E7 03 and 9999 = 0x270F as 0F 27.
    std::vector<std::uint8_t> expected(64, 0);
    Put(expected, 0, "\x02\x01\x34\x12"sv);
    Put(expected, 60, "\xE7\x03\x0F\x27"sv);
    EXPECT_EQ(Slice(EncodeBlockImage(modes, {}), 0, 64), expected);
}

TEST(EncodeBlockImage, SmallValuesBlockHoldsLowBytesAndFlags) {
    ModeTable modes{};
    // Run-on time and repetitions have one byte each in this block, so the high byte is dropped
    // and not limited: 0x185 becomes 0x85, and 0x10A becomes 0x0A.
    modes[0].RunOnTime() = 0x185;
    modes[0].Repetitions() = 0x10A;
    modes[0].ModeFlags = 0xD0;
    modes[15].RunOnTime() = 99;
    modes[15].Repetitions() = 10;
    modes[15].ModeFlags = 0x80;

    std::vector<std::uint8_t> expected(48, 0);
    Put(expected, 0, "\x85\x0A\xD0"sv);
    Put(expected, 45, "\x63\x0A\x80"sv);
    // The block follows the 64 bytes of times and has three bytes per mode, so the last mode is at
    // 15 * 3 = 45 within it.
    EXPECT_EQ(Slice(EncodeBlockImage(modes, {}), 64, 48), expected);
}

TEST(EncodeBlockImage, NameFieldIsSixteenPaddedBytesThenLineEnd) {
    // An unnamed mode is marked by 0xFF and 15 blanks, while a name of one blank counts as a name
    // and stays all blanks. The line end is LF before CR, and a longer name is cut at 16 bytes so
    // that it never reaches it.
    const std::pair<std::string, std::string_view> cases[] = {
        {"Duell", "Duell           \n\r"sv},
        {"", "\xFF               \n\r"sv},
        {"Zwanzig Zeichen lang", "Zwanzig Zeichen \n\r"sv},
        {"Gel\xE4nde", "Gel\xE4nde         \n\r"sv},
        {" ", "                \n\r"sv},
    };
    ModeTable modes{};
    for (int entry = 0; entry < static_cast<int>(std::size(cases)); ++entry)
        modes[entry].ModeName = cases[entry].first;
    const BlockImage image = EncodeBlockImage(modes, {});
    // The names start at 112, after 64 bytes of times and 48 of small values; 16 fields of 18
    // bytes then lead up to the labels at 400.
    for (int entry = 0; entry < static_cast<int>(std::size(cases)); ++entry)
        EXPECT_EQ(Slice(image, 112 + 18 * entry, 18), Bytes(cases[entry].second))
            << cases[entry].first;
}

TEST(EncodeBlockImage, LabelsFieldCutsOrPadsEachLabelToTwo) {
    const DisplayTexts texts = {"VZ", "S", "", "RPX", "ZK", "Bereit", "Achtung", "Start"};
    // Five labels of two bytes make 10, six blanks fill up to 16, and the line end closes the
    // field. The empty third label still takes its two blanks, or the later labels would move.
    EXPECT_EQ(Slice(EncodeBlockImage({}, texts), 400, 18), Bytes("VZS   RPZK      \n\r"sv));
}

TEST(EncodeBlockImage, LineOneFieldIsTenPaddedBytesThenLineEnd) {
    const DisplayTexts texts = {"", "", "", "", "", "Bereit", "Achtung jetzt", ""};
    EXPECT_EQ(Slice(EncodeBlockImage({}, texts), 418, 36),
              Bytes("Bereit    \n\rAchtung je\n\r          \n\r"sv));
}

TEST(EncodeBlockImage, DecodesBackToTheModelAsTheImageCarriesIt) {
    const DisplayTexts texts = {"VZ", "SZ", "N", "RP", "ZK", "Bereit", "Achtung", "Zehn Zeich"};
    ModeTable modes = NamedModes();
    // Entries 3, 7, 11 and 15 lose their names. Unlike the record protocol, the block protocol
    // carries the modes after an unnamed one all the same.
    for (int entry = 3; entry < ModeCount; entry += 4)
        modes[entry].ModeName = "";
    modes[0].ModeName = "Sechzehn Zeichen";
    modes[1].ModeName = "Gel\xE4nde";
    const BlockImage image = EncodeBlockImage(modes, texts);

    ModeTable decoded{};
    DisplayTexts decodedTexts;
    DecodeBlockImage(image, decoded, decodedTexts);
    DisplayTexts expectedTexts = texts;
    expectedTexts[2] = "N "; // a label fills its two bytes
    EXPECT_EQ(decodedTexts, expectedTexts);
    for (int entry = 0; entry < ModeCount; ++entry) {
        // The image fills a name up with blanks and names an unnamed mode by the marker.
        ModeEntry expected = modes[entry];
        expected.ModeName = expected.ModeName.empty() ? "\xFF" : expected.ModeName;
        expected.ModeName.resize(16, ' ');
        // FieldsOf takes a whole table, so the expected entry is wrapped in one and read back as
        // its entry 0.
        EXPECT_EQ(FieldsOf(decoded)[entry], FieldsOf(ModeTable{expected})[0]) << entry;
    }
    // The decoded names differ from the model by their blanks and marker, yet encoding them again
    // must give the same bytes, or reading and sending back would alter the image.
    EXPECT_EQ(EncodeBlockImage(decoded, decodedTexts), image);
}

// Block protocol: decoding.

class DecodeBlockImageTest : public testing::Test {
protected:
    BlockImage image{};
    ModeTable modes{};
    DisplayTexts texts;

    void SetUp() override {
        for (ModeEntry& mode : modes) {
            // Every field gets a value that the all-zero image does not hold, so a field the
            // decoder skips keeps it and is noticed.
            mode = {.values = {1, 2, 3, 4}};
            mode.ModeFlags = 5;
            mode.ModeName = "alt";
        }
        texts.fill("alt");
    }
    void Decode() { DecodeBlockImage(image, modes, texts); }
};

TEST_F(DecodeBlockImageTest, ReadsTimesAndSmallValuesOfEveryMode) {
    Put(image, 0, "\x02\x01\x34\x12"sv);
    Put(image, 60, "\xE7\x03\x0F\x27"sv);
    Put(image, 64, "\x85\xFF\xD3"sv);
    // Offset 109 is 64 + 15 * 3, the small values of the last mode.
    Put(image, 109, "\x63\x0A\x80"sv);
    Decode();

    EXPECT_EQ(modes[0].LeadTime(), 0x0102);
    EXPECT_EQ(modes[0].ShotTime(), 0x1234);
    EXPECT_EQ(modes[0].RunOnTime(), 133);
    // Values are taken as the image holds them: 255 repetitions and the low flag bits of 0xD3 are
    // neither limited nor masked.
    EXPECT_EQ(modes[0].Repetitions(), 255);
    EXPECT_EQ(modes[0].ModeFlags, 0xD3);
    EXPECT_EQ(modes[15].LeadTime(), 999);
    EXPECT_EQ(modes[15].ShotTime(), 9999);
    EXPECT_EQ(modes[15].RunOnTime(), 99);
    EXPECT_EQ(modes[15].Repetitions(), 10);
    EXPECT_EQ(modes[15].ModeFlags, 0x80);
    for (int entry = 1; entry < ModeCount - 1; ++entry) {
        EXPECT_EQ(modes[entry].LeadTime(), 0) << entry;
        EXPECT_EQ(modes[entry].ModeFlags, 0) << entry;
        EXPECT_EQ(modes[entry].ModeName, "") << entry;
    }
    EXPECT_EQ(modes[16].ModeName, "alt") << "spare entries are not part of the image";
}

TEST_F(DecodeBlockImageTest, NamesEndAtTheFirstLineEndOrNul) {
    // LF, CR or NUL ends a name, whichever comes first. Trailing blanks and the 0xFF marker are
    // kept, and without an end byte all 18 bytes of the field belong to the name.
    const std::pair<std::string_view, std::string> cases[] = {
        {"Duell           \n\r"sv, "Duell           "},
        {"\xFF               \n\r"sv, "\xFF               "},
        {"Ab\0cd            "sv, "Ab"},
        {"X\rY             \n\r"sv, "X"},
        {"Achtzehn Zeichen!!"sv, "Achtzehn Zeichen!!"},
        {"\n                 "sv, ""},
    };
    for (int entry = 0; entry < static_cast<int>(std::size(cases)); ++entry)
        Put(image, BlockNamesOffset + NameFieldSize * entry, cases[entry].first);
    Decode();
    for (int entry = 0; entry < static_cast<int>(std::size(cases)); ++entry)
        EXPECT_EQ(modes[entry].ModeName, cases[entry].second) << entry;
}

TEST_F(DecodeBlockImageTest, ReadsLabelsUpToNulAndLineOneTextsTrimmed) {
    // The pairs are "VZ", "V" with a NUL, NUL with "Z", "R " and "P\xE4". A NUL ends a label, so
    // the third is empty although a letter follows, and the blank of the fourth is kept.
    Put(image, 400, "VZ\x56\0\0ZR P\xE4      \n\r"sv);
    Put(image, 418, "Bereit    \n\r"sv);
    // Trimming takes trailing tabs and control bytes as well as blanks, but must keep the 0xE4,
    // which is negative where char is signed.
    Put(image, 430, "Los\xE4 \t\x01  \n\r"sv);
    // Only the first 10 of the 12 bytes are text; the last two are the place of the line end and
    // are left out whatever they hold.
    Put(image, 442, "ABCDEFGHIJKL"sv);
    Decode();

    const DisplayTexts expected = {"VZ", "V", "", "R ", "P\xE4", "Bereit", "Los\xE4", "ABCDEFGHIJ"};
    EXPECT_EQ(texts, expected);
}

TEST_F(DecodeBlockImageTest, LineOneTextStopsAtNul) {
    Put(image, 418, "Ach\0tung  \n\r"sv);
    Decode();
    EXPECT_EQ(texts[5], "Ach");
}

// Record protocol: decoding.

class DecodeSettingsImageTest : public testing::Test {
protected:
    SettingsImage image{};
    ModeTable modes{};
    DisplayTexts texts;

    void SetUp() override {
        Put(image, 0, "\x00\x03\x21\xFF\xFF\xFF\xFF\xFF"sv);
        // Three texts of 10 bytes each. The first ends at its NUL with leftovers behind it, and
        // the second fills its field and has no NUL, so the decoder must stop at the field's size.
        Put(image, 8, "Bereit\0xyzABCDEFGHIJStart\0\0\0\0\0"sv);
        // Five labels of three bytes: "VZ" and "N" end at a NUL, "RPX" and "ZKL" fill their
        // fields, and the fourth begins with a NUL and is therefore empty.
        Put(image, 38, "VZ\0N\0ZRPX\0ZKZKL"sv);
        // A record begins with 15 bytes of name, followed by lead and shot time of two bytes each,
        // low byte first, and one byte each for run-on time, repetitions and flags. The next
        // record's name fills all 15 bytes without a NUL.
        Put(image, ModeRecordOffset(0), "Duell\0junk\0\0\0\0\0\x02\x01\x34\x12\x85\x0A\xD0"sv);
        Put(image, ModeRecordOffset(1), "ABCDEFGHIJKLMNO\x0A\0\x64\0\x05\x01\x80"sv);
        Put(image, ModeRecordOffset(2), "Drei\0"sv);
        Put(image, ModeRecordOffset(3), "Vier\0"sv);
        for (ModeEntry& mode : modes) {
            mode = {.values = {1, 2, 3, 4}};
            mode.ModeName = "alt";
        }
        texts.fill("alt");
    }
};

TEST_F(DecodeSettingsImageTest, ReadsTextsAndTheCountedRecords) {
    // The count is passed in beside the image. With 3, the fourth record is not read though it
    // holds "Vier", and its entry is cleared instead of keeping the old values.
    DecodeSettingsImage(image, 3, modes, texts);

    const DisplayTexts expectedTexts = {"VZ",  "N",      "RPX",        "",
                                        "ZKL", "Bereit", "ABCDEFGHIJ", "Start"};
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_EQ(modes[0].ModeName, "Duell");
    EXPECT_EQ(modes[0].LeadTime(), 0x0102);
    EXPECT_EQ(modes[0].ShotTime(), 0x1234);
    EXPECT_EQ(modes[0].RunOnTime(), 133);
    EXPECT_EQ(modes[0].Repetitions(), 10);
    EXPECT_EQ(modes[0].ModeFlags, 0xD0);
    EXPECT_EQ(modes[1].ModeName, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(modes[1].LeadTime(), 10);
    EXPECT_EQ(modes[1].ShotTime(), 100);
    EXPECT_EQ(modes[2].ModeName, "Drei");
    EXPECT_EQ(modes[2].LeadTime(), 0);
    EXPECT_EQ(modes[3].ModeName, "") << "the unit holds three modes";
    EXPECT_EQ(modes[3].LeadTime(), 0);
}

TEST_F(DecodeSettingsImageTest, CountIsASignedByteLimitedToSixteen) {
    const std::pair<std::uint8_t, int> cases[] = {
        {0x00, 0}, {0x90, 0}, {0xFF, 0}, {0x01, 1}, {0x10, 16}, {0x11, 16}, {0x7F, 16},
    };
    for (const auto& [countByte, replaced] : cases) {
        // Each pass overwrites the tables, so the stale values are set again before the next count
        // is tried.
        SetUp();
        DecodeSettingsImage(image, countByte, modes, texts);
        EXPECT_EQ(texts[5], "Bereit") << "texts are replaced whatever the count";
        for (int entry = 0; entry < ModeCount; ++entry) {
            EXPECT_NE(modes[entry].ModeName, "alt") << int(countByte) << " entry " << entry;
            if (entry >= replaced)
                EXPECT_EQ(FieldsOf(modes)[entry], FieldsOf(ModeTable{})[entry])
                    << "the unit holds no mode " << entry + 1;
        }
        EXPECT_EQ(modes[ModeCount].ModeName, "alt") << "beyond the unit's 16 nothing changes";
    }
}

// Record protocol: encoding.

TEST(EncodeSettingsImage, DecodesBackToTheModelUpToTheFirstUnnamedMode) {
    // Unlike in the block image, a short label comes back without a blank added, because a NUL
    // ends it; "RPX" and "Zehn Zeich" fill their fields of 3 and 10 bytes.
    const DisplayTexts texts = {"VZ", "SZ", "", "RPX", "Z", "Bereit", "", "Zehn Zeich"};
    ModeTable modes = NamedModes();
    modes[0].ModeName = "Vierzehn Zeich";
    modes[1].ModeName = "Gel\xE4nde";
    // The sixth mode is unnamed, so the count is 5 and the named modes after it are not carried;
    // they decode as default entries.
    modes[5].ModeName = "";
    const SettingsImage image = EncodeSettingsImage(modes, texts);
    EXPECT_EQ(image[1], 5) << "count";

    ModeTable decoded{};
    DisplayTexts decodedTexts;
    DecodeSettingsImage(image, image[1], decoded, decodedTexts);
    EXPECT_EQ(decodedTexts, texts);
    for (int entry = 0; entry < ModeCount; ++entry)
        EXPECT_EQ(FieldsOf(decoded)[entry], FieldsOf(entry < 5 ? modes : ModeTable{})[entry])
            << entry;
    EXPECT_EQ(EncodeSettingsImage(decoded, decodedTexts), image);
}

// Record protocol: building.

const DisplayTexts BuildTexts = {"VZ", "SZ", "", "RPX", "ZKLM", "Bereit", "", "Zehn Zeich"};

PlainGrid BuildGrid() {
    PlainGrid grid;
    // The cells lie outside the ranges or lack a number on purpose. A lead time of "12,5" becomes
    // 125 tenths, a shot time of "0.5" is raised to 10 and "7000" limited to 9999, and empty
    // repetitions become 1.
    const char* rows[][5] = {
        {"Luftpistole", "12,5", "0.5", "15", "150"},
        {"Sechzehn Zeichen", "", "7000", "-1", ""},
        {"Gel\xE4nde", "12.", "abc", "25", " 7"},
        {"", "1", "2", "3", "4"},
        {"F\xFCnf", "1", "2", "3", "4"},
    };
    for (int row = 1; row <= 5; ++row)
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            grid.cells[column][row] = rows[row - 1][column - ColumnName];
    // The first ModeCount switches set 0x40 and the next ModeCount set 0x10, on top of 0x80: entry
    // 0 gets 0xC0, entry 1 has both and gets 0xD0, entry 2 gets 0x90. Switch 4 belongs to row 5,
    // which is not sent.
    grid.switches[0] = true;
    grid.switches[1] = true;
    grid.switches[ModeCount + 1] = true;
    grid.switches[ModeCount + 2] = true;
    grid.switches[4] = true;
    return grid;
}

// The bytes that BuildSettingsImage writes for BuildTexts and BuildGrid(); everything
// else must keep the background.
SettingsImage ExpectedImage(std::uint8_t background) {
    SettingsImage image;
    image.fill(background);
    Put(image, 0, "\x00\x03\x21\xFF\xFF\xFF\xFF\xFF"sv);
    // A short text is written with a single NUL, and the rest of its field keeps the background.
    // "Zehn Zeich" fills its 10 bytes and gets no NUL.
    Put(image, 8, "Bereit\0"sv);
    Put(image, 18, "\0"sv);
    Put(image, 28, "Zehn Zeich"sv);
    // Labels are three bytes apart from 38 on: the empty third one writes only the NUL at 44, so
    // 45 and 46 keep the background, and the fourth starts at 47. "ZKLM" is cut to "ZKL".
    Put(image, 38, "VZ\0SZ\0\0"sv);
    Put(image, 47, "RPXZKL"sv);
    Put(image, ModeRecordOffset(0), "Luftpistole\0"sv);
    Put(image, ModeRecordOffset(0) + 15, "\x7D\x00\x0A\x00\x96\x63\xC0"sv);
    // A name is cut to 14 bytes so that its NUL still fits into the 15 bytes before the values.
    Put(image, ModeRecordOffset(1), "Sechzehn Zeich\0"sv);
    Put(image, ModeRecordOffset(1) + 15, "\x0A\x00\x0F\x27\x00\x01\xD0"sv);
    Put(image, ModeRecordOffset(2), "Gel\xE4nde\0"sv);
    Put(image, ModeRecordOffset(2) + 15, "\x0C\x00\x0A\x00\xC7\x07\x90"sv);
    // Row 4 is unnamed: every later record gets an empty name, row 5's too.
    for (int entry = 3; entry < ModeCount; ++entry)
        image[ModeRecordOffset(entry)] = 0;
    return image;
}

TEST(BuildSettingsImage, WritesItsFieldsAndKeepsEverythingElse) {
    // One background would hide a stray write of the same value: a wrongly written 0 shows only on
    // 0xAA, and a wrongly written 0xAA only on 0x00.
    for (const std::uint8_t background : {0x00, 0xAA}) {
        SettingsImage image;
        image.fill(background);
        BuildSettingsImage(BuildGrid(), BuildTexts, image);
        EXPECT_EQ(AsVector(image), AsVector(ExpectedImage(background)))
            << "background " << int(background);
    }
}

TEST(BuildSettingsImage, DecodesBackToTheConvertedValues) {
    SettingsImage image{};
    BuildSettingsImage(BuildGrid(), BuildTexts, image);
    ModeTable modes{};
    DisplayTexts texts;
    DecodeSettingsImage(image, image[SettingsCountOffset], modes, texts);

    // 150 is above 127, so the byte must be read as unsigned.
    EXPECT_EQ(modes[0].RunOnTime(), 150);
    EXPECT_EQ(modes[0].Repetitions(), 99);
    EXPECT_EQ(modes[1].ModeName, "Sechzehn Zeich");
    EXPECT_EQ(modes[2].RunOnTime(), 199);
    EXPECT_EQ(texts[6], "");
    EXPECT_EQ(texts[4], "ZKL");
}

TEST(BuildSettingsImage, CountsNoRecordWhenTheFirstRowIsUnnamed) {
    SettingsImage image;
    image.fill(0x55);
    PlainGrid grid;
    // Row 2 has a name but comes after the unnamed row 1, so it is not counted, and its record
    // gets an empty name like the others.
    grid.cells[ColumnName][2] = "Zwei";
    BuildSettingsImage(grid, BuildTexts, image);
    EXPECT_EQ(image[SettingsCountOffset], 0);
    for (int entry = 0; entry < ModeCount; ++entry) {
        EXPECT_EQ(image[ModeRecordOffset(entry)], 0) << "name of record " << entry;
        // Only the first byte of an unused record is written, which is enough to end its name; the
        // old values behind it stay.
        EXPECT_EQ(image[ModeRecordOffset(entry) + 1], 0x55) << "rest of record " << entry;
    }
}

} // namespace
