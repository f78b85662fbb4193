#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/Images.h"
#include "model/Grid.h"
#include "model/ModeColumns.h"
#include "model/ModeTable.h"
#include "model/StandardValues.h"

namespace qk7 {

// What the tool holds of a unit's settings: the modes, the display texts, and the record
// image, which a sending keeps between transfers (records after the first unnamed mode
// stay as a read-out left them).
struct UnitSettings {
    ModeTable modes{};
    DisplayTexts displayTexts;
    SettingsImage image{};
    bool operator==(const UnitSettings&) const = default;
};

// How a grid cell becomes a value on the line: how its text is read, the field's range,
// and where a value outside it goes.
enum class CellReading {
    Strict,  // a plain decimal number; anything else is refused
    Lenient, // ParseTenths: never refused
};

struct LineLimits {
    ValueLimits range;
    bool negativeIsHighest; // a negative value becomes the highest, not the lowest
};
// A generation's limits, by the grid column of the value they hold.
using ColumnLimits = std::map<int, LineLimits>;

// Where the image holds a value column's value: mode 1's at offset, each next mode's
// stride bytes on, in size bytes (2: a word, low byte first; 1: its low byte).
struct ValuePlace {
    int offset;
    int stride;
    int size;
};
// By the grid column of the value.
using ValuePlaces = std::map<int, ValuePlace>;

// What the unit holds once it has acknowledged a piece of a sending, so that the window
// and qk7ctl can say it, each in its own words.
struct PieceContents {
    enum class Part {
        None, // nothing of the settings (the start of a sending)
        LeadAndShotTimes,
        RunOnRepetitionsSwitches,
        ModeName,    // of mode number
        Labels,      // of display lines 3+4
        LineOneText, // number
        NumberOfModes,
        LineOneTexts,
        Mode, // number
    };
    Part part = Part::None;
    int number = 0;
    bool operator==(const PieceContents&) const = default;
};

// The contents in English words, as qk7ctl and the history give them: "the name of mode 1".
std::string ContentsWords(const PieceContents& contents);

// A piece of a sending: bytes of the image that the unit acknowledges together.
// SendingStart goes out before the first piece.
struct SendingPiece {
    int offset = 0;
    int size = 0;
    std::string step{};       // names the piece when its acknowledgement does not come
    PieceContents contents{}; // what the unit holds once it has acknowledged the piece
    bool clearAfterAck = false;
    int barBefore = -1; // the bar's position just before the piece; -1: unchanged
    int nameRow = 0;    // the grid row whose name the piece carries; 0: none
    int nameBytes = 0;  // the piece's first bytes that the name cell then shows
};

// What a field of an image holds, for the words that name it.
enum class ImagePart {
    Value,         // value
    FlagByte,      // of mode number
    NameLineEnd,   // of mode number
    ReservedBytes, // of mode number
    LabelsFiller,
    TextLineEnd, // of display text number
    ModeCount,
    HeaderMarker,
    HeaderByte, // at offset number
};

// Where a byte of an image belongs: the field a sending sets it for (its name in English
// tells fields apart), and the value of the standard-values file that field carries, if any.
struct ImageField {
    std::string name;
    std::optional<StandardValueField> value{};
    ImagePart part = ImagePart::Value;
    int number = 0;
    bool operator==(const ImageField&) const = default;
};

// A grid cell the sending cannot read.
struct CellProblem {
    int row = 0;
    int column = 0;
    std::string text;
    bool operator==(const CellProblem&) const = default;
};

// Everything the tool must know of one generation of control unit. A new generation is
// a new entry: the read-out, the sending, the simulator and the tests take it from here.
struct UnitGeneration {
    std::string_view name;           // as qk7ctl and qk7-sim call it
    std::string_view identification; // its answer to IdentifyRequest

    // The images: what a unit holding these settings holds, and what it holds once an
    // image has come, on top of what it held.
    std::vector<std::uint8_t> (*encodeImage)(const UnitSettings& settings);
    UnitSettings (*decodeImage)(std::span<const std::uint8_t> image, const UnitSettings& held);
    int imageSize;
    ImageField (*fieldAt)(int offset);
    // Where the image holds each value column, for the encoders and fieldAt that read it.
    ValuePlaces places;

