/*
 * Builds the rows of the lists that show what differs between the grid, a file and a unit. The two
 * ChangeRows overloads turn cell changes and value differences into rows, and the other functions
 * build on them, adding byte rows from ByteRow or a second list. FileComparisonRows goes the
 * longest way: through ComparisonRows and DifferenceRows for each comparison, then grouped by
 * ByGeneration. What stands in the typed and result columns depends on the order in which a
 * function hands over its two sides.
 */
#include "messages/ChangeRows.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "messages/SidesWords.h"
#include "messages/TransferMessages.h"
#include "model/ModeColumns.h"

namespace qk7 {

namespace {

// A display text as its field in the display-texts dialog is captioned.
std::string DisplayTextTitle(int index, const TextTable& texts) {
    // The order is that of the display text indexes, so index 5 gives TextLineOneReady. The index
    // must lie in 0 to 7.
    constexpr TextSlot Captions[] = {
        TextLeadTimeLabel,     TextShotTimeLabel, TextRunOnTimeLabel,    TextRepetitionsLabel,
        TextCycleCounterLabel, TextLineOneReady,  TextLineOneFirstStart, TextLineOneSecondStart};
    return texts[Captions[index]];
}

// The mode column stays empty because the field's name already says where the bytes belong. The
// caller decides which side goes in as typed and which as result.
ChangeRow ByteRow(const ImageField& field, std::span<const std::uint8_t> typed,
                  std::span<const std::uint8_t> result, const TextTable& texts) {
    return {"", ImageFieldName(field, texts), HexBytes(typed), HexBytes(result)};
}

// The lines of one generation's comparison of the grid (first) with the file (second).
std::vector<ChangeRow> ComparisonRows(const SidesComparison& comparison, const SendingSide& table,
                                      const SendingSide& file, const std::string& fileName,
                                      const TextTable& texts) {
    std::vector<ChangeRow> rows;
    // Equal sides give no rows at all, not even the notes below about what a side does not send.
    if (comparison.Same()) return rows;
    for (const auto& [side, outcome, name] :
         {std::tuple{&table, &comparison.first, texts[TextCompareTable]},
          std::tuple{&file, &comparison.second, fileName}})
        if (const std::string words =
                NotSentWords(*outcome, *side, texts, side->settings.displayTexts);
            !words.empty())
            rows.push_back({"", "", FillIn(words, {name}), ""});
    std::vector<ValueDifference> shown;
    for (const SidesDifference& difference : comparison.differences)
        shown.push_back(
            {difference.field,
             SideValueWords(difference.field, difference.first, ShownFieldValue, texts),
             SideValueWords(difference.field, difference.second, ShownFieldValue, texts)});
    std::ranges::copy(DifferenceRows(shown, comparison.bytes, texts, table.settings.displayTexts),
                      std::back_inserter(rows));
    return rows;
}

} // namespace

std::vector<ChangeRow> ChangeRows(const std::vector<CellChange>& changes, const TextTable& texts,
                                  const DisplayTexts& displayTexts) {
    std::vector<ChangeRow> rows;
    for (const CellChange& change : changes)
        rows.push_back({std::to_string(change.row), ColumnTitle(change.column, texts, displayTexts),
                        change.typed, change.sent});
    return rows;
}

std::vector<ChangeRow> ChangeRows(const std::vector<ValueDifference>& losses,
                                  const TextTable& texts, const DisplayTexts& displayTexts) {
    std::vector<ChangeRow> rows;
    for (const ValueDifference& loss : losses) {
        // A display text belongs to no mode, so its mode column is empty, and its two texts go
        // into the row as they are.
        if (loss.field.value == StandardValue::DisplayText) {
            rows.push_back({"", DisplayTextTitle(loss.field.index, texts), loss.wanted, loss.kept});
            continue;
        }
        const ModeColumn& column = ColumnOf(loss.field.value);
        // A negative gridColumn means the value has no grid column of its own, so the place is its
        // switch letter: switchColumn 0 gives A, 2 gives C.
        const std::string place =
            column.gridColumn >= 0 ? ColumnTitle(column.gridColumn, texts, displayTexts)
                                   : std::string(1, static_cast<char>('A' + column.switchColumn));
        rows.push_back({std::to_string(loss.field.index + 1), place,
                        ShownFieldValue(loss.field, loss.wanted),
                        ShownFieldValue(loss.field, loss.kept)});
    }
    return rows;
}

std::vector<ChangeRow> SavingRows(const std::vector<CellChange>& changes,
                                  const std::vector<ValueDifference>& losses,
                                  const TextTable& texts, const DisplayTexts& displayTexts) {
    std::vector<ChangeRow> rows = ChangeRows(changes, texts, displayTexts);
    std::ranges::copy(ChangeRows(losses, texts, displayTexts), std::back_inserter(rows));
    return rows;
}

std::vector<ChangeRow> DifferenceRows(const std::vector<ValueDifference>& values,
                                      const std::vector<ByteDifference>& bytes,
                                      const TextTable& texts, const DisplayTexts& displayTexts) {
    std::vector<ChangeRow> rows = ChangeRows(values, texts, displayTexts);
    // The bytes of the sending stand as typed and the unit's as result, the reverse of
    // ChosenSendingRows.
    for (const ByteDifference& difference : bytes)
        rows.push_back(ByteRow(difference.field, difference.sent, difference.held, texts));
    return rows;
}

std::vector<ChangeRow> ChosenSendingRows(const ModesSending& sending, const TextTable& texts,
                                         const DisplayTexts& displayTexts) {
    std::vector<ValueDifference> values;
    // The two sides change places here, so that the row shows first what the unit holds now and
    // then what it is to hold; ChangeRows itself puts wanted first.
    for (const ValueDifference& value : sending.values)
        values.push_back({value.field, value.kept, value.wanted});
    std::vector<ChangeRow> rows = ChangeRows(values, texts, displayTexts);
    for (const ByteDifference& difference : sending.bytes)
        rows.push_back(ByteRow(difference.field, difference.held, difference.sent, texts));
    return rows;
}

std::vector<ChangeRow> FileComparisonRows(const std::vector<SidesComparison>& comparisons,
                                          const SendingSide& table, const SendingSide& file,
                                          const std::string& fileName, const TextTable& texts) {
    std::vector<std::vector<ChangeRow>> found;
    // One entry is kept for each comparison, even an empty one, so that found matches comparisons
    // position by position when ByGeneration gets both.
    for (const SidesComparison& comparison : comparisons)
        found.push_back(ComparisonRows(comparison, table, file, fileName, texts));
    std::vector<ChangeRow> rows;
    for (const auto& [heading, each] : ByGeneration(comparisons, found, texts)) {
        if (!heading.empty()) rows.push_back({"", heading, "", ""});
        std::ranges::copy(each, std::back_inserter(rows));
    }
    return rows;
}

} // namespace qk7
