#include "link/Images.h"

#include <algorithm>
#include <string_view>

#include "link/UnitGeneration.h"

namespace qk7 {

namespace {

constexpr char NameEndBytes[] = {LF, CR, '\0'};
constexpr std::string_view NameEnds(NameEndBytes, std::size(NameEndBytes));

std::uint16_t ReadWord(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint8_t LowByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

void WriteWord(std::uint16_t value, std::uint8_t* bytes) {
    bytes[0] = LowByte(value);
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

// A text field of the block image: the text's first textSize bytes, filled up with
// blanks, then LF, CR.
void WriteLine(const std::string& text, std::uint8_t* field, int textSize) {
    WritePadded(text, field, textSize);
    field[textSize] = LF;
    field[textSize + 1] = CR;
}

// The text cut to the field, with a NUL when shorter; what follows the NUL stays as it was.
void WriteNulText(const std::string& text, std::uint8_t* field, int size) {
    const int length = std::min(static_cast<int>(text.size()), size);
    std::copy_n(text.begin(), length, field);
    if (length < size) field[length] = 0;
}

// Each value of the mode at its place in the image.
void WriteValues(const ModeEntry& mode, int entry, const ValuePlaces& places,
                 std::span<std::uint8_t> image) {
    for (const auto& [gridColumn, place] : places) {
        const std::uint16_t value = mode.values[ColumnAt(gridColumn)->value];
        std::uint8_t* bytes = &image[place.offset + place.stride * entry];
        if (place.size == 2)
            WriteWord(value, bytes);
        else
            bytes[0] = LowByte(value);
    }
}

// A byte is widened without its sign.
void ReadValues(std::span<const std::uint8_t> image, int entry, const ValuePlaces& places,
                ModeEntry& mode) {
    for (const auto& [gridColumn, place] : places) {
        const std::uint8_t* bytes = &image[place.offset + place.stride * entry];
        mode.values[ColumnAt(gridColumn)->value] = place.size == 2 ? ReadWord(bytes) : bytes[0];
    }
}

// The header with the display texts; what follows a text's NUL stays as it was.
void WriteSettingsHeader(int count, const DisplayTexts& displayTexts, SettingsImage& image) {
    image[0] = 0x00;
    image[SettingsCountOffset] = static_cast<std::uint8_t>(count);
    image[SettingsMarkerOffset] = SettingsMarker;
    std::fill_n(&image[SettingsFillerOffset], SettingsFillerSize, SettingsFiller);
    for (int k = 0; k < LineOneCount; ++k)
        WriteNulText(displayTexts[LineOneFirstText + k],
                     &image[SettingsLineOneOffset + LineOneTextSize * k], LineOneTextSize);
    for (int k = 0; k < LabelCount; ++k)
        WriteNulText(displayTexts[k], &image[SettingsLabelsOffset + SettingsLabelSize * k],
                     SettingsLabelSize);
}

// All of a record but its reserved bytes; what follows the name's NUL stays as it was.
void WriteModeRecord(const ModeEntry& mode, int entry, SettingsImage& image) {
    std::uint8_t* record = &image[ModeRecordOffset(entry)];
    WriteNulText(mode.ModeName, record, ModeRecordNameSize);
    WriteValues(mode, entry, RecordGeneration().places, image);
    record[RecordFlagsOffset] = mode.ModeFlags;
}

// A grid row as the record protocol takes it.
ModeEntry RecordEntryFromRow(const Grid& grid, int row) {
    ModeEntry mode;
    mode.ModeName = grid.Cell(ColumnName, row).substr(0, RecordGeneration().nameLength);
    for (const ModeColumn& column : ModeColumns)
        if (column.value >= 0) {
            const std::string text = grid.Cell(column.gridColumn, row);
            // The record protocol reads every text as some number.
            mode.values[column.value] =
                static_cast<std::uint16_t>(*LineValue(RecordGeneration(), column.gridColumn, text));
        }
    mode.ModeFlags = ModeFlagsFromSwitches(grid, row - 1);
    return mode;
}

} // namespace

BlockImage EncodeBlockImage(const ModeTable& modes, const DisplayTexts& displayTexts) {
    BlockImage image{};
    for (int i = 0; i < ModeCount; ++i) {
        const ModeEntry& mode = modes[i];
        WriteValues(mode, i, BlockGeneration().places, image);
        image[BlockFlagsOffset + BlockSmallValuesEntrySize * i] = mode.ModeFlags;
        std::uint8_t* name = &image[BlockNamesOffset + NameFieldSize * i];
        WriteLine(mode.ModeName, name, NameTextSize);
        if (mode.ModeName.empty()) name[0] = UnusedNameMarker;
    }
    WriteLine("", &image[BlockLabelsOffset], LabelsTextSize);
    for (int k = 0; k < LabelCount; ++k)
        WritePadded(displayTexts[k], &image[BlockLabelsOffset + BlockLabelSize * k],
                    BlockLabelSize);
    for (int k = 0; k < LineOneCount; ++k)
        WriteLine(displayTexts[LineOneFirstText + k],
                  &image[BlockLineOneOffset + LineOneFieldSize * k], LineOneTextSize);
    return image;
}

void DecodeBlockImage(std::span<const std::uint8_t, BlockImageSize> bytes, ModeTable& modes,
                      DisplayTexts& displayTexts) {
    for (int i = 0; i < ModeCount; ++i) {
        ModeEntry& mode = modes[i];
        ReadValues(bytes, i, BlockGeneration().places, mode);
        mode.ModeFlags = bytes[BlockFlagsOffset + BlockSmallValuesEntrySize * i];
        mode.ModeName =
            ReadText(&bytes[BlockNamesOffset + NameFieldSize * i], NameFieldSize, NameEnds);
    }
    for (int k = 0; k < LabelCount; ++k)
        displayTexts[k] =
            ReadNulText(&bytes[BlockLabelsOffset + BlockLabelSize * k], BlockLabelSize);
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

    const int count = RecordCount(countByte);
    // The unit holds no modes after the count: neither may the model, or a later sending
    // would hand them to the unit as its own.
    std::fill(modes.begin() + count, modes.begin() + ModeCount, ModeEntry{});
    for (int i = 0; i < count; ++i) {
        ModeEntry& mode = modes[i];
        const std::uint8_t* record = &image[ModeRecordOffset(i)];
        ReadValues(image, i, RecordGeneration().places, mode);
        mode.ModeFlags = record[RecordFlagsOffset];
        mode.ModeName = ReadNulText(record, ModeRecordNameSize);
    }
}

SettingsImage EncodeSettingsImage(const ModeTable& modes, const DisplayTexts& displayTexts) {
    SettingsImage image{};
    int count = 0;
    for (; count < ModeCount && !modes[count].ModeName.empty(); ++count)
        WriteModeRecord(modes[count], count, image);
    WriteSettingsHeader(count, displayTexts, image);
    return image;
}

void BuildSettingsImage(const Grid& grid, const DisplayTexts& displayTexts, SettingsImage& image) {
    int count = 0;
    for (; count < ModeCount; ++count) {
        const ModeEntry mode = RecordEntryFromRow(grid, count + 1);
        if (mode.ModeName.empty()) break;
        WriteModeRecord(mode, count, image);
    }
    // Records from the first unnamed row on are not sent: an empty name marks them so,
    // whatever an earlier read-out or sending left in them.
    for (int entry = count; entry < ModeCount; ++entry)
        image[ModeRecordOffset(entry)] = 0;
    WriteSettingsHeader(count, displayTexts, image);
}

} // namespace qk7
