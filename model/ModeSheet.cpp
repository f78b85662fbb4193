#include "model/ModeSheet.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "model/CellConversions.h"
#include "text/Utf8.h"

namespace qk7 {

namespace {

constexpr int FirstModeRow = 1;
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Replaced(std::string text, char from, char to) {
    std::ranges::replace(text, from, to);
    return text;
}

// What typing the text into a cell of the grid column leaves there.
std::string AsTyped(int gridColumn, const std::string& text, ColumnTable columns) {
    std::string typed;
    for (const char c : text)
        if (const std::optional<char> kept = FilterGridKey(gridColumn, c, columns);
            kept && !IsControl(*kept))
            typed += *kept;
    return typed;
}

// A spreadsheet takes a cell that begins so for a formula (or a link): an apostrophe
// first keeps it text, as typing it does. One that begins with an apostrophe gets another,
// so that reading takes exactly one away.
constexpr std::string_view FormulaStarts = "=+-@'";

std::string AsSpreadsheetText(const std::string& text) {
    return !text.empty() && FormulaStarts.find(text.front()) != std::string_view::npos ? "'" + text
                                                                                       : text;
}

std::string FromSpreadsheetText(const std::string& field) {
    return field.starts_with('\'') ? field.substr(1) : field;
}

std::string CsvField(const std::string& cell, char separator) {
    const std::string text = AsSpreadsheetText(cell);
    const bool plain =
        text.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos &&
        Trimmed(text) == text;
    if (plain) return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t at = 0; at < fields.size(); ++at)
        line += (at ? std::string(1, separator) : std::string()) + CsvField(fields[at], separator);
    return line + "\r\n";
}

struct CsvRecord {
    int line = 0; // where it starts
    std::vector<std::string> fields;
    bool closed = true; // false: a quote runs to the end of the line
};

// The one of ";" and "," that the first line has more of outside quotes; a text may hold
// the other.
char SeparatorOf(const std::string& text) {
    bool quoted = false;
    int semicolons = 0;
    int commas = 0;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        semicolons += c == ';';
        commas += c == ',';
    }
    return semicolons > commas ? ';' : ',';
}

std::vector<CsvRecord> CsvRecords(const std::string& text, char separator) {
    std::vector<CsvRecord> records;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        CsvRecord record{.line = line, .fields = {std::string()}};
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '\n') ++line;
            // No cell holds a line break: a quote that has not closed by the end of its
            // line ends with the line, which then gives no row.
            if (quoted && c == '\n') {
                ++at;
                break;
            }
            if (quoted) {
                if (c != '"')
                    record.fields.back() += c;
                else if (at + 1 < text.size() && text[at + 1] == '"')
                    record.fields.back() += text[++at];
                else
                    quoted = false;
            } else if (c == '"' && record.fields.back().empty()) {
                // A quote opens only a cell's text; within it, it is an inch mark.
                quoted = true;
            } else if (c == separator) {
                record.fields.emplace_back();
            } else if (c == '\n') {
                ++at;
                break;
            } else if (c != '\r') {
                record.fields.back() += c;
            }
        }
        record.closed = !quoted;
        records.push_back(std::move(record));
    }
    return records;
}

bool IsEmptyRecord(const CsvRecord& record) {
    return std::ranges::all_of(record.fields,
                               [](const std::string& field) { return Trimmed(field).empty(); });
}

std::optional<int> ModeNumber(const std::string& field) {
    const std::optional<std::int32_t> number = ReadWholeNumber(Trimmed(field));
    if (!number || *number < 1 || *number > ModeCount) return std::nullopt;
    return *number;
}

// The row a record gives, or nullopt. The fields are Windows-1252 by now.
std::optional<CsvRow> RowOf(const std::vector<std::string>& fields, ColumnTable columns) {
    // The mode number, then the sheet's cells.
    const std::size_t fieldCount = 1 + columns.size();
    if (fields.size() < fieldCount) return std::nullopt;
    // Spreadsheets may add empty cells at the end.
    if (!std::all_of(fields.begin() + static_cast<std::ptrdiff_t>(fieldCount), fields.end(),
                     [](const std::string& field) { return Trimmed(field).empty(); }))
        return std::nullopt;
    const std::optional<int> mode = ModeNumber(fields[0]);
    if (!mode) return std::nullopt;
    CsvRow row{.mode = *mode, .cells = {}};
    for (std::size_t column = 0; column < columns.size(); ++column) {
        std::string cell = FromSpreadsheetText(fields[column + 1]);
        if (!IsReadableSheetCell(column, cell, columns)) return std::nullopt;
        row.cells.push_back(std::move(cell));
    }
    return row;
}

