/*
 * Words the list of a series of units: its header, its rows, the result of each unit and the
 * closing summaries. ShownRow turns a SeriesRow into a row for keeping, with its result already
 * worded by SeriesResultText. SeriesCells and SeriesTable then only arrange such rows, so a result
 * stays in the language it was worded in even under a header in another one. SeriesSummary counts
 * by the result strings the rows carry, not by their wording.
 */
#include "messages/SeriesWords.h"

#include <algorithm>

#include "messages/TransferMessages.h"

namespace qk7 {

namespace {

// The message and why, on one line.
std::string OneLine(const TransferMessage& message) {
    std::string line = message.detail.empty() ? message.text : message.text + " " + message.detail;
    // The text may hold line breaks, such as the one MessageFor puts before what the unit took;
    // each becomes a space.
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

// Lists differing values first, then differing bytes, parted by semicolons: two values and one
// byte entry give three parts.
std::string KeptOtherwiseText(const SessionResult& session, const TextTable& texts) {
    std::string list;
    const auto add = [&](const std::string& field, const std::string& sent,
                         const std::string& held) {
        list += (list.empty() ? "" : "; ") + FillIn(texts[TextBytesDiffer], {field, sent, held});
    };
    for (const ValueDifference& difference : session.differences)
        add(FieldName(difference.field, texts), difference.wanted, difference.kept);
    for (const ByteDifference& bytes : session.bytes)
        add(ImageFieldName(bytes.field, texts), HexBytes(bytes.sent), HexBytes(bytes.held));
    return FillIn(texts[TextSeriesKeptOtherwise], {list});
}

// A failed backup is told from session.backup, which is dereferenced only after BackupFailed()
// says so; otherwise the last transfer gives the reason. Empty when that transfer has no message,
// as after a cancelled one.
std::string FailedText(const SessionResult& session, const TextTable& texts,
                       const DisplayTexts& displayTexts) {
    if (session.BackupFailed())
        return OneLine(BackupFailedMessage(*session.backup, texts, displayTexts));
    // The series sends again with its own button.
    const std::optional<TransferMessage> message =
        MessageFor(session.Last(), texts, displayTexts, TextSeriesSendAgain);
    return message ? OneLine(*message) : std::string();
}

} // namespace

std::vector<std::string> SeriesHeader(const TextTable& texts) {
    return {texts[TextSeriesNumber], texts[TextSeriesTime], texts[TextSeriesPort],
            texts[TextHistoryGeneration], texts[TextSeriesResult]};
}

SeriesEntry::Row ShownRow(const SeriesRow& row, const TextTable& texts,
                          const DisplayTexts& displayTexts) {
    return KeptRow(row, SeriesResultText(row, texts, displayTexts));
}

std::vector<std::string> SeriesCells(const SeriesEntry::Row& row, const std::string& time) {
    // The order of the cells has to follow SeriesHeader, as SeriesTable puts both into one table.
    return {std::to_string(row.number), time, row.port, row.generation, row.shown};
}

std::vector<std::vector<std::string>>
SeriesTable(const std::vector<SeriesEntry::Row>& rows,
            const std::function<std::string(std::int64_t time)>& timeText, const TextTable& texts) {
    std::vector<std::vector<std::string>> table{SeriesHeader(texts)};
    for (const SeriesEntry::Row& row : rows)
        table.push_back(SeriesCells(row, timeText(row.time)));
    return table;
}

std::string SeriesSummary(const SeriesEntry& series, const TextTable& texts) {
    static constexpr std::pair<const char*, TextSlot> Counted[] = {
        {"done", TextSeriesCountDone},
        {"kept-otherwise", TextSeriesCountKeptOtherwise},
        {"failed", TextSeriesCountFailed},
        {"not-sent", TextSeriesCountNothingSent}};
    std::string counts;
    for (const auto& [result, slot] : Counted) {
        const auto count = std::ranges::count(series.rows, result, &SeriesEntry::Row::result);
        // Results that no unit came to are left out: three done and two failed give two counts and
        // a total of 5. A row whose result string is not in Counted adds to the total alone.
        if (count > 0)
            counts += (counts.empty() ? "" : ", ") + FillIn(texts[slot], {std::to_string(count)});
    }
    if (series.rows.size() == 1) return FillIn(texts[TextHistorySeriesSummaryOne], {counts});
    return FillIn(texts[TextHistorySeriesSummary], {std::to_string(series.rows.size()), counts});
}

std::string SeriesEndedText(std::size_t units, const TextTable& texts) {
    if (units == 1) return texts[TextSeriesEndedOne];
    return FillIn(texts[TextSeriesEnded], {std::to_string(units)});
}

std::string SeriesResultText(const SeriesRow& row, const TextTable& texts,
                             const DisplayTexts& displayTexts) {
    switch (row.result) {
    case SeriesResult::Done:
        return texts[TextSeriesDone];
    case SeriesResult::KeptOtherwise:
        return KeptOtherwiseText(row.session, texts);
    case SeriesResult::Failed:
        return FillIn(texts[TextSeriesFailed], {FailedText(row.session, texts, displayTexts)});
    case SeriesResult::NothingSent:
        return texts[row.session.alreadyHeld ? TextSeriesAlreadyHeld : TextSeriesNothingSent];
    }
    return {};
}

} // namespace qk7
