#include "link/ChosenModes.h"

#include <algorithm>

namespace qk7 {

namespace {

bool IsChosen(const std::vector<int>& rows, int row) {
    return std::ranges::find(rows, row) != rows.end();
}

// The unit's modes as the grid would show them, the chosen rows as the user's grid has
// them.
PlainGrid GridWithChosenRows(const UnitSettings& unit, const Grid& grid,
                             const std::vector<int>& rows) {
    PlainGrid merged;
    UnitSettings shown = unit;
    AdoptReadOut(unit, shown, merged);
    CopyModeRows(grid, rows, merged);
    return merged;
}

} // namespace

void CopyModeRows(const Grid& from, const std::vector<int>& rows, Grid& to) {
    for (const int row : rows) {
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            to.SetCell(column, row, from.Cell(column, row));
        for (const int box : {row - 1, ModeCount + row - 1})
            to.SetSwitch(box, from.Switch(box));
    }
}

std::optional<int> ModeOfField(const ImageField& field) {
    if (field.value)
        return field.value->value == StandardValue::DisplayText
                   ? std::nullopt
                   : std::optional<int>(field.value->index);
    switch (field.part) {
    case ImagePart::FlagByte:
    case ImagePart::NameLineEnd:
    case ImagePart::ReservedBytes:
        return field.number;
    default:
        return std::nullopt;
    }
}

std::optional<ModesSending> SendingOfModes(const UnitGeneration& generation,
                                           std::span<const std::uint8_t> held,
                                           const UnitSettings& tool, const Grid& grid,
                                           const std::vector<int>& rows, TransferOutcome& outcome) {
    // The settings over the unit's image, so that what a sending does not write stays as
    // the unit holds it.
    const UnitSettings unit = generation.decodeImage(held, tool);
    const UnitSettings asRead = SettingsAsRead(generation, held, tool);
    const PlainGrid merged = GridWithChosenRows(asRead, grid, rows);
    if (RefuseSending(generation, merged, outcome)) return std::nullopt;
    const std::vector<std::uint8_t> built = ImageAfterSending(generation, unit, merged);

    ModesSending sending{.image = {held.begin(), held.end()}};
    for (int offset = 0; offset < generation.imageSize; ++offset) {
        const ImageField field = generation.fieldAt(offset);
        const std::optional<int> mode = ModeOfField(field);
        if ((mode && IsChosen(rows, *mode + 1)) || field.part == ImagePart::ModeCount)
            sending.image[offset] = built[offset];
    }
    const UnitSettings after = SettingsAsRead(generation, sending.image, tool);
    sending.values =
        DifferingValues(after.modes, after.displayTexts, asRead.modes, asRead.displayTexts);
    sending.bytes = DifferingBytes(generation, sending.image, held, sending.values);
    for (const CellChange& change : SendingChanges(generation, merged))
        if (IsChosen(rows, change.row)) sending.changes.push_back(change);
    return sending;
}

} // namespace qk7