// UTF-16 as spreadsheets save "Unicode text", with its byte-order mark, as UTF-8 with one.
std::string WithUtf8Mark(const std::string& bytes) {
    for (const bool bigEndian : {false, true}) {
        if (!bytes.starts_with(bigEndian ? "\xFE\xFF" : "\xFF\xFE")) continue;
        const std::optional<std::string> utf8 = Utf8FromUtf16(bytes.substr(2), bigEndian);
        if (utf8) return ByteOrderMark + *utf8;
    }
    return bytes;
}

// On or off as a spreadsheet or a person writes it; nullopt for anything else.
std::optional<bool> SwitchValue(const std::string& text) {
    std::string value = Trimmed(text);
    std::ranges::transform(value, value.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    for (const char* on : {"1", "ja", "yes", "x"})
        if (value == on) return true;
    for (const char* off : {"0", "nein", "no", ""})
        if (value == off) return false;
    return std::nullopt;
}

bool IsNumberText(const std::string& text) {
    const std::string value = Trimmed(text);
    return !value.empty() &&
           std::ranges::count_if(value, [](char c) { return c == ',' || c == '.'; }) <= 1 &&
           std::ranges::all_of(
               value, [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; });
}

// The lines of pasted text, cut into cells at the tabs; CR LF, LF and CR alone each end a
// line, and a last line break ends no line.
std::vector<std::vector<std::string>> PastedLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + (text.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1);
        std::vector<std::string>& cells = lines.emplace_back();
        std::size_t cellStart = 0;
        for (std::size_t cellEnd; (cellEnd = line.find('\t', cellStart)) != std::string::npos;
             cellStart = cellEnd + 1)
            cells.push_back(line.substr(cellStart, cellEnd - cellStart));
        cells.push_back(line.substr(cellStart));
    }
    return lines;
}

// Words in at least two cells and neither a number nor a switch anywhere: the headings a
// spreadsheet copies with its rows.
bool IsHeadingLine(const std::vector<std::string>& cells) {
    const auto words = std::ranges::count_if(
        cells, [](const std::string& cell) { return !Trimmed(cell).empty(); });
    return words >= 2 && std::ranges::none_of(cells, [](const std::string& cell) {
               return IsNumberText(cell) || (SwitchValue(cell) && !Trimmed(cell).empty());
           });
}

// A mode's number and then a name, as a spreadsheet copies a row with its number. A cell
// for each column is a row from the name on, as CopyRows gives it, whatever its name: a
// name "12" before an empty lead time is no number.
bool StartsWithModeNumber(const std::vector<std::string>& cells, ColumnTable columns) {
    return cells.size() >= 2 && cells.size() != columns.size() && ModeNumber(cells[0]) &&
           !IsNumberText(cells[1]);
}

} // namespace

SheetForm SheetFormFor(char decimal) {
    return decimal == ',' ? SheetForm{',', ';'} : SheetForm{'.', ','};
}

SheetRow SheetRowOf(const Grid& grid, int row, char decimal, ColumnTable columns) {
    SheetRow cells;
    for (const ModeColumn& column : columns) {
        if (column.kind == ColumnKind::Switch)
            cells.emplace_back(
                grid.Switch(SwitchBox(column.switchColumn, row - FirstModeRow)) ? "1" : "0");
        else if (column.kind == ColumnKind::Time)
            cells.push_back(Replaced(grid.Cell(column.gridColumn, row), '.', decimal));
        else
            cells.push_back(grid.Cell(column.gridColumn, row));
    }
    return cells;
}

bool IsReadableSheetCell(std::size_t column, const std::string& text, ColumnTable columns) {
    if (columns[column].kind != ColumnKind::Switch) return std::ranges::none_of(text, IsControl);
    return SwitchValue(text).has_value();
}

bool PutSheetCell(std::size_t column, const std::string& text, int row, Grid& grid,
                  ColumnTable columns) {
    const ModeColumn& kind = columns[column];
    if (kind.kind != ColumnKind::Switch) {
        // Blanks around a number are no part of it; a name keeps them.
        const std::string typed = AsTyped(kind.gridColumn, text, columns);
        grid.SetCell(kind.gridColumn, row, kind.kind == ColumnKind::Name ? typed : Trimmed(typed));
        return true;
    }
    const std::optional<bool> on = SwitchValue(text);
    if (on) grid.SetSwitch(SwitchBox(kind.switchColumn, row - FirstModeRow), *on);
    return on.has_value();
}

