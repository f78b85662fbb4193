#include "link/UnitGeneration.h"

#include <algorithm>
#include <climits>

#include "model/CellConversions.h"

namespace qk7 {

std::span<const UnitGeneration> UnitGenerations() {
    static const std::array<UnitGeneration, 2> generations{DescribeBlockGeneration(),
                                                           DescribeRecordGeneration()};
    return generations;
}

std::string ContentsWords(const PieceContents& contents) {
    const std::string number = std::to_string(contents.number);
    switch (contents.part) {
    case PieceContents::Part::None:
        return {};
    case PieceContents::Part::LeadAndShotTimes:
        return "the lead and shot times";
    case PieceContents::Part::RunOnRepetitionsSwitches:
        return "the run-on times, repetitions and switches";
    case PieceContents::Part::ModeName:
        return "the name of mode " + number;
    case PieceContents::Part::Labels:
        return "the labels of display lines 3+4";
    case PieceContents::Part::LineOneText:
        return "display line 1 text " + number;
    case PieceContents::Part::NumberOfModes:
        return "the number of modes";
    case PieceContents::Part::LineOneTexts:
        return "the display line 1 texts";
    case PieceContents::Part::Mode:
        return "mode " + number;
    }
    return {};
}

const UnitGeneration& BlockGeneration() {
    return UnitGenerations()[0];
}

const UnitGeneration& RecordGeneration() {
    return UnitGenerations()[1];
}

const UnitGeneration* IdentifyGeneration(std::span<const UnitGeneration> generations,
                                         const std::string& identification) {
    const auto found =
        std::find_if(generations.begin(), generations.end(),
                     [&](const UnitGeneration& g) { return g.identification == identification; });
    return found == generations.end() ? nullptr : &*found;
}

const UnitGeneration* GenerationNamed(const std::string& name) {
    for (const UnitGeneration& generation : UnitGenerations())
        if (generation.name == name) return &generation;
    return nullptr;
}

ImageField ValueField(StandardValue value, int index) {
    return {StandardValueName({value, index}), StandardValueField{value, index}};
}

ImageField ModeField(int entry, ImagePart part) {
    const char* what = part == ImagePart::FlagByte      ? "flag byte"
                       : part == ImagePart::NameLineEnd ? "name's line end"
                                                        : "reserved bytes";
    return {"mode " + std::to_string(entry + 1) + " " + what, {}, part, entry};
}

std::optional<ImageField> ValueFieldAt(const ValuePlaces& places, int offset) {
    for (const auto& [gridColumn, place] : places) {
        const int from = offset - place.offset;
        if (from >= 0 && from < place.stride * ModeCount && from % place.stride < place.size)
            return ValueField(ColumnAt(gridColumn)->line, from / place.stride);
    }
    return std::nullopt;
}

namespace {

const ModeColumn& ValueColumn(int gridColumn) {
    return *std::find_if(ModeColumns.begin(), ModeColumns.end(), [&](const ModeColumn& column) {
        return column.value >= 0 && column.gridColumn == gridColumn;
    });
}

// The text as a number before the unit's range; nullopt when it is refused.
std::optional<long long> ReadCell(CellReading reading, ColumnKind kind, const std::string& text) {
    // Whoever reads a count takes what is not a whole number as a single run.
    if (kind == ColumnKind::Count) return ReadWholeNumber(text).value_or(1);
    if (reading == CellReading::Lenient) return ParseTenths(text);
    if (text.empty()) return 0;
    return ReadTenths(text);
}

} // namespace

std::optional<int> LineValue(const UnitGeneration& generation, int gridColumn,
                             const std::string& text) {
    const std::optional<long long> value =
        ReadCell(generation.cellReading, ValueColumn(gridColumn).kind, text);
    if (!value) return std::nullopt;
    const LineLimits& limits = generation.limits.at(gridColumn);
    if (*value < 0 && limits.negativeIsHighest) return limits.range.high;
    return static_cast<int>(std::clamp<long long>(*value, limits.range.low, limits.range.high));
}

std::vector<CellProblem> UnreadableCells(const UnitGeneration& generation, const Grid& grid) {
    std::vector<CellProblem> cells;
    for (int row = 1; row <= ModeCount; ++row)
        for (const ModeColumn& column : ModeColumns) {
            if (column.value < 0) continue;
            const std::string text = grid.Cell(column.gridColumn, row);
            if (!LineValue(generation, column.gridColumn, text))
                cells.push_back({row, column.gridColumn, text});
        }
    return cells;
}

std::optional<CellProblem> FirstUnreadableCell(const UnitGeneration& generation, const Grid& grid) {
    const std::vector<CellProblem> cells = UnreadableCells(generation, grid);
    if (cells.empty()) return std::nullopt;
    return cells.front();
}

std::map<int, ValueLimits> Ranges(const UnitGeneration& generation) {
    std::map<int, ValueLimits> ranges;
    for (const auto& [gridColumn, limits] : generation.limits)
        ranges.emplace(gridColumn, limits.range);
    return ranges;
}

} // namespace qk7
