// A column the tool does not know, described in this file alone: a pause after each run, in
// tenths. The grid widget, the page, the CSV sheet and the standard-values file carry it
// from its row in the column table.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QProcess>

#include <sstream>
#include <vector>

#include "i18n/ApplyTexts.h"
#include "messages/ModePage.h"
#include "model/ModeSheet.h"
#include "model/StandardValuesWriter.h"
#include "paper/ModePagePainter.h"
#include "support/NotOnWindows.h"
#include "support/TempDir.h"
#include "ui/Accessibility.h"
#include "ui/GridWidget.h"
#include "ui/SwitchColumns.h"

using namespace qk7;

namespace {

constexpr auto PauseLine = static_cast<StandardValue>(100); // the line of no real column
constexpr int ColumnPause = GridColumns;                    // after the real columns
constexpr int SlotPause = SlotRepetitions + 1;

// The real columns, then the pause: last in a mode group of the standard-values file.
const std::vector<ModeColumn> Columns = [] {
    std::vector<ModeColumn> columns(ModeColumns.begin(), ModeColumns.end());
    columns.push_back({.line = PauseLine,
                       .kind = ColumnKind::Time,
                       .gridColumn = ColumnPause,
                       .switchColumn = -1,
                       .value = SlotPause,
                       .keys = KeyRule::Decimal,
                       .file = {0, 600},
                       .fileName = "pause time in tenths",
                       .key = "pauseTime",
                       .header = -1,
                       .flag = 0,
                       .pageShare = 0.12,
                       .words = {.heading = "Pause",
                                 .legend = "Pause = Zeit nach dem Lauf (0 - 60 s)",
                                 .field = "Pausenzeit"}});
    return columns;
}();

const DisplayTexts Labels = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

ModeTable PausingModes() {
    ModeTable modes{};
    modes[0] = {.values = {70, 80, 20, 1, 125}, .ModeFlags = ModeFlagEndless, .ModeName = "Duell"};
    modes[2] = {.values = {70, 40, 20, 5, 7}, .ModeName = "Zelto"};
    return modes;
}

TextTable BuiltInTexts() {
    TextTable texts;
    LoadBuiltInTexts(texts);
    return texts;
}

// Without the pause lines the file is byte for byte the one of the real columns.
std::string WithoutPauseLines(const std::string& file) {
    std::istringstream in(file);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find(" pause time in tenths") == std::string::npos) kept += line + '\n';
    return kept;
}

TEST(NewColumn, TheStandardValuesFileCarriesItAfterTheRealLines) {
    ModeTable modes = PausingModes();
    const StandardValuesText file = WriteStandardValues(modes, Labels, Columns);
    EXPECT_NE(file.bytes.find("125\t# mode 1 pause time in tenths\r\n"), std::string::npos);
    EXPECT_EQ(WithoutPauseLines(file.bytes), WriteStandardValues(modes, Labels).bytes);
    EXPECT_TRUE(file.losses.empty());

    std::istringstream in(file.bytes);
    ModeTable loaded{};
    DisplayTexts loadedTexts;
    ReadStandardValues(in, loaded, loadedTexts, {}, Columns);
    EXPECT_EQ(loaded[0].values[SlotPause], 125);
    EXPECT_EQ(loaded[2].values[SlotPause], 7);
    EXPECT_EQ(loaded[2].Repetitions(), 5);

    // Its own limits hold for it as the real columns' for them.
    modes[0].values[SlotPause] = 700;
    EXPECT_EQ(WriteStandardValues(modes, Labels, Columns).losses,
              (std::vector<ValueDifference>{{{PauseLine, 0}, "700", "600"}}));
}

TEST(NewColumn, TheSheetWritesAndReadsItAsTheLastCell) {
    PlainGrid grid(Columns);
    ShowModeValues(PausingModes(), grid, Columns);
    EXPECT_EQ(grid.Cell(ColumnPause, 1), "12.5");

    const TextTable texts = BuiltInTexts();
    const std::vector<std::string> header = SheetHeader(texts, Columns);
    EXPECT_EQ(header.back(), "Pause (s)");
    const std::string csv = WriteModesCsv(grid, header, SheetFormFor(','), Columns);
    EXPECT_NE(csv.find("\r\n1;;7,0;8,0;2,0;1;1;0;12,5\r\n"), std::string::npos) << csv;

    const CsvContents contents = ReadModesCsv(csv, Columns);
    EXPECT_TRUE(contents.unreadLines.empty());
    PlainGrid read(Columns);
    PutCsvRows(contents, read, Columns);
    EXPECT_EQ(read.Cell(ColumnPause, 1), "12.5");
    EXPECT_EQ(read.Cell(ColumnPause, 3), "0.7");
    // A sheet of the real columns has a cell less than a row of this one.
    EXPECT_TRUE(ReadModesCsv(csv).rows.empty());

    // Copied and pasted as spreadsheets do it, the last cell is the pause.
    EXPECT_EQ(CopyRows(read, {1}, ',', Columns), "\t7,0\t8,0\t2,0\t1\t1\t0\t12,5\n");
    EXPECT_EQ(PasteCells("3,5", 2, SheetColumnAt(ColumnPause, Columns), read, Columns).beyondEdge,
              0);
    EXPECT_EQ(read.Cell(ColumnPause, 2), "3.5");
}

TEST(NewColumn, TheGridWidgetHasItsCellsAndTakesItsKeys) {
    GridWidget cells(nullptr, Columns);
    SwitchColumns switches(nullptr);
    WidgetGrid grid(cells, switches);
    ASSERT_EQ(cells.columnCount(), GridColumns + 1);
    ShowModeValues(PausingModes(), grid, Columns);
    EXPECT_EQ(cells.text(ColumnPause, 1), QStringLiteral("12.5"));
    // A time's comma becomes the point in its cell too.
    EXPECT_EQ(CellValidator(ColumnPause, cells.columns(), nullptr).taken(QStringLiteral("3,5")),
              "3.5");

    cells.setText(ColumnPause, 0, QStringLiteral("Pause"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&cells);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->columnCount(), GridColumns);
    EXPECT_EQ(table->tableInterface()->columnDescription(ColumnPause - 1), QStringLiteral("Pause"));
    EXPECT_EQ(AccessibleCellIndex(cells, ColumnPause, 1), 2 * (GridColumns + 1) - 1);
}

TEST(NewColumn, ThePageAndTheLegendGiveItsOwnWords) {
    const TextTable texts = BuiltInTexts();
    const ModePage page = MakeModePage("COM1", "heute", PausingModes(), Labels, texts, Columns);
    EXPECT_EQ(page.header.back(), "Pause");
    EXPECT_EQ(page.rows.front().back(), "12,5 s");
    EXPECT_EQ(LegendLine(texts, Columns.back(), Labels, {}),
              "Pause = Zeit nach dem Lauf (0 - 60 s)");

    QK7_NOT_ON_WINDOWS("the page is read back with poppler's pdftotext, a Linux program");
    TempDir dir;
    const std::string path = dir.Write("page.pdf", ModePagePdf(page).toStdString());
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const std::string words = text.readAllStandardOutput().toStdString();
    EXPECT_NE(words.find("Pause"), std::string::npos) << words;
    EXPECT_NE(words.find("12,5 s"), std::string::npos) << words;
}

} // namespace
