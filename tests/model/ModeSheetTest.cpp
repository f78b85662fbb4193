#include <gtest/gtest.h>

#include "model/ModeSheet.h"

using namespace qk7;

namespace {

const std::vector<std::string> Header = {"Nr.",
                                         "Bezeichnung",
                                         "Vorlaufzeit (s)",
                                         "Schusszeit (s)",
                                         "Nachlaufzeit (s)",
                                         "Wiederholungen",
                                         "Endlosbetrieb",
                                         "Wendescheibe"};

void PutRow(PlainGrid& grid, int row, const SheetRow& cells) {
    for (std::size_t column = 0; column < cells.size(); ++column)
        PutSheetCell(column, cells[column], row, grid);
}

// Names a spreadsheet must keep as they are: umlauts, all 16 characters, blanks at both
// ends and inside, the separators of both forms and a quote, and what a spreadsheet would
// take for a formula or a link (and an apostrophe, which keeps such text text).
PlainGrid TrickyGrid() {
    PlainGrid grid;
    PutRow(grid, 1,
           {"\xC4rger \xFC"
            "ber \xD6l",
            "7.0", "8.0", "2.0", "1", "1", "0"});
    PutRow(grid, 2, {"Sechzehn Zeichen", "0.5", "999.9", "9.9", "10", "0", "1"});
    PutRow(grid, 3, {"  Leer  davor", "12.5", "1.0", "0.0", "3", "1", "1"});
    PutRow(grid, 4, {"a;b,c \"d\"", "1.0", "2.0", "3.0", "4", "0", "0"});
    PutRow(grid, 6, {"=HYPERLINK(\"x\")", "1.0", "1.0", "0.0", "1", "0", "0"});
    PutRow(grid, 7, {"=cmd|'/Ccalc'!A1", "1.0", "1.0", "0.0", "1", "0", "0"});
    PutRow(grid, 8, {"+1", "1.0", "1.0", "0.0", "1", "0", "0"});
    PutRow(grid, 9, {"-Minus", "1.0", "1.0", "0.0", "1", "0", "0"});
    PutRow(grid, 10, {"@Summe", "1.0", "1.0", "0.0", "1", "0", "0"});
    PutRow(grid, 11, {"'Apostroph", "1.0", "1.0", "0.0", "1", "0", "0"});
    PutRow(grid, 16, {"Letzte \xDF", "99.9", "100.0", "0.1", "7", "1", "0"});
    return grid;
}

TEST(ModesCsv, RoundTripsTheGridInBothForms) {
    for (const char decimal : {',', '.'}) {
        const PlainGrid grid = TrickyGrid();
        const std::string csv = WriteModesCsv(grid, Header, SheetFormFor(decimal));
        const CsvContents read = ReadModesCsv(csv);
        EXPECT_TRUE(read.unreadLines.empty()) << decimal;
        EXPECT_EQ(read.rows.size(), 16u);
        PlainGrid back;
        PutCsvRows(read, back);
        EXPECT_EQ(EditableContents(back), EditableContents(grid)) << decimal;
    }
}

TEST(ModesCsv, WritesTheFormASpreadsheetOfTheLanguageExpects) {
    const PlainGrid grid = TrickyGrid();
    const std::string german = WriteModesCsv(grid, Header, SheetFormFor(','));
    EXPECT_TRUE(german.starts_with("\xEF\xBB\xBFNr.;Bezeichnung;Vorlaufzeit (s);"));
    EXPECT_NE(german.find("\r\n1;\xC3\x84rger \xC3\xBC"
                          "ber \xC3\x96l;7,0;8,0;2,0;1;1;0\r\n"),
              std::string::npos);
    EXPECT_NE(german.find("\r\n3;\"  Leer  davor\";12,5;"), std::string::npos);
    EXPECT_NE(german.find("\r\n4;\"a;b,c \"\"d\"\"\";1,0;"), std::string::npos);
    EXPECT_NE(german.find("\r\n5;;;;;;0;0\r\n"), std::string::npos);
    // Text, not formulas: an apostrophe first.
    EXPECT_NE(german.find("\r\n6;\"'=HYPERLINK(\"\"x\"\")\";1,0;"), std::string::npos);
    for (const char* name :
         {"7;'=cmd|'/Ccalc'!A1;", "8;'+1;", "9;'-Minus;", "10;'@Summe;", "11;''Apostroph;"})
        EXPECT_NE(german.find(std::string("\r\n") + name), std::string::npos) << name;
    const std::string english = WriteModesCsv(grid, Header, SheetFormFor('.'));
    EXPECT_NE(english.find("\r\n2,Sechzehn Zeichen,0.5,999.9,9.9,10,0,1\r\n"), std::string::npos);
    EXPECT_NE(english.find("\r\n4,\"a;b,c \"\"d\"\"\",1.0,"), std::string::npos);
}

TEST(ModesCsv, ReadsWindows1252AndLeavesOutTheLinesItCannotRead) {
    const std::string csv =
        "Nr.;Bezeichnung;VZ;SZ;NZ;RP;A;B\r\n"
        "1;Gr\xF6\xDF"
        "e;7,0;8,0;2,0;1;0;1\r\n"
        "2;zu kurz;7,0\r\n"                          // 3: too few cells
        "3;Steuer\x01zeichen;7,0;8,0;2,0;1;0;0\r\n"  // 4: a control character
        "\r\n"                                       // skipped
        "17;Nummer;7,0;8,0;2,0;1;0;0\r\n"            // 6: no such mode
        "1;nochmal;7,0;8,0;2,0;1;0;0\r\n"            // 7: mode 1 again
        "4;Schalter;7,0;8,0;2,0;1;ja;vielleicht\r\n" // 8: no switch
        "5;\"offen;7,0;8,0;2,0;1;0;0\r\n"            // 9: the quote does not end on its line
        "6;Scheibe 10\";7,0;8,0;2,0;1;0;0\r\n";      // an inch mark, no quote
    const CsvContents read = ReadModesCsv(csv);
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].mode, 1);
    EXPECT_EQ(read.rows[0].cells, (SheetRow{"Gr\xF6\xDF"
                                            "e",
                                            "7,0", "8,0", "2,0", "1", "0", "1"}));
    EXPECT_EQ(read.rows[1].mode, 6);
    EXPECT_EQ(read.rows[1].cells[0], "Scheibe 10\"");
    EXPECT_EQ(read.unreadLines, (std::vector<int>{3, 4, 6, 7, 8, 9}));
}

