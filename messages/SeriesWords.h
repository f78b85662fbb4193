#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "i18n/TextTable.h"
#include "session/Series.h"

namespace qk7 {

// The series' list as the window shows it, qk7ctl prints it, and the page and the CSV
// hold it, in the text table's language.

// The columns: the unit's number in the series, the time, the port, its generation, the
// result.
std::vector<std::string> SeriesHeader(const TextTable& texts);
// A row as the list shows it and the history keeps it.
SeriesEntry::Row ShownRow(const SeriesRow& row, const TextTable& texts,
                          const DisplayTexts& displayTexts);
// time: as the language writes it.
std::vector<std::string> SeriesCells(const SeriesEntry::Row& row, const std::string& time);
// The header, then a line of cells per row; timeText: a row's time as the language writes it.
std::vector<std::vector<std::string>>
SeriesTable(const std::vector<SeriesEntry::Row>& rows,
            const std::function<std::string(std::int64_t time)>& timeText, const TextTable& texts);
// A kept series in short: how many units, and how many came to each result.
std::string SeriesSummary(const SeriesEntry& series, const TextTable& texts);
// The series window's last line: how many units it went through.
std::string SeriesEndedText(std::size_t units, const TextTable& texts);
// What became of the unit: done, the values it kept otherwise, why it failed and what it
// may hold now, or that nothing was sent and why.
std::string SeriesResultText(const SeriesRow& row, const TextTable& texts,
                             const DisplayTexts& displayTexts);

} // namespace qk7
