#pragma once

#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "link/ChosenModes.h"
#include "link/Comparison.h"
#include "link/FileComparison.h"
#include "link/SendingChanges.h"
#include "model/ModeTable.h"
#include "model/ValueDifferences.h"

namespace qk7 {

// One line of a list of changes: where (mode number, column or display text), what the
// table shows, and what the unit or the file gets instead.
struct ChangeRow {
    std::string mode;
    std::string place;
    std::string typed;
    std::string result;
    bool operator==(const ChangeRow&) const = default;
};

std::vector<ChangeRow> ChangeRows(const std::vector<CellChange>& changes, const TextTable& texts,
                                  const DisplayTexts& displayTexts);
std::vector<ChangeRow> ChangeRows(const std::vector<ValueDifference>& losses,
                                  const TextTable& texts, const DisplayTexts& displayTexts);

// What saving a file gives otherwise than the table shows: the cells a sending would not
// send as they stand, then what the file cannot hold.
std::vector<ChangeRow> SavingRows(const std::vector<CellChange>& changes,
                                  const std::vector<ValueDifference>& losses,
                                  const TextTable& texts, const DisplayTexts& displayTexts);

// What a comparison with the unit found: the values, then every other byte the unit holds
// otherwise than a sending sets it.
std::vector<ChangeRow> DifferenceRows(const std::vector<ValueDifference>& values,
                                      const std::vector<ByteDifference>& bytes,
                                      const TextTable& texts, const DisplayTexts& displayTexts);

// What a sending of only some modes changes: what the unit holds first, then what it will
// hold.
std::vector<ChangeRow> ChosenSendingRows(const ModesSending& sending, const TextTable& texts,
                                         const DisplayTexts& displayTexts);

// What a sending of the grid (first) and one of the file (second) would give a unit
// otherwise, for each generation compared: once where every generation gives the same,
// else under each generation's name. Empty when they give the same.
std::vector<ChangeRow> FileComparisonRows(const std::vector<SidesComparison>& comparisons,
                                          const SendingSide& table, const SendingSide& file,
                                          const std::string& fileName, const TextTable& texts);

} // namespace qk7