// What spreadsheets save as "Unicode text": UTF-16 of either byte order, with its mark.
TEST(ModesCsv, ReadsUtf16WithItsByteOrderMark) {
    const std::u16string text =
        u"Nr.;Bezeichnung;VZ;SZ;NZ;RP;A;B\r\n1;Gr\u00F6\u00DFe;7,0;8,0;2,0;1;0;1\r\n";
    for (const bool bigEndian : {false, true}) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        const CsvContents read = ReadModesCsv(bytes);
        EXPECT_TRUE(read.unreadLines.empty()) << bigEndian;
        ASSERT_EQ(read.rows.size(), 1u) << bigEndian;
        EXPECT_EQ(read.rows[0].cells[0], "Gr\xF6\xDF"
                                         "e");
    }
}

// A million unreadable lines make a list that still fits a box.
TEST(ModesCsv, NamesTheFirstTwentyUnreadLinesAndCountsTheRest) {
    std::vector<int> many;
    for (int line = 1; line <= 1000000; ++line)
        many.push_back(line);
    const std::string list = UnreadLineList(many);
    EXPECT_TRUE(list.starts_with("1, 2, 3, ")) << list;
    EXPECT_TRUE(list.ends_with(", 19, 20 ... (+999980)")) << list;
    EXPECT_EQ(UnreadLineList({3, 4, 9}), "3, 4, 9");
    EXPECT_EQ(UnreadLineList({}), "");
}

TEST(ModesCsv, TakesRowsWithoutHeaderExtraEmptyCellsAndCellsAsTyped) {
    const std::string csv = "2,Mit; Semikolon,1000.0,0.55,,12,1,\n"
                            "3,Rest,1,2,3,4,0,0,,\n"
                            "4,\xE2\x86\x92 Pfeil,1,2,3,4,0,0\n" // 3: Windows-1252 lacks the arrow
                            "5,Worte,sieben,1,2,drei,0,0\n";
    const CsvContents read = ReadModesCsv(csv);
    ASSERT_EQ(read.rows.size(), 3u);
    EXPECT_EQ(read.unreadLines, std::vector<int>{3});
    PlainGrid grid;
    grid.cells[ColumnName][6] = "bleibt";
    grid.switches[SwitchBox(1, 1)] = true;
    PutCsvRows(read, grid);
    EXPECT_EQ(grid.cells[ColumnName][2], "Mit; Semikolon");
    EXPECT_EQ(grid.cells[ColumnLead][2], "1000.0");
    EXPECT_EQ(grid.cells[ColumnShot][2], "0.55");
    EXPECT_EQ(grid.cells[ColumnRunOn][2], "");
    EXPECT_EQ(grid.cells[ColumnRepetitions][2], "12");
    EXPECT_TRUE(grid.switches[SwitchBox(0, 1)]);
    EXPECT_FALSE(grid.switches[SwitchBox(1, 1)]);
    EXPECT_EQ(grid.cells[ColumnName][6], "bleibt"); // no line names row 6
    // As if typed: the time is no number, which the grid marks; letters of a count are
    // not taken.
    EXPECT_EQ(grid.cells[ColumnLead][5], "sieben");
    EXPECT_EQ(grid.cells[ColumnRepetitions][5], "");
}