std::string WriteModesCsv(const Grid& grid, const std::vector<std::string>& header, SheetForm form,
                          ColumnTable columns) {
    std::vector<std::vector<std::string>> lines{header};
    for (int row = FirstModeRow; row < FirstModeRow + ModeCount; ++row) {
        const SheetRow cells = SheetRowOf(grid, row, form.decimal, columns);
        std::vector<std::string> fields{std::to_string(row)};
        fields.insert(fields.end(), cells.begin(), cells.end());
        lines.push_back(std::move(fields));
    }
    return WriteCsv(lines, form.separator);
}

std::string WriteCsv(const std::vector<std::vector<std::string>>& lines, char separator) {
    std::string text;
    for (const std::vector<std::string>& fields : lines)
        text += CsvLine(fields, separator);
    return ByteOrderMark + Utf8FromCp1252(text);
}

CsvContents ReadModesCsv(const std::string& file, ColumnTable columns) {
    const std::string bytes = WithUtf8Mark(file);
    const bool marked = bytes.starts_with(ByteOrderMark);
    const std::string text = marked ? bytes.substr(3) : bytes;
    const bool utf8 = marked || IsValidUtf8(text);
    CsvContents contents;
    std::set<int> modesSeen;
    bool first = true;
    for (CsvRecord& record : CsvRecords(text, SeparatorOf(text))) {
        if (record.closed && IsEmptyRecord(record)) continue;
        bool decoded = record.closed;
        for (std::string& field : record.fields) {
            if (!utf8) continue;
            const std::optional<std::string> cp1252 = Cp1252FromUtf8(field);
            if (cp1252)
                field = *cp1252;
            else
                decoded = false;
        }
        const bool header = first && !ReadWholeNumber(Trimmed(record.fields[0]));
        first = false;
        if (header) continue;
        const std::optional<CsvRow> row = decoded ? RowOf(record.fields, columns) : std::nullopt;
        if (row && modesSeen.insert(row->mode).second)
            contents.rows.push_back(*row);
        else
            contents.unreadLines.push_back(record.line);
    }
    return contents;
}

std::string UnreadLineList(const std::vector<int>& lines) {
    std::string list;
    for (std::size_t at = 0; at < std::min(lines.size(), NamedUnreadLines); ++at)
        list += (at ? ", " : "") + std::to_string(lines[at]);
    if (lines.size() > NamedUnreadLines)
        list += " ... (+" + std::to_string(lines.size() - NamedUnreadLines) + ")";
    return list;
}

void PutCsvRows(const CsvContents& contents, Grid& grid, ColumnTable columns) {
    for (const CsvRow& row : contents.rows)
        for (std::size_t column = 0; column < row.cells.size(); ++column)
            PutSheetCell(column, row.cells[column], row.mode, grid, columns);
}

std::string CopyRows(const Grid& grid, const std::vector<int>& rows, char decimal,
                     ColumnTable columns) {
    std::string text;
    for (const int row : rows) {
        const SheetRow cells = SheetRowOf(grid, row, decimal, columns);
        for (std::size_t at = 0; at < cells.size(); ++at)
            text += (at ? "\t" : "") + cells[at];
        text += '\n';
    }
    return text;
}

PasteReport PasteCells(const std::string& text, int row, std::size_t column, Grid& grid,
                       ColumnTable columns) {
    std::vector<std::vector<std::string>> lines = PastedLines(text);
    if (lines.size() > 1 && IsHeadingLine(lines.front())) lines.erase(lines.begin());
    const auto startsWithModeNumber = [columns](const std::vector<std::string>& cells) {
        return StartsWithModeNumber(cells, columns);
    };
    if (columns[column].kind == ColumnKind::Name && !lines.empty() &&
        std::ranges::all_of(lines, startsWithModeNumber))
        for (std::vector<std::string>& cells : lines)
            cells.erase(cells.begin());
    PasteReport report;
    for (const std::vector<std::string>& cells : lines) {
        for (std::size_t at = 0; at < cells.size(); ++at) {
            if (row >= FirstModeRow + ModeCount || column + at >= columns.size())
                ++report.beyondEdge;
            else if (!PutSheetCell(column + at, cells[at], row, grid, columns))
                report.untaken.push_back({row, column + at, cells[at]});
        }
        ++row;
    }
    return report;
}

std::size_t SheetColumnAt(int gridColumn, ColumnTable columns) {
    for (std::size_t at = 0; at < columns.size(); ++at)
        if (columns[at].gridColumn == gridColumn) return at;
    return 0;
}

} // namespace qk7
