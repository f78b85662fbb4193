#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "link/Comparison.h"
#include "link/Protocol.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"
#include "support/TransferRig.h"

using namespace qk7;

// qk7ctl's transfer commands run in this process against a fake unit in virtual time:
// what each says and keeps, and its exit status.
namespace {

using testing::HasSubstr;

const char FileValues[] = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                          "Duell\n70\n30\n20\n5\n0\n1\n";

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class FakeSeams : public StationSeams {
public:
    ComPort& PortNamed(const std::string& name) override {
        rig.device.SetPortName(name);
        return rig.device;
    }
    Pause& Clock() override { return rig.clock; }
    TransferRecords& Records() override { return records; }

    class KeptKinds : public TransferRecords {
    public:
        std::string Keep(HistoryEntry entry) override {
            kinds.push_back(entry.kind);
            return refuseAll ? "disk full" : "";
        }
        void SendingStarts(const std::string&) override {}
        void SendingEnded(const std::string&, bool) override {}

        std::vector<EntryKind> kinds;
        bool refuseAll = false;
    };

    TransferRig rig;
    KeptKinds records;
};

class CommandsInProcess : public testing::Test {
protected:
    // The settings and history of this test alone: the built-in texts.
    CommandsInProcess() {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home.Path() / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home.Path() / "data").string()));
        file = home.Write("file.txt", FileValues);
    }

    // A unit of the generation that holds what a sending of the file gives it.
    void UnitHoldingTheFile(const UnitGeneration& generation) {
        UnitSettings settings;
        PlainGrid grid;
        LoadStandardValuesFrom(file, settings.modes, settings.displayTexts);
        ShowStandardValues(settings.modes, settings.displayTexts, grid);
        generation.convertGrid(generation, grid, settings);
        const UnitSettings unit =
            SettingsAsRead(generation, generation.imageToSend(settings, grid), {});
        // The fake unit takes a sending of as many records as the file names.
        FakeUnit fake =
            FakeUnitOf(generation, generation.dumpOfImage(generation.encodeImage(unit)));
        if (&generation == &RecordGeneration()) fake.pieces.resize(5);
        seams->rig.Use(std::move(fake));
    }

    Outcome Run(const QStringList& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
        int exitCode = -1;
        try {
            exitCode = RunCommand(QStringList{"qk7ctl"} + arguments, *seams);
        } catch (const UsageError& error) {
            err << "usage: " << error.what();
        }
        std::cout.rdbuf(cout);
        std::cerr.rdbuf(cerr);
        return {exitCode, out.str(), err.str()};
    }

    TempDir home;
    std::string file;
    std::unique_ptr<FakeSeams> seams = std::make_unique<FakeSeams>();
};

const QString Unit = QStringLiteral("unit");

TEST_F(CommandsInProcess, SendBacksUpSendsAndReadsBack) {
    for (const UnitGeneration* generation : {&BlockGeneration(), &RecordGeneration()}) {
        SCOPED_TRACE(generation->name);
        seams = std::make_unique<FakeSeams>();
        UnitHoldingTheFile(*generation);
        const Outcome send =
            Run({"send", "--backup", "--verify", Unit, QString::fromStdString(file)});
        EXPECT_EQ(send.exitCode, ExitDone);
        EXPECT_EQ(send.err, "Meldung: Daten erfolgreich \xC3\xBC"
                            "bertragen !\n"
                            "qk7ctl: Daten erfolgreich \xC3\xBC"
                            "bertragen und zur\xC3\xBC"
                            "ckgelesen: das Bedienteil h\xC3\xA4lt, was gesendet wurde.\n");
        EXPECT_EQ(seams->records.kinds,
                  (std::vector{EntryKind::Backup, EntryKind::Sending, EntryKind::ReadBack}));
        EXPECT_FALSE(seams->rig.device.Connected());
    }
}