TEST(PasteCells, PutsABlockFromTheCurrentCellThroughEachColumnsKeyRule) {
    // Windows', Unix' and the old Mac's line ends, as other programs put text on the
    // clipboard.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end == "\r\n" ? "CR LF" : end == "\n" ? "LF" : "CR");
        PlainGrid grid;
        grid.cells[ColumnName][2] = "links";
        grid.cells[ColumnRepetitions][3] = "9";
        // Three rows of four cells from lead time on, as a German spreadsheet copies them.
        PasteCells("7,5\t8,0\t2,0\t3x" + end + "1\t2\t3\t4" + end + "0,5\t\t1.5\t10" + end, 2,
                   SheetColumnAt(ColumnLead), grid);
        EXPECT_EQ(grid.cells[ColumnName][2], "links");
        const std::vector<std::vector<std::string>> pasted = {
            {"7.5", "8.0", "2.0", "3"}, {"1", "2", "3", "4"}, {"0.5", "", "1.5", "10"}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(grid.cells[ColumnLead + column][2 + row], pasted[row][column])
                    << row << column;
        EXPECT_EQ(grid.cells[ColumnLead][5], "");
    }
}

TEST(PasteCells, LeavesOutAndCountsWhatReachesPastTheGrid) {
    PlainGrid grid;
    const PasteReport report =
        PasteCells("a\t1\t0\t9\nb\t0\tja\nc\t1\t1\n", 15, SheetColumnAt(ColumnRepetitions), grid);
    EXPECT_EQ(grid.cells[ColumnRepetitions][15], ""); // "a" holds no digit
    EXPECT_TRUE(grid.switches[SwitchBox(0, 14)]);     // row 15, A
    EXPECT_FALSE(grid.switches[SwitchBox(1, 14)]);    // row 15, B
    EXPECT_FALSE(grid.switches[SwitchBox(0, 15)]);    // row 16, A
    EXPECT_TRUE(grid.switches[SwitchBox(1, 15)]);     // "ja"
    // A fourth cell in row 15, and the third line, which would be row 17: a write there
    // would be caught by the sanitizer.
    EXPECT_EQ(report.beyondEdge, 4);
    EXPECT_TRUE(report.untaken.empty());
}

// Rows copied with their numbers or their headings land where the names are; switches
// read as a person writes them, and what is none is left and named.
TEST(PasteCells, SkipsNumbersAndHeadingsAndNamesWhatItCannotTake) {
    const std::size_t name = SheetColumnAt(ColumnName);
    const std::size_t switchA = name + 5;
    struct Case {
        const char* what;
        std::string text;
        std::size_t column;
        std::vector<std::string> row3; // name, the times, repetitions
        std::vector<bool> switches3;
        std::vector<UntakenCell> untaken;
    };
    const Case cases[] = {
        {"a row with its number",
         "11\tMit Nummer\t1,5\t2,5\t0,5\t2\n",
         name,
         {"Mit Nummer", "1.5", "2.5", "0.5", "2"},
         {false, false},
         {}},
        {"headings, then rows with numbers",
         "Nr.\tBezeichnung\tVorlaufzeit (s)\tSchusszeit (s)\n3\tDrei\t7,0\t8,0\t2,0\t1\tja\tnein\n",
         name,
         {"Drei", "7.0", "8.0", "2.0", "1"},
         {true, false},
         {}},
        {"a copied row whose name is a number, with no lead time",
         "12\t\t8,0\t2,0\t1\t0\t1\n",
         name,
         {"12", "", "8.0", "2.0", "1"},
         {false, true},
         {}},
        {"a name that is a number, pasted on its own",
         "11\n",
         name,
         {"11", "", "", "", ""},
         {false, false},
         {}},
        {"switches in words", "Yes\tx\n", switchA, {"", "", "", "", ""}, {true, true}, {}},
        {"a switch that is none",
         "vielleicht\tnein\n",
         switchA,
         {"", "", "", "", ""},
         {false, false},
         {{3, switchA, "vielleicht"}}},
    };
    for (const Case& c : cases) {
        PlainGrid grid;
        const PasteReport report = PasteCells(c.text, 3, c.column, grid);
        for (int column = ColumnName; column <= ColumnRepetitions; ++column)
            EXPECT_EQ(grid.cells[column][3], c.row3[column - ColumnName]) << c.what << column;
        EXPECT_EQ(grid.switches[SwitchBox(0, 2)], c.switches3[0]) << c.what;
        EXPECT_EQ(grid.switches[SwitchBox(1, 2)], c.switches3[1]) << c.what;
        EXPECT_EQ(report.untaken, c.untaken) << c.what;
        EXPECT_EQ(report.beyondEdge, 0) << c.what;
    }
}

TEST(CopyRows, GivesTabSeparatedRowsThatPasteBackUnchanged) {
    const PlainGrid grid = TrickyGrid();
    const std::string text = CopyRows(grid, {1, 2}, ',');
    EXPECT_EQ(text, "\xC4rger \xFC"
                    "ber \xD6l\t7,0\t8,0\t2,0\t1\t1\t0\n"
                    "Sechzehn Zeichen\t0,5\t999,9\t9,9\t10\t0\t1\n");
    PlainGrid back;
    PasteCells(text, 1, SheetColumnAt(ColumnNumber), back);
    for (int column = ColumnName; column < GridColumns; ++column)
        for (const int row : {1, 2})
            EXPECT_EQ(back.cells[column][row], grid.cells[column][row]);
    EXPECT_TRUE(back.switches[SwitchBox(0, 0)]);
    EXPECT_TRUE(back.switches[SwitchBox(1, 1)]);
}

} // namespace
