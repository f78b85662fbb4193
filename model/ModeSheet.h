#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Grid.h"
#include "model/ModeColumns.h"

namespace qk7 {

// The modes as a spreadsheet holds them: a row per mode, its cells in the order of
// the columns in force, times in seconds with the language's decimal sign, a switch as 1
// or 0. A sheet column is the position of its column in the table.

using SheetRow = std::vector<std::string>;

// What a spreadsheet of the language expects: German ones read "7,0" and separate the
// cells of a CSV line by ";", English ones "7.0" and ",".
struct SheetForm {
    char decimal;
    char separator;
};
SheetForm SheetFormFor(char decimal);

// The cells of grid row row (1..16) as the sheet shows them.
SheetRow SheetRowOf(const Grid& grid, int row, char decimal, ColumnTable columns = ModeColumns);

// Whether a cell can be taken as if typed: a switch "1"/"0", "ja"/"nein", "yes"/"no",
// "x"/empty, any other cell without control characters. Whether a time or a count is a
// number is the grid's marks' business, as for a typed cell.
bool IsReadableSheetCell(std::size_t column, const std::string& text,
                         ColumnTable columns = ModeColumns);

// Puts a sheet cell into grid row row through its column's key rule, as if it were typed
// (a time's comma becomes the point, a count keeps its digits); a switch it cannot read
// is left as it is. Returns whether the cell was taken.
bool PutSheetCell(std::size_t column, const std::string& text, int row, Grid& grid,
                  ColumnTable columns = ModeColumns);

// The header and all 16 rows as a CSV file in UTF-8 with a byte-order mark, which
// spreadsheets open with the right characters. header: the column names, Windows-1252.
std::string WriteModesCsv(const Grid& grid, const std::vector<std::string>& header, SheetForm form,
                          ColumnTable columns = ModeColumns);
// Any table so: lines of cells in Windows-1252, the first the header.
std::string WriteCsv(const std::vector<std::vector<std::string>>& lines, char separator);

struct CsvRow {
    int mode = 0; // 1..16
    SheetRow cells;
    bool operator==(const CsvRow&) const = default;
};
struct CsvContents {
    std::vector<CsvRow> rows;
    std::vector<int> unreadLines; // the numbers of the file's lines that give no row
};

// A CSV file of either form, in UTF-8 (with or without a byte-order mark), UTF-16 with
// its byte-order mark, or Windows-1252: a first line that is no mode's row is the header,
// empty lines are skipped. A line gives no row when it is not a mode number and a cell for
// each column, a cell is not readable, Windows-1252 cannot hold it, a quote in it does not end
// on its line, or its mode came before. A quote opens only at a cell's start.
CsvContents ReadModesCsv(const std::string& bytes, ColumnTable columns = ModeColumns);

// How many of the lines that give no row are named one by one; the rest are counted.
inline constexpr std::size_t NamedUnreadLines = 20;
// "3, 4, 6": the first NamedUnreadLines of them, then "... (+N)" for the rest.
std::string UnreadLineList(const std::vector<int>& lines);

// Puts the rows into the grid; rows the contents do not name stay as they are.
void PutCsvRows(const CsvContents& contents, Grid& grid, ColumnTable columns = ModeColumns);

// Grid rows as tab-separated lines, as spreadsheets copy and paste them.
std::string CopyRows(const Grid& grid, const std::vector<int>& rows, char decimal,
                     ColumnTable columns = ModeColumns);

// A pasted cell that was not taken.
struct UntakenCell {
    int row = 0;            // 1..16
    std::size_t column = 0; // the sheet's
    std::string text;
    bool operator==(const UntakenCell&) const = default;
};
struct PasteReport {
    std::vector<UntakenCell> untaken; // switches it cannot read
    int beyondEdge = 0;               // cells past the grid's last row or column
};

// Tab-separated text into the grid from row row and sheet column column on, each cell
// through its column's key rule. A first line of headings is skipped, and so is a first
// column of mode numbers in front of the names; what reaches past the grid's edge is
// left out and counted.
PasteReport PasteCells(const std::string& text, int row, std::size_t column, Grid& grid,
                       ColumnTable columns = ModeColumns);

// The sheet column of a grid column (the number column: the name's).
std::size_t SheetColumnAt(int gridColumn, ColumnTable columns = ModeColumns);

} // namespace qk7
