/*
 * Words what a paste could not take, once as marks on the switch boxes and once as a single
 * report. Both walk the same list of untaken cells, whose rows count from 1 and whose columns
 * index ModeColumns.
 */
#include "messages/PasteWords.h"

#include "messages/ModePage.h"
#include "model/ModeColumns.h"

namespace qk7 {

namespace {

std::string Quoted(const UntakenCell& cell) {
    return "'" + cell.text + "'";
}

} // namespace

std::vector<SwitchMark> PasteMarks(const PasteReport& report, const TextTable& texts) {
    std::vector<SwitchMark> marks;
    for (const UntakenCell& cell : report.untaken) {
        const ModeColumn& kind = ModeColumns[cell.column];
        marks.push_back({SwitchBox(kind.switchColumn, cell.row - 1),
                         FillIn(texts[TextPasteNotTaken], {Quoted(cell)})});
    }
    return marks;
}

std::string PasteReportWords(const PasteReport& report, const TextTable& texts) {
    // The header starts with the mode number, so a cell's column 0 is header[1]. The default
    // columns are needed because cell.column counts in ModeColumns.
    const std::vector<std::string> header = SheetHeader(texts);
    std::string cells;
    for (const UntakenCell& cell : report.untaken)
        cells += (cells.empty() ? "" : ", ") +
                 FillIn(texts[TextCellPlace], {std::to_string(cell.row), header[cell.column + 1]}) +
                 ": " + Quoted(cell);
    std::string told = cells.empty() ? "" : FillIn(texts[TextPasteNotTaken], {cells});
    if (report.beyondEdge > 0)
        told += (told.empty() ? "" : "\n") +
                FillIn(texts[TextPasteBeyondEdge], {std::to_string(report.beyondEdge)});
    return told;
}

} // namespace qk7
