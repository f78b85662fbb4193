#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QProcess>

#include "e2e/CtlFixture.h"
#include "e2e/SimProcess.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"

using namespace qk7;

// qk7ctl print, export and import as a user runs them, in the window's language.
namespace {

// Display texts, then modes 1 and 2: names with an umlaut and blanks, 16 characters.
const std::string ValuesFile = "Bereit\r\nAchtung\r\nStart\r\nVZ\r\nSZ\r\nNZ\r\nRP\r\nZK\r\n"
                               "Gro\xDF  Kaliber \xC4\r\n70\r\n80\r\n20\r\n1\r\n1\r\n0\r\n"
                               "Sechzehn Zeichen\r\n5\r\n9999\r\n99\r\n10\r\n0\r\n1\r\n";

class SheetCommands : public Ctl {
protected:
    // In the language of the given file; the built-in German without one.
    void UseLanguage(const std::string& languageFile) {
        std::ofstream(config.Path() / "Kelmirat.conf")
            << "[General]\nLangFile=" << languageFile << "\nComNr=0\n";
    }

    // As from a terminal without a display: the page needs none.
    QProcessEnvironment Environment() const override {
        QProcessEnvironment environment = Ctl::Environment();
        environment.remove("DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        return environment;
    }
    // What "Standardwerte F8" loads from the file.
    struct Loaded {
        ModeTable modes{};
        DisplayTexts displayTexts;
        bool operator==(const Loaded&) const = default;
    };
    Loaded Load(const std::string& name) const {
        Loaded loaded;
        EXPECT_TRUE(LoadStandardValuesFrom((dir.Path() / name).string(), loaded.modes,
                                           loaded.displayTexts));
        return loaded;
    }
    std::string PdfText(const std::string& name) const {
        QProcess text;
        text.start("pdftotext", {Path(name), "-"});
        EXPECT_TRUE(text.waitForFinished(WaitMs));
        return text.readAllStandardOutput().toStdString();
    }
};

TEST_F(SheetCommands, PrintMakesThePageInTheWindowsLanguage) {
    dir.Write("range.txt", ValuesFile);
    struct Language {
        std::string file;
        std::vector<std::string> words;
    };
    const Language languages[] = {
        {"", {"range.txt", "Stand", "7,0 s", "999,9 s", "ja", "nein", "Zeile 1 bei Bereitschaft"}},
        {QK7_LANGUAGES_DIR "/langu.en",
         {"range.txt", "as of", "7.0 s", "999.9 s", "yes", "no", "Line 1 when ready"}},
    };
    for (const Language& language : languages) {
        UseLanguage(language.file);
        const Outcome printed = Run({"print", Path("range.txt"), "-o", Path("range.pdf")});
        EXPECT_EQ(printed.exitCode, 0) << printed.err;
        const std::string text = PdfText("range.pdf");
        std::vector<std::string> words = {"Gro\xC3\x9F",
                                          "Kaliber \xC3\x84",
                                          "Sechzehn Zeichen",
                                          "Bereit",
                                          "Achtung",
                                          "Start",
                                          "VZ",
                                          "ZK"};
        words.insert(words.end(), language.words.begin(), language.words.end());
        for (const std::string& word : words)
            EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
    }
    const Outcome missing = Run({"print", Path("missing.txt"), "-o", Path("x.pdf")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;
}

// Given a port, print reads the unit out and the title names the port.
TEST_F(SheetCommands, PrintReadsTheUnitOnAPort) {
    SimProcess sim({"--settings", QString::fromStdString(dir.Write("unit.txt", ValuesFile))});
    const Outcome printed =
        Run({"print", QString::fromStdString(sim.LinePath()), "-o", Path("unit.pdf")});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::string text = PdfText("unit.pdf");
    for (const std::string& word : {sim.LinePath(), std::string("Sechzehn Zeichen"),
                                    std::string("999,9 s"), std::string("Achtung")})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
}

// A word is a port only where the port list or a character device names it: a FIFO, a
// folder or standard input is a file. What cannot be opened is told with the reason, and
// a file that holds no standard values gives no page and no CSV.
TEST_F(SheetCommands, FileArgumentsAreNeverTakenForAPort) {
    dir.Write("range.txt", ValuesFile);
    const struct {
        const char* script;
        int exitCode;
        const char* err;
        const char* out;
    } cases[] = {
        {"mkfifo f && \"$QK7CTL\" print f -o x.pdf", 2,
         "qk7ctl: Die Datei f kann nicht ge\xC3\xB6"
         "ffnet werden: keine gew\xC3\xB6hnliche Datei\n",
         ""},
        {"mkdir d && \"$QK7CTL\" print d -o x.pdf", 2,
         "qk7ctl: Die Datei d kann nicht ge\xC3\xB6"
         "ffnet werden: Is a directory\n",
         ""},
        {"\"$QK7CTL\" print missing.txt -o x.pdf", 2,
         "qk7ctl: Die Datei missing.txt kann nicht ge\xC3\xB6"
         "ffnet werden: No such file or directory\n",
         ""},
        {"cat range.txt | \"$QK7CTL\" print /dev/stdin -o x.pdf; code=$?; head -c 5 x.pdf;"
         " exit $code",
         0, "", "%PDF-"},
        {"cat range.txt | \"$QK7CTL\" export /dev/stdin", 0, "", "\r\n2;Sechzehn Zeichen;0,5;"},
        {"cat range.txt | \"$QK7CTL\" check /dev/stdin", 2,
         "qk7ctl: Die Datei /dev/stdin kann nicht ge\xC3\xB6"
         "ffnet werden: keine gew\xC3\xB6hnliche Datei\n",
         ""},
        {"cat range.txt | \"$QK7CTL\" import /dev/stdin", 2,
         "qk7ctl: Die Datei /dev/stdin kann nicht ge\xC3\xB6"
         "ffnet werden: keine gew\xC3\xB6hnliche Datei\n",
         ""},
        {"\"$QK7CTL\" send /dev/x missing.txt", 2,
         "qk7ctl: Die Datei missing.txt kann nicht ge\xC3\xB6"
         "ffnet werden: No such file or directory\n",
         ""},
        {"\"$QK7CTL\" export " QK7_LANGUAGES_DIR "/langu.de", 2,
         "langu.de enth\xC3\xA4lt keine Standardwerte: Zeile 10 gibt Nummer 1 Vorlaufzeit in "
         "Zehntelsekunden, aber \"Info\" ist keine Zahl\n",
         ""},
        {"\"$QK7CTL\" print " QK7_LANGUAGES_DIR "/langu.de -o x.pdf; code=$?; [ -e x.pdf ] ||"
         " echo none; exit $code",
         2, "langu.de enth\xC3\xA4lt keine Standardwerte: Zeile 10 ", "none\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome outcome = RunScript(c.script);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_THAT(outcome.err, testing::HasSubstr(c.err));
        EXPECT_THAT(outcome.err, testing::Not(testing::HasSubstr("COM-Schnittstelle")));
        EXPECT_THAT(outcome.out, testing::HasSubstr(c.out));
        std::filesystem::remove_all(dir.Path() / "d");
        std::filesystem::remove(dir.Path() / "f");
        std::filesystem::remove(dir.Path() / "x.pdf");
    }
}

// A CSV from export, edited in a spreadsheet with one line broken, goes back into the
// file: the other rows are taken, the broken line is named, the display texts stay.
TEST_F(SheetCommands, ExportAndImportCarryTheModesBothWays) {
    dir.Write("range.txt", ValuesFile);
    const Outcome exported = Run({"export", Path("range.txt"), "-o", Path("range.csv")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string csv = Contents("range.csv");
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFNr.;Bezeichnung;Vorlaufzeit (s);")) << csv;
    EXPECT_NE(csv.find("\r\n1;Gro\xC3\x9F  Kaliber \xC3\x84;7,0;8,0;2,0;1;1;0\r\n"),
              std::string::npos)
        << csv;

    // Unchanged, it gives the same file back.
    dir.Write("copy.txt", ValuesFile);
    const Outcome same = Run({"import", Path("range.csv"), "-o", Path("copy.txt")});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_TRUE(Load("copy.txt") == Load("range.txt"));

    std::string edited = csv;
    edited.replace(edited.find("7,0;8,0"), 7, "7,5;8,0");
    edited.replace(edited.find("\r\n2;"), 4, "\r\n2;\"offen;");
    dir.Write("edited.csv", edited);
    const Outcome imported = Run({"import", Path("edited.csv"), "-o", Path("copy.txt")});
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find("edited.csv:3: kann nicht gelesen werden"), std::string::npos)
        << imported.err;
    Loaded expected = Load("range.txt");
    expected.modes[0].LeadTime() = 75;
    EXPECT_TRUE(Load("copy.txt") == expected) << Contents("copy.txt");
}

// A row names its mode as the window's import takes it: a new name, and a mode that had
// none before.
TEST_F(SheetCommands, ImportTakesTheNames) {
    dir.Write("range.txt", ValuesFile);
    dir.Write("named.csv", "Nr.;Bezeichnung;VZ;SZ;NZ;RP;A;B\r\n"
                           "1;Neu;9,5;8,0;2,0;1;0;1\r\n"
                           "5;F\xC3\xBCnf;1,0;3,0;0,5;4;1;0\r\n");
    const Outcome imported = Run({"import", Path("named.csv"), "-o", Path("range.txt")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const Loaded got = Load("range.txt");
    EXPECT_EQ(got.modes[0].ModeName, "Neu");
    EXPECT_EQ(got.modes[0].LeadTime(), 95);
    EXPECT_EQ(got.modes[0].FlagBits[1], 1);
    EXPECT_EQ(got.modes[1].ModeName, "Sechzehn Zeichen");
    EXPECT_EQ(got.modes[4].ModeName, "F\xFCnf");
    EXPECT_EQ(got.modes[4].ShotTime(), 30);
    EXPECT_EQ(got.modes[4].RunOnTime(), 5);
    EXPECT_EQ(got.modes[4].Repetitions(), 4);
    EXPECT_EQ(got.modes[4].FlagBits[0], 1);
}

} // namespace
