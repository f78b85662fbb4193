/*
 * Runs the console's side of a series of sendings and turns its rows into text, JSON and an exit
 * status. NextUnit gives the series its next step and RowDone takes a finished row; sent_ is the
 * one member that changes between the calls. SeriesLines makes the table whose lines SeriesListing
 * joins for the terminal, and SeriesJson takes its exit status from ExitOfSeries.
 */
#include "cli/SeriesConsole.h"

#include <algorithm>
#include <iostream>

#include <QJsonArray>

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "cli/JsonOutput.h"
#include "messages/SeriesWords.h"
#include "paper/ModePagePainter.h"

namespace qk7 {

namespace {

const char* ResultKey(SeriesResult result) {
    switch (result) {
    case SeriesResult::Done:
        return "done";
    case SeriesResult::KeptOtherwise:
        return "keptOtherwise";
    case SeriesResult::Failed:
        return "failed";
    case SeriesResult::NothingSent:
        return "notSent";
    }
    return "";
}

} // namespace

// The texts, the display texts and the input are kept as references and must outlive the operator.
ConsoleSeriesOperator::ConsoleSeriesOperator(std::vector<std::string> ports, bool asks,
                                             const TextTable& texts,
                                             const DisplayTexts& displayTexts, std::istream& input,
                                             bool tells)
    : ports_(std::move(ports)), asks_(asks), texts_(texts), displayTexts_(displayTexts),
      input_(input), tells_(tells) {}

SeriesStep ConsoleSeriesOperator::NextUnit(const std::vector<SeriesRow>& rows) {
    if (!asks_) {
        // Each port has had its turn; with no ports the series ends at once.
        if (sent_ == ports_.size()) return {};
        return {.kind = SeriesStep::Kind::Next, .port = ports_[sent_++]};
    }
    std::cerr << ConsoleWords(texts_[TextSeriesPrompt]) << '\n';
    if (!rows.empty()) std::cerr << ConsoleWords(texts_[TextSeriesConsoleRepeat]) << '\n';
    std::cerr.flush();
    std::string answer;
    if (!std::getline(input_, answer)) return {};
    // getline leaves the carriage return of a CRLF line; with it an empty line would no longer
    // look empty and would end the series.
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    // sent_ runs on and the remainder picks the port: with two ports the values 0, 1, 2 give the
    // first, the second and the first again.
    if (answer.empty())
        return {.kind = SeriesStep::Kind::Next, .port = ports_[sent_++ % ports_.size()]};
    // Fewer than nine characters keep the number within int, so std::stoi cannot overflow.
    if (IsPortIndex(answer) && answer.size() < 9) {
        const int number = std::stoi(answer);
        // With three rows "3" takes rows[2], while "0" and "4" end the series. A repeat leaves
        // sent_ alone, so the turn of the ports goes on where it was.
        if (number >= 1 && number <= static_cast<int>(rows.size()))
            return {
                .kind = SeriesStep::Kind::Repeat, .port = rows[number - 1].port, .number = number};
    }
    return {};
}

void ConsoleSeriesOperator::RowDone(const SeriesRow& row) {
    if (!tells_) return;
    // The table is made for this one row and only its last line is printed, so a header above it
    // does not come again with each unit.
    const std::vector<std::vector<std::string>> lines = SeriesLines({row}, texts_, displayTexts_);
    std::cerr << SeriesListing({lines.back()}) << std::flush;
}

std::vector<std::vector<std::string>> SeriesLines(const std::vector<SeriesRow>& rows,
                                                  const TextTable& texts,
                                                  const DisplayTexts& displayTexts) {
    std::vector<SeriesEntry::Row> shown;
    for (const SeriesRow& row : rows)
        shown.push_back(ShownRow(row, texts, displayTexts));
    return SeriesTable(shown, TimeOfDay, texts);
}

std::string SeriesListing(const std::vector<std::vector<std::string>>& lines) {
    std::string listing;
    for (const std::vector<std::string>& cells : lines) {
        std::string line;
        for (const std::string& cell : cells)
            line += (line.empty() ? "" : "  ") + ConsoleText(cell);
        listing += line + '\n';
    }
    return listing;
}

// The gravest result decides, whatever the order of the rows: one Failed among several
// KeptOtherwise gives ExitFailed. No rows at all give ExitDone.
int ExitOfSeries(const std::vector<SeriesRow>& rows) {
    const auto any = [&](SeriesResult result) {
        return std::ranges::any_of(rows,
                                   [&](const SeriesRow& row) { return row.result == result; });
    };
    if (any(SeriesResult::Failed)) return ExitFailed;
    if (any(SeriesResult::KeptOtherwise)) return ExitVerifyFailed;
    // NothingSent covers two cases: a unit that already held the values counts as done, and only
    // one without alreadyHeld raises the status.
    const bool refused = std::ranges::any_of(rows, [](const SeriesRow& row) {
        return row.result == SeriesResult::NothingSent && !row.session.alreadyHeld;
    });
    return refused ? ExitChanged : ExitDone;
}

QJsonObject SeriesJson(const SeriesOutcome& outcome, const TextTable& texts,
                       const DisplayTexts& displayTexts) {
    QJsonArray rows;
    for (const SeriesRow& row : outcome.rows)
        rows.append(QJsonObject{
            {QStringLiteral("number"), row.number},
            {QStringLiteral("time"), JsonTime(row.time)},
            {QStringLiteral("port"), JsonPath(row.port)},
            {QStringLiteral("generation"),
             row.generation ? QString::fromUtf8(row.generation->name.data(),
                                                static_cast<qsizetype>(row.generation->name.size()))
                            : QString()},
            {QStringLiteral("result"), QString::fromLatin1(ResultKey(row.result))},
            {QStringLiteral("message"), JsonText(SeriesResultText(row, texts, displayTexts))}});
    QJsonObject document = CommandJson("send", ExitOfSeries(outcome.rows));
    document[QStringLiteral("rows")] = rows;
    if (!outcome.notKept.empty())
        document[QStringLiteral("notKept")] = QString::fromLocal8Bit(outcome.notKept);
    return document;
}

} // namespace qk7
