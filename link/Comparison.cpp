#include "link/Comparison.h"

#include <algorithm>

#include "model/CellConversions.h"

namespace qk7 {

namespace {

// A value as the grid's text gives it, in the file's form where the text is one.
std::string ValueAsTyped(const ModeColumn& column, const std::string& typed) {
    std::optional<long long> value;
    if (column.kind == ColumnKind::Time) value = ExactTenths(typed);
    if (column.kind == ColumnKind::Count) value = ReadWholeNumber(typed);
    return value ? std::to_string(*value) : typed;
}

// What differs in use between what a sending gives and what the unit holds, and each
// value the unit gets otherwise than the grid gives it, wanted as the grid gives it.
std::vector<ValueDifference> DifferingFromGrid(const UnitSettings& expected,
                                               const UnitSettings& unit,
                                               const std::vector<CellChange>& changes) {
    const ModeTable wanted = WithSwitchesOfFlags(expected.modes);
    const ModeTable kept = WithSwitchesOfFlags(unit.modes);
    std::vector<ValueDifference> differences;
    for (const StandardValueField field : FieldsOf([&](int entry) {
             return !wanted[entry].ModeName.empty() || !kept[entry].ModeName.empty();
         })) {
        const std::optional<std::string> typed = TypedOtherwise(field, changes);
        std::string want = typed.value_or(ValueOf(wanted, expected.displayTexts, field));
        std::string keep = ValueOf(kept, unit.displayTexts, field);
        if (typed || want != keep) differences.push_back({field, std::move(want), std::move(keep)});
    }
    return differences;
}

bool IsNamed(const ImageField& field, const std::vector<ValueDifference>& values) {
    return field.value && std::ranges::any_of(values, [&](const ValueDifference& difference) {
               return difference.field == *field.value;
           });
}

} // namespace

ValueDifference AsDifference(const CellChange& change) {
    const auto column = std::ranges::find(ModeColumns, change.column, &ModeColumn::gridColumn);
    const StandardValueField field{ModeGroupLine(column - ModeColumns.begin()), change.row - 1};
    return {field, ValueAsTyped(*column, change.typed), ValueAsTyped(*column, change.sent)};
}

std::optional<std::string> TypedOtherwise(StandardValueField field,
                                          const std::vector<CellChange>& changes) {
    for (const CellChange& change : changes)
        if (const ValueDifference difference = AsDifference(change); difference.field == field)
            return difference.wanted;
    return std::nullopt;
}

UnitSettings SettingsAsRead(const UnitGeneration& generation, std::span<const std::uint8_t> image,
                            const UnitSettings& held) {
    UnitSettings settings = generation.decodeImage(image, held);
    TrimModeNames(settings.modes);
    return settings;
}

std::vector<std::uint8_t> ImageAfterSending(const UnitGeneration& generation,
                                            const UnitSettings& tool, const Grid& grid) {
    PlainGrid converted = EditableContents(grid);
    UnitSettings sent = tool;
    generation.convertGrid(generation, converted, sent);
    return generation.imageToSend(sent, converted);
}

UnitSettings SettingsAfterSending(const UnitGeneration& generation, const UnitSettings& tool,
                                  const Grid& grid, const UnitSettings& unit) {
    return SettingsAsRead(generation, ImageAfterSending(generation, tool, grid), unit);
}

std::vector<ByteDifference> DifferingBytes(const UnitGeneration& generation,
                                           std::span<const std::uint8_t> sent,
                                           std::span<const std::uint8_t> held,
                                           const std::vector<ValueDifference>& values) {
    std::vector<ByteDifference> differences;
    for (const SendingPiece& piece : generation.piecesOf(sent)) {
        const int end = piece.offset + piece.size;
        for (int offset = piece.offset; offset < end;) {
            if (sent[offset] == held[offset]) {
                ++offset;
                continue;
            }
            // The field's bytes in the piece, all of them.
            const ImageField field = generation.fieldAt(offset);
            const auto inField = [&](int at) { return generation.fieldAt(at).name == field.name; };
            int first = offset;
            while (first > piece.offset && inField(first - 1))
                --first;
            for (offset = first + 1; offset < end && inField(offset);)
                ++offset;
            if (IsNamed(field, values)) continue;
            differences.push_back({field,
                                   {sent.begin() + first, sent.begin() + offset},
                                   {held.begin() + first, held.begin() + offset}});
        }
    }
    return differences;
}

Comparison CompareWithUnit(TransferContext& context) {
    Comparison comparison{ReadFromUnit(context), {}, {}};
    TransferOutcome& outcome = comparison.outcome;
    // A dump that came whole but is none (its marker kept wrong) still shows its bytes.
    const bool bytesOnly = outcome.result == TransferResult::DumpUnusable && !outcome.image.empty();
    if (outcome.result != TransferResult::Done && !bytesOnly) return comparison;
    const UnitGeneration& generation = *outcome.generation;
    std::vector<std::uint8_t> sent;
    std::vector<CellChange> changes;
    if (context.restore && context.restore->generation == &generation) {
        sent = context.restore->bytes;
    } else {
        if (RefuseSending(generation, context.grid, outcome)) return comparison;
        sent = ImageAfterSending(generation, context.settings, context.grid);
        changes = SendingChanges(generation, context.grid);
    }
    if (bytesOnly) {
        comparison.bytes = DifferingBytes(generation, sent, outcome.image, {});
        return comparison;
    }
    const UnitSettings& unit = *outcome.read;
    comparison.differences =
        DifferingFromGrid(SettingsAsRead(generation, sent, unit), unit, changes);
    comparison.bytes = DifferingBytes(generation, sent, outcome.image, comparison.differences);
    return comparison;
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        if (!hex.empty()) hex += ' ';
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

} // namespace qk7