    // Read-out: the request, the answer, how long the unit may pause in it.
    bool clearBeforeDumpRequest;
    int pauseBeforeDumpRequestMs;
    int pauseAfterDumpRequestMs;
    int dumpSize;
    int dumpIdleMs;
    bool dumpTimeoutEndsOnTheSpot; // the port stays open and nothing is decoded
    int readBarMaximum;            // the bar follows the bytes received on this scale
    // What a unit holding this image answers to DumpRequest, and where the image is in it.
    std::vector<std::uint8_t> (*dumpOfImage)(std::span<const std::uint8_t> image);
    int dumpImageOffset;
    // The settings of a dump of `received` bytes, on top of what the tool holds; nullopt
    // when the dump is not one or stops before what is decoded.
    std::optional<UnitSettings> (*decodeDump)(std::span<const std::uint8_t> dump, int received,
                                              const UnitSettings& current);

    // Sending: how the grid's cells are read, the unit's range of every value column, the
    // longest name it takes, and whether named modes must follow each other without a gap.
    CellReading cellReading;
    ColumnLimits limits;
    int nameLength;
    bool namesWithoutGap;
    int sendBarMaximum;
    bool barCountsBytes; // else the bar ends at its maximum
    // Converts the grid, whose every cell the generation reads (FirstUnreadableCell), into
    // what the unit is to hold, and shows it in the grid.
    void (*convertGrid)(const UnitGeneration& generation, Grid& grid, UnitSettings& settings);
    // The image that goes out once the grid is converted.
    std::vector<std::uint8_t> (*imageToSend)(const UnitSettings& settings, const Grid& grid);
    // The pieces a unit takes for an image, as far as the image tells them so far: a unit
    // that receives a sending learns the later pieces from the earlier ones.
    std::vector<SendingPiece> (*piecesOf)(std::span<const std::uint8_t> image);
    // How long the line stays quiet after the last piece before anything else is sent: a
    // unit that cannot count what comes ends a sending by a pause, and takes any byte
    // before it as part of the sending.
    int quietAfterSendingMs;
};

// The generations the tool knows.
std::span<const UnitGeneration> UnitGenerations();
const UnitGeneration& BlockGeneration();  // "Ablauf-Nr.": the block protocol
const UnitGeneration& RecordGeneration(); // "QK7V0614 b": the record protocol
// Their entries, one file each.
UnitGeneration DescribeBlockGeneration();
UnitGeneration DescribeRecordGeneration();

// The generation that answers with this identification; nullptr for none.
const UnitGeneration* IdentifyGeneration(std::span<const UnitGeneration> generations,
                                         const std::string& identification);
// The field of a value, named as the standard-values file names it; a field of mode
// `entry` that carries no value of the file ("mode 3 flag byte").
ImageField ValueField(StandardValue value, int index);
ImageField ModeField(int entry, ImagePart part);
// The field of the value whose place holds the byte at offset; nullopt for none.
std::optional<ImageField> ValueFieldAt(const ValuePlaces& places, int offset);

// The generation of this name; nullptr for none.
const UnitGeneration* GenerationNamed(const std::string& name);

// A cell of a value column as the unit of this generation gets it; nullopt when the
// generation refuses the text as no number.
std::optional<int> LineValue(const UnitGeneration& generation, int gridColumn,
                             const std::string& text);

// The value cells, row by row, that the generation refuses as no number, named rows or
// not: a sending stops on the first of them.
std::vector<CellProblem> UnreadableCells(const UnitGeneration& generation, const Grid& grid);
std::optional<CellProblem> FirstUnreadableCell(const UnitGeneration& generation, const Grid& grid);

// The range a sending gives the unit in each value column, by grid column.
std::map<int, ValueLimits> Ranges(const UnitGeneration& generation);

} // namespace qk7