// --trace FILE gets every transfer's trace, in order; the history's traces are kept too.
TEST_F(CommandsInProcess, TraceWritesEachTransfersTraceIntoTheFile) {
    UnitHoldingTheFile(RecordGeneration());
    const std::string trace = (home.Path() / "trace.txt").string();
    const Outcome send = Run({"--trace", QString::fromStdString(trace), "send", "--backup", Unit,
                              QString::fromStdString(file)});
    EXPECT_EQ(send.exitCode, ExitDone);
    std::ifstream in(trace);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::size_t backup =
        text.find("# qk7 line trace: backup read-out before a sending on unit\n");
    const std::size_t sending = text.find("# qk7 line trace: sending on unit\n");
    ASSERT_NE(backup, std::string::npos) << text;
    ASSERT_NE(sending, std::string::npos) << text;
    EXPECT_LT(backup, sending);
    EXPECT_THAT(text.substr(sending), HasSubstr("  step piece 5 (Satz Nr. 0): mode 1\n"));
    EXPECT_TRUE(text.ends_with("  end: done\n")) << text;
}

TEST_F(CommandsInProcess, ATraceFileThatCannotBeWrittenIsToldBeforeThePortIsTouched) {
    UnitHoldingTheFile(BlockGeneration());
    const Outcome read = Run(
        {"--trace", QString::fromStdString((home.Path() / "no" / "t.txt").string()), "read", Unit});
    EXPECT_EQ(read.exitCode, ExitUsage);
    EXPECT_THAT(read.err, HasSubstr("t.txt kann nicht geschrieben werden"));
    EXPECT_EQ(seams->rig.device.opens, 0);
}

TEST_F(CommandsInProcess, EachFailureHasItsExitStatus) {
    struct Case {
        const char* name;
        std::function<void(FakeSeams&)> fault;
        QStringList arguments;
        int exitCode;
        std::string told; // in what it prints on standard error
    };
    const Case cases[] = {
        {"backup not read",
         [](FakeSeams& seams) { seams.rig.unit.requests.erase(DumpRequest); },
         {"send", "--backup"},
         ExitFailed,
         "Fehler: Fehler beim Auslesen der Daten !\n"
         "Fehler: Es wurde nichts gesendet: der Inhalt des Bedienteils konnte vorher nicht "
         "gesichert werden.\n"},
        {"backup not kept",
         [](FakeSeams& seams) { seams.records.refuseAll = true; },
         {"send", "--backup"},
         ExitFailed,
         "qk7ctl: Nicht im Verlauf gespeichert: disk full\n"
         "Fehler: Es wurde nichts gesendet: der Inhalt des Bedienteils konnte vorher nicht "
         "gesichert werden.\n"},
        {"sending cut off",
         [](FakeSeams& seams) { seams.rig.unit.pieceAnswers[2] = {}; },
         {"send"},
         ExitFailed,
         "Das Bedienteil hat nur einen Teil \xC3\xBC"
         "bernommen (die Anzahl der Nummern) und kann eine Mischung aus alten und neuen "
         "Einstellungen enthalten. Bitte noch einmal senden (F5).\n"},
        {"read back otherwise",
         [](FakeSeams& seams) {
             const UnitGeneration& record = RecordGeneration();
             seams.rig.unit.requests[DumpRequest] = {
                 {{20, record.dumpOfImage(record.encodeImage({}))}}};
         },
         {"send", "--verify"},
         ExitVerifyFailed,
         "qk7ctl: Das Bedienteil hat den Empfang best\xC3\xA4tigt, h\xC3\xA4lt aber diese Werte "
         "anders, als sie gesendet wurden:\n"
         "Displayzeile 1 in Bereitschaft: Datei \"Bereit\", Bedienteil \"\"\n"},
        {"read back failed",
         [](FakeSeams& seams) { seams.rig.unit.requests[DumpRequest] = {}; },
         {"send", "--verify"},
         ExitFailed,
         "Fehler: Fehler beim Auslesen der Daten !\n"},
        {"no unit",
         [](FakeSeams& seams) { seams.rig.device.refuseOpen = true; },
         {"read"},
         ExitFailed,
         "Fehler beim \xC3\x96"
         "ffnen der COM-Schnittstelle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seams = std::make_unique<FakeSeams>();
        UnitHoldingTheFile(RecordGeneration());
        c.fault(*seams);
        QStringList arguments = c.arguments;
        arguments << Unit;
        if (arguments.front() == "send") arguments << QString::fromStdString(file);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_THAT(outcome.err, HasSubstr(c.told));
    }
}

} // namespace

