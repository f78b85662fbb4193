// max_len: 65536 (a CSV of 16 modes is under 2 KB)
#include <cstdint>
#include <set>
#include <string>

#include "model/ModeSheet.h"

using namespace qk7;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CsvContents read = ReadModesCsv(bytes);
    std::set<int> modes;
    for (const CsvRow& row : read.rows)
        if (row.mode < 1 || row.mode > ModeCount || !modes.insert(row.mode).second)
            __builtin_trap();
    PlainGrid grid;
    PutCsvRows(read, grid);
    PasteCells(bytes, 1, 0, grid);

    // Whatever the file put into the grid comes back unchanged through an export, in
    // either form.
    for (const char decimal : {',', '.'}) {
        const CsvContents again =
            ReadModesCsv(WriteModesCsv(grid, {"Nr.", "a;b", "\"c\""}, SheetFormFor(decimal)));
        PlainGrid back;
        PutCsvRows(again, back);
        if (!again.unreadLines.empty() || !(EditableContents(back) == EditableContents(grid)))
            __builtin_trap();
    }
    return 0;
}
