#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/ModeTable.h"

namespace qk7 {

// Everything the control unit expects on the line, stated once: requests and answers,
// the time it is given, both images byte by byte and the pieces a sending cuts them into.

// Requests and answers.
inline constexpr std::uint8_t IdentifyRequest = 'T';
inline constexpr std::uint8_t DumpRequest = 'u';
inline constexpr std::uint8_t SendingStart = '>';
inline constexpr std::uint8_t BlockDumpMarker = '>'; // the first byte of a block dump
inline constexpr std::uint8_t AckByte = 0xFE;        // the answer to every piece of a sending
inline constexpr int IdentificationLength = 10;      // bytes of the answer to IdentifyRequest
inline constexpr char BlockProtocolId[] = "Ablauf-Nr.";
inline constexpr char RecordProtocolId[] = "QK7V0614 b";

// The time the unit is given.
inline constexpr int RequestPauseMs = 100; // between a request and its answer
// The waits are times on the pause's clock, not counts of polls: a poll lasts longer
// than PollMs where the system's timer is coarse or the adapter slow.
inline constexpr int PollMs = 1;             // the longest a poll step waits for input
inline constexpr int AckWaitMs = 2000;       // for the acknowledgement of a piece
inline constexpr int BlockDumpIdleMs = 2000; // without a byte before a dump is given up
inline constexpr int RecordDumpIdleMs = 3000;

// The display texts as the images hold them.
inline constexpr int LabelCount = 5;       // DisplayTexts 0 to 4: labels of display lines 3+4
inline constexpr int LineOneFirstText = 5; // DisplayTexts 5 to 7: display line 1
inline constexpr int LineOneCount = 3;
inline constexpr int LineOneTextSize = 10;

// Block image (block protocol): blocks of one kind of field for all 16 modes.
// Numbers of 16 bits are low byte first.
inline constexpr int BlockImageSize = 454;
inline constexpr int BlockTimesOffset = 0; // per mode LeadTime and ShotTime, 16 bits each
inline constexpr int BlockTimesEntrySize = 4;
inline constexpr int BlockSmallValuesOffset = 64; // per mode RunOnTime, Repetitions, ModeFlags
inline constexpr int BlockSmallValuesEntrySize = 3;
inline constexpr int BlockFlagsOffset = BlockSmallValuesOffset + 2; // of mode 1
inline constexpr int BlockNamesOffset = 112;                        // a name field per mode
inline constexpr int BlockLabelsOffset = 400;                       // the labels field
inline constexpr int BlockLineOneOffset = 418; // a display-line-1 field per text

inline constexpr int BlockTimesSize = BlockTimesEntrySize * ModeCount;
inline constexpr int BlockSmallValuesSize = BlockSmallValuesEntrySize * ModeCount;

// The block image's text fields are filled up with blanks and end with LF, CR.
inline constexpr std::uint8_t Blank = ' ';
inline constexpr std::uint8_t LF = 0x0A;
inline constexpr std::uint8_t CR = 0x0D;
inline constexpr int LineEndSize = 2;
// Name field: the name's first 16 bytes; an unused mode has the marker as its first byte.
inline constexpr int NameTextSize = 16;
inline constexpr int NameFieldSize = NameTextSize + LineEndSize;
inline constexpr std::uint8_t UnusedNameMarker = 0xFF;
// Labels field: each label in 2 bytes, then blanks.
inline constexpr int BlockLabelSize = 2;
inline constexpr int LabelsTextSize = 16;
inline constexpr int LabelsFieldSize = LabelsTextSize + LineEndSize;
// Display-line-1 field: the text's first LineOneTextSize bytes.
inline constexpr int LineOneFieldSize = LineOneTextSize + LineEndSize;

static_assert(BlockTimesOffset + BlockTimesSize == BlockSmallValuesOffset);
static_assert(BlockSmallValuesOffset + BlockSmallValuesSize == BlockNamesOffset);
static_assert(BlockNamesOffset + NameFieldSize * ModeCount == BlockLabelsOffset);
static_assert(BlockLabelsOffset + LabelsFieldSize == BlockLineOneOffset);
static_assert(BlockLineOneOffset + LineOneFieldSize * LineOneCount == BlockImageSize);

// Settings image (record protocol): a header with the display texts, then a ModeRecord
// per mode. A text shorter than its field ends with a NUL; what follows the NUL carries
// no meaning.
inline constexpr int SettingsImageSize = 565;
inline constexpr int SettingsCountOffset = 1; // mode records in use, a signed byte
inline constexpr int SettingsMarkerOffset = 2;
inline constexpr std::uint8_t SettingsMarker = 0x21; // "!": how a dump is recognised
inline constexpr int SettingsFillerOffset = 3;
inline constexpr int SettingsFillerSize = 5;
inline constexpr std::uint8_t SettingsFiller = 0xFF;
inline constexpr int SettingsLineOneOffset = 8; // display-line-1 texts, LineOneTextSize each
inline constexpr int SettingsLabelsOffset = 38; // labels
inline constexpr int SettingsLabelSize = 3;
inline constexpr int SettingsHeaderSize = 53; // bytes before the first record

// ModeRecord: the name, then the numbers as in the block image, then reserved bytes.
inline constexpr int ModeRecordSize = 32;
inline constexpr int ModeRecordNameSize = 15;
inline constexpr int ModeRecordNameLength = 14; // a sent name always keeps room for its NUL
inline constexpr int RecordLeadOffset = 15;
inline constexpr int RecordShotOffset = 17;
inline constexpr int RecordRunOnOffset = 19;
inline constexpr int RecordRepetitionsOffset = 20;
inline constexpr int RecordFlagsOffset = 21;
inline constexpr int ModeRecordUsedSize = 22; // then 10 reserved bytes

constexpr int ModeRecordOffset(int entry) {
    return SettingsHeaderSize + ModeRecordSize * entry;
}

static_assert(SettingsLineOneOffset + LineOneTextSize * LineOneCount == SettingsLabelsOffset);
static_assert(SettingsLabelsOffset + SettingsLabelSize * LabelCount == SettingsHeaderSize);
static_assert(ModeRecordOffset(ModeCount) == SettingsImageSize);

// The count byte read as a signed byte: negative means no record, above 16 means 16.
constexpr int RecordCount(std::uint8_t countByte) {
    return std::clamp<int>(static_cast<std::int8_t>(countByte), 0, ModeCount);
}

// The answer to DumpRequest, in both protocols: a block dump is SendingStart, the block
// image and bytes of no meaning.
inline constexpr int DumpSize = SettingsImageSize;

// The pieces of a sending, as offsets and sizes in the image.
struct ImagePiece {
    int offset;
    int size;
};

// Block protocol: the times, the small values, each name, the labels, each display-line-1
// text; SendingStart goes with the first piece.
inline constexpr ImagePiece BlockTimesPiece{BlockTimesOffset, BlockTimesSize};
inline constexpr ImagePiece BlockSmallValuesPiece{BlockSmallValuesOffset, BlockSmallValuesSize};
constexpr ImagePiece BlockNamePiece(int entry) {
    return {BlockNamesOffset + NameFieldSize * entry, NameFieldSize};
}
inline constexpr ImagePiece BlockLabelsPiece{BlockLabelsOffset, LabelsFieldSize};
constexpr ImagePiece BlockLineOnePiece(int line) {
    return {BlockLineOneOffset + LineOneFieldSize * line, LineOneFieldSize};
}

// Record protocol: SendingStart is acknowledged on its own; then the header in three
// pieces and each record in use.
inline constexpr std::array<ImagePiece, 3> RecordHeaderPieces{{
    {0, SettingsLineOneOffset},
    {SettingsLineOneOffset, SettingsLabelsOffset - SettingsLineOneOffset},
    {SettingsLabelsOffset, SettingsHeaderSize - SettingsLabelsOffset},
}};

constexpr ImagePiece ModeRecordPiece(int entry) {
    return {ModeRecordOffset(entry), ModeRecordSize};
}

} // namespace qk7
