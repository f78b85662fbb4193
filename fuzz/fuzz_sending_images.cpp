#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "link/UnitGeneration.h"

using namespace qk7;

namespace {

void FillGrid(FuzzedDataProvider& input, Grid& grid, DisplayTexts& displayTexts) {
    for (std::string& text : displayTexts)
        text = input.ConsumeRandomLengthString(24);
    for (int row = 1; row <= ModeCount; ++row)
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            grid.SetCell(column, row, input.ConsumeRandomLengthString(24));
    for (int box = 0; box < SwitchCount; ++box)
        grid.SetSwitch(box, input.ConsumeBool());
}

// What a unit of the generation holds after the sending keeps to the unit's ranges.
void CheckHeld(const UnitGeneration& generation, const UnitSettings& held) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        const ModeEntry& mode = held.modes[entry];
        if (mode.ModeName.empty()) continue;
        for (const ModeColumn& column : ModeColumns) {
            if (column.value < 0) continue;
            const ValueLimits range = generation.limits.at(column.gridColumn).range;
            const int value = mode.values[column.value];
            if (value < range.low || value > range.high) __builtin_trap();
        }
    }
}

} // namespace

// Cells, names and display texts of any kind go through each generation's conversion into
// an image whose pieces lie within it, and come back within the unit's ranges.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    PlainGrid grid;
    UnitSettings start;
    FillGrid(input, grid, start.displayTexts);
    for (const UnitGeneration& generation : UnitGenerations()) {
        PlainGrid cells = grid;
        UnitSettings settings = start;
        if (FirstUnreadableCell(generation, cells)) continue; // refused: no number
        generation.convertGrid(generation, cells, settings);
        const std::vector<std::uint8_t> image = generation.imageToSend(settings, cells);
        for (const SendingPiece& piece : generation.piecesOf(image))
            if (piece.offset < 0 || piece.offset + piece.size > static_cast<int>(image.size()))
                __builtin_trap();
        CheckHeld(generation, generation.decodeImage(image, UnitSettings{}));
    }
    return 0;
}