#ifndef _WIN32
// Windows keeps the chosen language in the registry; the words are the same there.

// Every line qk7ctl prints in a German session is German: none is a line it prints in an
// English one.
TEST_F(CommandsInProcess, AGermanSessionPrintsNoEnglishLine) {
    const std::string changed = home.Write("changed.txt", "R\nG\nS\nVZ\nSZ\nNZ\nRP\nZK\n"
                                                          "Duell\n0\n30\n20\n50\n0\n1\n");
    const std::string csv = home.Write("modes.csv", "Nr;Name\n1;Duell;x;y\n\"open\n");
    const UnitGeneration& record = RecordGeneration();
    const std::vector<std::uint8_t> empty = record.dumpOfImage(record.encodeImage({}));
    const struct {
        const char* name;
        std::function<void(FakeSeams&)> fault;
        QStringList arguments;
        bool stdoutToo; // a report, not data
    } cases[] = {
        {"verify finds other values",
         [&](FakeSeams& seams) {
             seams.rig.unit.requests[DumpRequest] = {{{20, empty}}};
         },
         {"send", "--backup", "--verify", Unit, QString::fromStdString(file)},
         false},
        {"backup fails",
         [](FakeSeams& seams) { seams.rig.unit.requests.erase(DumpRequest); },
         {"send", "--backup", Unit, QString::fromStdString(file)},
         false},
        {"sending cut off",
         [](FakeSeams& seams) { seams.rig.unit.pieceAnswers[2] = {}; },
         {"send", Unit, QString::fromStdString(file)},
         false},
        {"history not kept",
         [](FakeSeams& seams) { seams.records.refuseAll = true; },
         {"send", "--force", Unit, QString::fromStdString(changed)},
         false},
        {"file refused", [](FakeSeams&) {}, {"send", Unit, QString::fromStdString(changed)}, false},
        {"compare",
         [&](FakeSeams& seams) {
             seams.rig.unit.requests[DumpRequest] = {{{20, empty}}};
         },
         {"compare", Unit, QString::fromStdString(file)},
         true},
        {"check", [](FakeSeams&) {}, {"check", QString::fromStdString(changed)}, true},
        {"import", [](FakeSeams&) {}, {"import", QString::fromStdString(csv)}, false},
        {"file that cannot be opened",
         [](FakeSeams&) {},
         {"check", QString::fromStdString(home.Path().string())},
         false},
        {"file without standard values",
         [](FakeSeams&) {},
         {"export", QK7_LANGUAGES_DIR "/langu.de"},
         false},
    };
    const auto linesOf = [](const Outcome& outcome, bool stdoutToo) {
        std::vector<std::string> lines;
        std::istringstream text(outcome.err + (stdoutToo ? outcome.out : ""));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    };
    const std::filesystem::path settings = home.Path() / "config" / "Kelmirat.conf";
    std::filesystem::create_directories(settings.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> runs;
        for (const bool english : {true, false}) {
            std::ofstream(settings)
                << "[General]\nLangFile=" << (english ? QK7_LANGUAGES_DIR "/langu.en" : "") << "\n";
            seams = std::make_unique<FakeSeams>();
            UnitHoldingTheFile(record);
            c.fault(*seams);
            runs.push_back(linesOf(Run(c.arguments), c.stdoutToo));
        }
        ASSERT_FALSE(runs[1].empty());
        // A piece of a sending that is not acknowledged is told in fixed German words, in
        // the window too.
        for (const std::string& line : runs[1])
            if (!line.starts_with("Fehler: Fehler beim Senden!"))
                EXPECT_THAT(runs[0], testing::Not(testing::Contains(line)));
    }
}
#endif
