#pragma once

#include <istream>
#include <string>
#include <vector>

#include <QJsonObject>

#include "i18n/TextTable.h"
#include "session/Series.h"

namespace qk7 {

// The operator of a series at the console. Without asking: each port once, in turn. Asking:
// before each unit the prompt on standard error and a line of input: an empty one sends to
// the next unit, on the ports in turn; a row's number repeats that unit on its port; any
// other line, or the end of the input, ends the series.
class ConsoleSeriesOperator : public SeriesOperator {
public:
    ConsoleSeriesOperator(std::vector<std::string> ports, bool asks, const TextTable& texts,
                          const DisplayTexts& displayTexts, std::istream& input, bool tells);

    SeriesStep NextUnit(const std::vector<SeriesRow>& rows) override;
    // Tells the row on standard error.
    void RowDone(const SeriesRow& row) override;

private:
    std::vector<std::string> ports_;
    bool asks_;
    const TextTable& texts_;
    const DisplayTexts& displayTexts_;
    std::istream& input_;
    bool tells_;
    std::size_t sent_ = 0; // units asked for, the next port's place
};

// The series' list in the texts' language, one table for the console and the CSV.
std::vector<std::vector<std::string>> SeriesLines(const std::vector<SeriesRow>& rows,
                                                  const TextTable& texts,
                                                  const DisplayTexts& displayTexts);
// The lines for a terminal: the cells of each line two spaces apart, in its encoding.
std::string SeriesListing(const std::vector<std::vector<std::string>>& lines);

// 0 each unit holds what was sent or held it already; 3 one failed; else 4 one holds other
// values; else 1 one was not sent for its changes or its generation.
int ExitOfSeries(const std::vector<SeriesRow>& rows);

// "rows": each with its "number", "time", "port", "generation", "result" and the list's
// words under "message".
QJsonObject SeriesJson(const SeriesOutcome& outcome, const TextTable& texts,
                       const DisplayTexts& displayTexts);

} // namespace qk7
