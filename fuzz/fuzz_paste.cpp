#include <cstdint>
#include <string>

#include "model/ModeSheet.h"
#include "model/StandardValues.h"

using namespace qk7;

namespace {

// CR LF, LF and CR each end a row.
std::string WithLineFeeds(std::string text) {
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;)
        text.erase(at, 1);
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

PlainGrid StandardGrid() {
    ModeTable modes{};
    DisplayTexts displayTexts;
    LoadStandardValuesFrom("", modes, displayTexts);
    PlainGrid grid;
    SetUpGrid(displayTexts, grid);
    ShowStandardValues(modes, displayTexts, grid);
    return grid;
}

} // namespace

// Pasted text, the first two bytes choosing the row and the sheet column it goes to: it
// changes nothing above or left of there, reads the same whatever ends its lines, and what
// it gives copies and pastes back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int row = 1 + data[0] % ModeCount;
    const std::size_t column = data[1] % ModeColumns.size();
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    static const PlainGrid before = StandardGrid();

    PlainGrid grid = before;
    const PasteReport report = PasteCells(text, row, column, grid);
    for (int r = 1; r <= ModeCount; ++r) {
        const SheetRow was = SheetRowOf(before, r, '.');
        const SheetRow is = SheetRowOf(grid, r, '.');
        for (std::size_t c = 0; c < ModeColumns.size(); ++c)
            if ((r < row || c < column) && was[c] != is[c]) __builtin_trap();
    }

    PlainGrid alike = before;
    const PasteReport alikeReport = PasteCells(WithLineFeeds(text), row, column, alike);
    if (!(alike == grid) || alikeReport.untaken != report.untaken ||
        alikeReport.beyondEdge != report.beyondEdge)
        __builtin_trap();

    std::vector<int> rows;
    for (int r = 1; r <= ModeCount; ++r)
        rows.push_back(r);
    for (const char decimal : {'.', ','}) {
        PlainGrid back = before;
        const PasteReport again = PasteCells(CopyRows(grid, rows, decimal), 1, 0, back);
        if (!(EditableContents(back) == EditableContents(grid)) || !again.untaken.empty() ||
            again.beyondEdge != 0)
            __builtin_trap();
    }
    return 0;
}
