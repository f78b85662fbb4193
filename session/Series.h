#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/UnitSession.h"

namespace qk7 {

// What became of one unit of a series.
enum class SeriesResult {
    Done,          // sent, and read back as sent
    KeptOtherwise, // sent, but it gives back other values: the session's differences
    Failed,        // the backup, the sending or the read-back failed: the session says why
    NothingSent,   // it holds the settings already, or the sending was refused before it began
};

// A unit of the series, as its list shows it.
struct SeriesRow {
    int number = 0;        // its place in the series, from 1
    std::int64_t time = 0; // when its transfers ended, milliseconds since 1970, UTC
    std::string port{};
    const UnitGeneration* generation = nullptr; // nullptr: it never told
    SeriesResult result = SeriesResult::Failed;
    SessionResult session{}; // its backup, sending and read-back
};

// What the operator wants next, asked before each unit.
struct SeriesStep {
    enum class Kind {
        Next,   // the next unit is connected to port
        Repeat, // the unit of row `number` again, on port, sent even when it holds the settings
        End,
    };
    Kind kind = Kind::End;
    std::string port{};
    int number = 0;
};

// The window's or qk7ctl's side of a series: it asks the operator and shows the rows.
class SeriesOperator {
public:
    virtual ~SeriesOperator() = default;
    virtual SeriesStep NextUnit(const std::vector<SeriesRow>& rows) = 0;
    // A row that is new or done again.
    virtual void RowDone(const SeriesRow& row) = 0;
};

// The settings in force, which go to every unit as they are given.
struct SeriesRequest {
    PlainGrid grid{};
    UnitSettings settings{};
    std::optional<ImageToRestore> restore{};
    // Asked once in the series for each generation's list of what its units would get
    // otherwise; the answer holds for its later units.
    ConfirmChanges confirmChanges{};
    bool verifyAgainstGiven = false;
    bool sendWhenHeld = false; // also to a unit whose backup equals the settings
    // A row's result as the list shows it, which the history keeps too.
    std::function<std::string(const SeriesRow& row)> resultText{};
};

struct SeriesSeams {
    std::function<UnitSession(const std::string& port)> sessionOn;
    TransferRecords& records;
    std::function<std::int64_t()> now;
};

struct SeriesOutcome {
    std::vector<SeriesRow> rows;
    std::string notKept; // why the history could not keep the series; empty when it did
};

// One unit after another, each backed up into the history, sent to, read back and compared,
// as long as the operator connects one; a failure stops nothing but its unit. The series is
// kept in the history at its end, when it has a row.
SeriesOutcome RunSeries(const SeriesRequest& request, SeriesOperator& op, const SeriesSeams& seams);

// What the history keeps of a row; shown: its result as the list shows it.
SeriesEntry::Row KeptRow(const SeriesRow& row, const std::string& shown);
// What the history keeps of the rows.
SeriesEntry SeriesEntryOf(const std::vector<SeriesRow>& rows, std::int64_t time,
                          const std::function<std::string(const SeriesRow& row)>& resultText);

} // namespace qk7
