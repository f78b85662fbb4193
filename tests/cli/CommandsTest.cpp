/*
 * Runs qk7ctl commands through RunProgram and checks the exit status, the printed text or JSON,
 * and the records handed over. FakeSeams supplies the port, clock and records; the fixture keeps
 * settings, history and files in a temporary folder. A test that needs a unit loads one with
 * UnitHoldingTheFile, may then break it, and calls Run, which captures both output streams. JSON
 * tests pass that result to Document, which checks the common form before the test looks at
 * fields. Recorded kinds and device state live in the seams, so loops over cases build new seams
 * first and load the unit afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "link/Comparison.h"
#include "link/Protocol.h"
#include "model/StandardValues.h"
#include "platform/History.h"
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

// The same name goes into QK7_EXTRA_PORTS in the fixture; the two must agree, or a command could
// take this argument for a file.
const QString Unit = QStringLiteral("unit");

// Hands out references to its own members, so it has to outlive the RunProgram call that uses
// them. Tests reach into rig and records directly, to inject faults before a run and to look at
// the traces of it afterwards.
class FakeSeams : public StationSeams {
public:
    // Whatever name is asked for, the same device comes back under that name. A series to two
    // ports therefore talks to one fake unit twice.
    ComPort& PortNamed(const std::string& name) override {
        rig.device.SetPortName(name);
        return rig.device;
    }
    Pause& Clock() override { return rig.clock; }
    TransferRecords& Records() override { return records; }

    class KeptKinds : public TransferRecords {
    public:
        // The kind is noted before the refusal, so kinds lists what was offered for keeping, not
        // what was kept. An empty return means success; other text is the reason, which the
        // command prints.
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

// Members are built before the constructor's body runs, so home exists when its path is put into
// the environment. The environment has to be set before a command asks for its settings or
// history.
class CommandsInProcess : public testing::Test {
protected:
    // The settings and history of this test alone: the built-in texts.
    CommandsInProcess() {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home.Path() / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home.Path() / "data").string()));
        // The fake unit's port is listed, so that a command that takes a PORT or a FILE
        // takes it for a port.
        qputenv("QK7_EXTRA_PORTS", Unit.toUtf8());
#ifdef _WIN32
        // Windows has no such folders: Qt's test folders keep the history apart from the
        // user's, emptied of an earlier run's.
        QStandardPaths::setTestModeEnabled(true);
        // This must follow the switch to test mode: HistoryFolder() would otherwise name the
        // user's own history, and that would be deleted.
        QDir(QFile::decodeName(HistoryFolder().c_str())).removeRecursively();
#endif
        file = home.Write("file.txt", FileValues);
    }

    // A unit of the generation that holds what a sending of the file gives it.
    void UnitHoldingTheFile(const UnitGeneration& generation) {
        // Takes the file along the path of a sending: values to grid, grid converted for the
        // generation, then to an image. Reading that image back gives the settings as this
        // generation holds them, and these are encoded again into the dump the fake answers with.
        // A later comparison with the file then finds no difference.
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
        // The generation is recognised by address, which works because RecordGeneration() returns
        // a reference to one lasting object. Five pieces suit a file with a single mode: the fifth
        // carries mode 1.
        if (&generation == &RecordGeneration()) fake.pieces.resize(5);
        seams->rig.Use(std::move(fake));
    }

    Outcome Run(const QStringList& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        // rdbuf returns the buffer it replaces, which is kept so that it can be put back after the
        // run.
        std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
        // As the program runs it: a usage error is told, not thrown.
        const int exitCode = RunProgram(QStringList{"qk7ctl"} + arguments, *seams);
        // The real buffers go back before out and err are destroyed; std::cout and std::cerr would
        // otherwise point at dead objects in the next test.
        std::cout.rdbuf(cout);
        std::cerr.rdbuf(cerr);
        return {exitCode, out.str(), err.str()};
    }

    TempDir home;
    std::string file;
    // Held by pointer so that a test can swap in untouched seams for its next case. Run
    // dereferences it at the time of the call and so uses the latest.
    std::unique_ptr<FakeSeams> seams = std::make_unique<FakeSeams>();
};

TEST_F(CommandsInProcess, SendBacksUpSendsAndReadsBack) {
    for (const UnitGeneration* generation : {&BlockGeneration(), &RecordGeneration()}) {
        SCOPED_TRACE(generation->name);
        // New seams per generation: the kinds list only grows, so the second pass would otherwise
        // also show the three entries of the first.
        seams = std::make_unique<FakeSeams>();
        UnitHoldingTheFile(*generation);
        const Outcome send =
            Run({"send", "--backup", "--verify", Unit, QString::fromStdString(file)});
        EXPECT_EQ(send.exitCode, ExitDone);
        // The literals are split after \xBC because the next letter, b or c, is a hex digit and
        // would be read as part of the escape.
        EXPECT_EQ(send.err, "Meldung: Daten erfolgreich \xC3\xBC"
                            "bertragen !\n"
                            "qk7ctl: Daten erfolgreich \xC3\xBC"
                            "bertragen und zur\xC3\xBC"
                            "ckgelesen: das Bedienteil h\xC3\xA4lt, was gesendet wurde.\n");
        // The order is the point: the old contents are kept before the sending, and the read-back
        // comes after it.
        EXPECT_EQ(seams->records.kinds,
                  (std::vector{EntryKind::Backup, EntryKind::Sending, EntryKind::ReadBack}));
        EXPECT_FALSE(seams->rig.device.Connected());
    }
}

// A series to units that hold the file already sends nothing unless --send-same; -o is a
// series' only.
TEST_F(CommandsInProcess, ASeriesSendsToAUnitHoldingTheFileOnlyWhenAsked) {
    UnitHoldingTheFile(RecordGeneration());
    const QString path = QString::fromStdString(file);
    // The same port is named twice, which gives a series of two although there is one fake unit
    // behind it.
    const Outcome held = Run({"send", Unit, Unit, path});
    EXPECT_EQ(held.exitCode, ExitDone);
    // One backup for either port and no Sending entry: the unit's contents were read, found equal
    // to the file, and left alone.
    EXPECT_EQ(seams->records.kinds, (std::vector{EntryKind::Backup, EntryKind::Backup}));
    EXPECT_EQ(std::ranges::count(held.out, '\n'), 3) << held.out;
    EXPECT_THAT(held.out, HasSubstr("  unit  record  h\xC3\xA4lt diese Einstellungen schon"));

    // The seams are used again here, so the two backups of the first run have to go before the
    // second run's kinds are compared.
    seams->records.kinds.clear();
    // With --send-same a single port is reported in the same table form as a series, and the unit
    // gets the file although it holds it already.
    const Outcome sent = Run({"send", "--send-same", Unit, path});
    EXPECT_EQ(sent.exitCode, ExitDone);
    EXPECT_EQ(seams->records.kinds,
              (std::vector{EntryKind::Backup, EntryKind::Sending, EntryKind::ReadBack}));
    EXPECT_THAT(sent.out, HasSubstr("  unit  record  gesendet und zur\xC3\xBC"
                                    "ckgelesen"));

    // One port and one file without --send-same is a plain sending, where -o is a usage error.
    EXPECT_EQ(Run({"send", Unit, path, "-o", "series.csv"}).exitCode, ExitUsage);
}

// --trace FILE gets every transfer's trace, in order; the history's traces are kept too.
TEST_F(CommandsInProcess, TraceWritesEachTransfersTraceIntoTheFile) {
    UnitHoldingTheFile(RecordGeneration());
    const std::string trace = (home.Path() / "trace.txt").string();
    // --trace belongs to the program and so stands ahead of send; --backup belongs to the command
    // and follows it.
    const Outcome send = Run({"--trace", QString::fromStdString(trace), "send", "--backup", Unit,
                              QString::fromStdString(file)});
    EXPECT_EQ(send.exitCode, ExitDone);
    std::ifstream in(trace);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::size_t backup =
        text.find("# qk7 line trace: backup read-out before a sending on unit\n");
    // The backup's header ends in the same words. Searching with the text before them included
    // keeps this from matching inside that header.
    const std::size_t sending = text.find("# qk7 line trace: sending on unit\n");
    // These two stop the test on failure: substr with npos as its start would throw instead of
    // showing the trace.
    ASSERT_NE(backup, std::string::npos) << text;
    ASSERT_NE(sending, std::string::npos) << text;
    EXPECT_LT(backup, sending);
    EXPECT_THAT(text.substr(sending), HasSubstr("  step piece 5 (Satz Nr. 0): mode 1\n"));
    EXPECT_TRUE(text.ends_with("  end: done\n")) << text;
}

TEST_F(CommandsInProcess, ATraceFileThatCannotBeWrittenIsToldBeforeThePortIsTouched) {
    UnitHoldingTheFile(BlockGeneration());
    // The folder named no is not created, so the trace file inside it cannot be opened for
    // writing.
    const Outcome read = Run(
        {"--trace", QString::fromStdString((home.Path() / "no" / "t.txt").string()), "read", Unit});
    EXPECT_EQ(read.exitCode, ExitUsage);
    EXPECT_THAT(read.err, HasSubstr("t.txt kann nicht geschrieben werden"));
    // The count of opens, not just the exit status, proves that the trace file is tried before the
    // port.
    EXPECT_EQ(seams->rig.device.opens, 0);
}

TEST_F(CommandsInProcess, EachFailureHasItsExitStatus) {
    // One way for a transfer to go wrong. The fault alters the seams after the unit is loaded, and
    // the arguments leave out the port and the file, which the loop appends.
    struct Case {
        const char* name;
        std::function<void(FakeSeams&)> fault;
        QStringList arguments;
        int exitCode;
        std::string told; // in what it prints on standard error
    };
    // Erasing the dump request makes the first read-out fail, before anything is sent. Emptying
    // pieceAnswers[2] cuts the sending off after the number of modes was acknowledged, hence the
    // warning about a mixture of old and new settings. In the verify cases the sending itself
    // succeeds and the fault shows in the read-back.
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
             // The unit acknowledges the sending but answers the read-out with default settings,
             // whose texts are empty. The first difference told is therefore Bereit in the file
             // against an empty text in the unit.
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
        // The order of these three steps matters. The fault works on the current seams and on the
        // unit loaded into them, so replacing either one afterwards would undo it.
        seams = std::make_unique<FakeSeams>();
        UnitHoldingTheFile(RecordGeneration());
        c.fault(*seams);
        QStringList arguments = c.arguments;
        arguments << Unit;
        // read takes a port alone; a file after it would be a word too many. send needs both, port
        // first.
        if (arguments.front() == "send") arguments << QString::fromStdString(file);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        // Looks for a part of the text, since progress or other messages may stand around the
        // expected one.
        EXPECT_THAT(outcome.err, HasSubstr(c.told));
    }
}

} // namespace

#ifndef _WIN32
// Windows keeps the chosen language in the registry; the words are the same there.

// Every line qk7ctl prints in a German session is German: none is a line it prints in an
// English one.
TEST_F(CommandsInProcess, AGermanSessionPrintsNoEnglishLine) {
    // The lead time of 0 and the value 50 do not reach the unit as written, so a sending of this
    // file is refused unless --force is given.
    const std::string changed = home.Write("changed.txt", "R\nG\nS\nVZ\nSZ\nNZ\nRP\nZK\n"
                                                          "Duell\n0\n30\n20\n50\n0\n1\n");
    // The row with x and y and the unclosed quote give the import something to complain about;
    // without a complaint there would be no line to compare.
    const std::string csv = home.Write("modes.csv", "Nr;Name\n1;Duell;x;y\n\"open\n");
    const UnitGeneration& record = RecordGeneration();
    // The lambdas below capture this by reference. It lives until the end of the test, longer than
    // they do.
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
        {"usage error", [](FakeSeams&) {}, {"read"}, false},
    };
    // Standard error is compared in all cases, standard output just where it is a report. Data
    // such as a list of values may rightly be the same in both languages.
    const auto linesOf = [](const Outcome& outcome, bool stdoutToo) {
        std::vector<std::string> lines;
        std::istringstream text(outcome.err + (stdoutToo ? outcome.out : ""));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    };
    const std::filesystem::path settings = home.Path() / "config" / "Kelmirat.conf";
    // The folder has to be there first, because std::ofstream creates files but no folders and
    // would fail without a word.
    std::filesystem::create_directories(settings.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> runs;
        // English runs first, so runs[0] is the English session and runs[1] the German one, which
        // the checks after the loop rely on.
        for (const bool english : {true, false}) {
            // An empty LangFile selects the built-in German texts. The temporary stream replaces
            // the former contents and is closed at the end of this statement, so the settings are
            // on disk before Run reads them.
            std::ofstream(settings)
                << "[General]\nLangFile=" << (english ? QK7_LANGUAGES_DIR "/langu.en" : "") << "\n";
            // The fault is applied afresh for both languages; the English run must not leave a
            // changed unit or recorded entries to the German one.
            seams = std::make_unique<FakeSeams>();
            UnitHoldingTheFile(record);
            c.fault(*seams);
            runs.push_back(linesOf(Run(c.arguments), c.stdoutToo));
        }
        // Without any German line the loop below would check nothing and the case would pass.
        ASSERT_FALSE(runs[1].empty());
        // A piece of a sending that is not acknowledged is told in fixed German words, in
        // the window too.
        for (const std::string& line : runs[1])
            if (!line.starts_with("Fehler: Fehler beim Senden!"))
                EXPECT_THAT(runs[0], testing::Not(testing::Contains(line)));
    }
}
#endif

namespace {

// What a command printed with --json: one JSON object on one line, nothing on standard
// error, its exit status in it too.
QJsonObject Document(const Outcome& outcome) {
    // Expectations here do not end the test, so a failing call still returns. If the text is no
    // JSON object, the result is an empty object and the caller's own checks fail as well.
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 1) << outcome.out;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(outcome.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << outcome.out;
    EXPECT_TRUE(document.isObject()) << outcome.out;
    // The default of -1 keeps a missing or non-numeric exitCode from being read as 0.
    EXPECT_EQ(document[QStringLiteral("exitCode")].toInt(-1), outcome.exitCode) << outcome.out;
    return document.object();
}

TEST_F(CommandsInProcess, SendReadAndCompareSayWhatTheyDidAsJson) {
    for (const UnitGeneration* generation : {&BlockGeneration(), &RecordGeneration()}) {
        SCOPED_TRACE(generation->name);
        // The length is passed along, so the conversion does not depend on a terminating zero
        // after the name.
        const QString name = QString::fromLatin1(generation->name.data(), generation->name.size());
        seams = std::make_unique<FakeSeams>();
        UnitHoldingTheFile(*generation);

        // --json stands after the command here and before it in the read further down; both places
        // are accepted.
        const Outcome send =
            Run({"send", "--json", "--backup", "--verify", Unit, QString::fromStdString(file)});
        EXPECT_EQ(send.exitCode, ExitDone);
        const QJsonObject sent = Document(send);
        EXPECT_EQ(sent["command"], "send");
        EXPECT_EQ(sent["verified"], true);
        EXPECT_FALSE(sent.contains("error"));
        // The three transfers of one command have an object each, all with the same basic fields,
        // so a script can tell which of them failed.
        for (const char* transfer : {"backup", "transfer", "readBack"}) {
            SCOPED_TRACE(transfer);
            EXPECT_EQ(sent[transfer]["result"], "done");
            EXPECT_EQ(sent[transfer]["generation"], name);
            EXPECT_EQ(sent[transfer]["kept"], true);
        }
        EXPECT_EQ(sent["transfer"]["transfer"], "sent");
        // The JSON array counts from 0, so element 0 is mode 1 of the file, whose last line, 1,
        // appears as switchB.
        const QJsonValue mode = sent["transfer"]["sent"]["modes"][0];
        EXPECT_EQ(mode["name"], "Duell");
        EXPECT_EQ(mode["leadTime"], 70);
        EXPECT_EQ(mode["switchB"], 1);
        // The order of the texts in the file is not that of the array: the file's first line lands
        // at index 5. The comparison below names the same text by that index.
        EXPECT_EQ(sent["transfer"]["sent"]["displayTexts"][5], "Bereit");

        const QJsonObject read = Document(Run({"--json", "read", Unit}));
        EXPECT_EQ(read["exitCode"], ExitDone);
        EXPECT_EQ(read["transfer"]["read"]["modes"][0]["shotTime"], 30);
        // Where nothing is lost the array is still there, empty, so a reader need not ask whether
        // the field exists.
        EXPECT_EQ(read["losses"], QJsonArray());

        // The unit then holds another lead time and display text than the file says.
        const std::string other =
            home.Write("other.txt", "Fertig\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                    "Duell\n75\n30\n20\n5\n0\n1\n");
        const Outcome compare = Run({"compare", "--json", Unit, QString::fromStdString(other)});
        EXPECT_EQ(compare.exitCode, ExitChanged);
        const QJsonObject compared = Document(compare);
        EXPECT_EQ(compared["same"], false);
        const QJsonArray differences = compared["differences"].toArray();
        // Has to stop the test on failure, because the checks below address both elements.
        ASSERT_EQ(differences.size(), 2);
        // The display text comes before the mode although the lines are gathered into one array. A
        // display text is named by its index from 0, a mode by its number from 1.
        EXPECT_EQ(differences[0]["column"], "displayText");
        EXPECT_EQ(differences[0]["displayText"], 5);
        EXPECT_EQ(differences[0]["meant"], "Fertig");
        EXPECT_EQ(differences[0]["read"], "Bereit");
        EXPECT_EQ(differences[1]["mode"], 1);
        EXPECT_EQ(differences[1]["column"], "leadTime");
        // meant is the file's value and read the unit's: 75 was just written to other.txt, 70 is
        // what the unit was loaded with.
        EXPECT_EQ(differences[1]["meant"], 75);
        EXPECT_EQ(differences[1]["read"], 70);
        EXPECT_THAT(differences[1]["message"].toString().toStdString(),
                    HasSubstr("Datei 75, Bedienteil 70"));
    }
}

// Each failure keeps its exit status and says why under "error", and nothing goes to
// standard error.
TEST_F(CommandsInProcess, FailuresAreJsonWithTheirExitStatus) {
    // Values a unit would not get as written; the sending is refused with ExitChanged, the status
    // that a comparison with differences also gives.
    const std::string changed = home.Write("changed.txt", "R\nG\nS\nVZ\nSZ\nNZ\nRP\nZK\n"
                                                          "Duell\n0\n30\n20\n50\n0\n1\n");
    // Covers failures from the transfer down to the words of the command line. The last case is an
    // export without -o: under --json standard output holds the document alone, so the page needs
    // a file of its own.
    const struct {
        const char* name;
        std::function<void(FakeSeams&)> fault;
        QStringList arguments;
        int exitCode;
        const char* told; // in the error's message
    } cases[] = {
        {"no unit",
         [](FakeSeams& seams) { seams.rig.device.refuseOpen = true; },
         {"read", Unit},
         ExitFailed,
         "Fehler beim \xC3\x96"
         "ffnen der COM-Schnittstelle"},
        {"backup not kept",
         [](FakeSeams& seams) { seams.records.refuseAll = true; },
         {"send", "--backup", Unit, QString::fromStdString(file)},
         ExitFailed,
         "Es wurde nichts gesendet"},
        {"sending cut off",
         [](FakeSeams& seams) { seams.rig.unit.pieceAnswers[2] = {}; },
         {"send", Unit, QString::fromStdString(file)},
         ExitFailed,
         "Fehler beim Senden"},
        {"read back otherwise",
         [](FakeSeams& seams) {
             // As in the test of plain messages, the unit takes the sending and then reads back
             // default settings, which makes the verification fail rather than the transfer.
             const UnitGeneration& record = RecordGeneration();
             seams.rig.unit.requests[DumpRequest] = {
                 {{20, record.dumpOfImage(record.encodeImage({}))}}};
         },
         {"send", "--verify", Unit, QString::fromStdString(file)},
         ExitVerifyFailed,
         "anders, als sie gesendet wurden"},
        {"file refused",
         [](FakeSeams&) {},
         {"send", Unit, QString::fromStdString(changed)},
         ExitChanged,
         "changed.txt"},
        {"file missing",
         [](FakeSeams&) {},
         {"check", "missing.txt"},
         ExitUsage,
         "missing.txt kann nicht ge"},
        {"unknown command", [](FakeSeams&) {}, {"frobnicate"}, ExitUsage, "frobnicate"},
        {"wrong words", [](FakeSeams&) {}, {"read"}, ExitUsage, "Aufruf: qk7ctl read"},
        {"page to standard output",
         [](FakeSeams&) {},
         {"export", QString::fromStdString(file)},
         ExitUsage,
         "-o braucht eine Datei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seams = std::make_unique<FakeSeams>();
        UnitHoldingTheFile(RecordGeneration());
        c.fault(*seams);
        std::ostringstream out;
        std::ostringstream err;
        std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
        std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
        // --json goes ahead of the command so that it is in force even where the command is
        // unknown or lacks its words.
        const int exitCode = RunProgram(QStringList{"qk7ctl", "--json"} + c.arguments, *seams);
        std::cout.rdbuf(cout);
        std::cerr.rdbuf(cerr);
        EXPECT_EQ(exitCode, c.exitCode);
        // Document also checks that standard error stayed empty and that the status inside the
        // JSON equals the one returned.
        const QJsonObject document = Document({exitCode, out.str(), err.str()});
        EXPECT_THAT(document["error"]["message"].toString().toStdString(), HasSubstr(c.told));
    }
}

TEST_F(CommandsInProcess, TheRefusedLinesAndTheChangesAreJson) {
    // Mode 1's lead time of 0 is lifted to 1.0 s; its name is cut by the record unit.
    const std::string lifted =
        home.Write("lifted.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                 "Duell mit Pause\n0\n30\n20\n5\n0\n1\n");
    UnitHoldingTheFile(RecordGeneration());
    // Neither --force nor --backup is given: the changed values alone must stop the sending.
    const Outcome refused = Run({"send", "--json", Unit, QString::fromStdString(lifted)});
    EXPECT_EQ(refused.exitCode, ExitChanged);
    const QJsonObject document = Document(refused);
    const QJsonArray changes = document["changes"].toArray();
    // Guards the access to element 0; the document is printed to show why no change was listed.
    ASSERT_FALSE(changes.isEmpty()) << refused.out;
    EXPECT_EQ(changes[0]["mode"], 1);
    // The two fields are compared with each other, not with fixed values, so the check holds
    // whichever of mode 1's changes is listed first.
    EXPECT_TRUE(changes[0]["sent"] != changes[0]["meant"]) << refused.out;
    EXPECT_EQ(document["transfer"]["result"], "cancelled");
    EXPECT_TRUE(document.contains("error"));
    // A refused sending leaves nothing in the records, not even a failed one. The result is
    // cancelled, in contrast to a sending that began and broke off.
    EXPECT_TRUE(seams->records.kinds.empty());
}

// A sending cut off says what the unit took, piece by piece: it holds those new.
TEST_F(CommandsInProcess, ASendingCutOffListsWhatTheUnitTookAsJson) {
    UnitHoldingTheFile(RecordGeneration());
    // Must follow the loading of the unit, which brings its own answers.
    seams->rig.unit.pieceAnswers[2] = {};
    const Outcome send = Run({"send", "--json", Unit, QString::fromStdString(file)});
    EXPECT_EQ(send.exitCode, ExitFailed);
    const QJsonValue sending = Document(send)["transfer"];
    EXPECT_EQ(sending["result"], "notAcknowledged");
    // kept and result are independent: the transfer failed, yet its record was stored, under the
    // kind FailedSending.
    EXPECT_EQ(sending["kept"], true);
    const QJsonArray acknowledged = sending["acknowledged"].toArray();
    // One part was acknowledged before the missing answer, the number of modes; the mode itself
    // did not get through.
    ASSERT_EQ(acknowledged.size(), 1) << send.out;
    EXPECT_EQ(acknowledged[0]["part"], "numberOfModes");
    EXPECT_EQ(seams->records.kinds, std::vector{EntryKind::FailedSending});
}

// The spreadsheet goes into its file, the document says where and what was not taken.
TEST_F(CommandsInProcess, ExportAndImportSayWhereTheyWroteAsJson) {
    const std::string csv = (home.Path() / "modes.csv").string();
    // -o is required together with --json here, since the document itself occupies standard
    // output.
    const QJsonObject exported = Document(
        Run({"export", "--json", QString::fromStdString(file), "-o", QString::fromStdString(csv)}));
    EXPECT_EQ(exported["exitCode"], ExitDone);
    EXPECT_EQ(exported["output"], QString::fromStdString(csv));
    ASSERT_TRUE(std::filesystem::exists(csv));

    std::ofstream(csv, std::ios::app) << "x;y\n";
    const std::string values = (home.Path() / "values.txt").string();
    const Outcome import = Run(
        {"import", "--json", QString::fromStdString(csv), "-o", QString::fromStdString(values)});
    // Lines left out change the exit status but do not stop the import: the values file is written
    // all the same, as the last check shows.
    EXPECT_EQ(import.exitCode, ExitChanged);
    const QJsonObject imported = Document(import);
    EXPECT_EQ(imported["unreadLines"], (QJsonArray{18}));
    EXPECT_TRUE(imported["message"].toString().contains("18")) << import.out;
    EXPECT_TRUE(std::filesystem::exists(values));
}

TEST_F(CommandsInProcess, CheckGivesEachLinesFieldAndValuesAsJson) {
    // Three lines are meant to be changed by reading: 5x as lead time, 70000 as run-on time, and 2
    // as the first switch.
    const std::string checked =
        home.Write("checked.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                  "Duell\n5x\n30\n70000\n5\n2\n1\n");
    const Outcome check = Run({"check", "--json", QString::fromStdString(checked)});
    EXPECT_EQ(check.exitCode, ExitChanged);
    const QJsonObject document = Document(check);
    EXPECT_EQ(document["kind"], "standardValues");
    EXPECT_EQ(document["changed"], true);
    const QJsonArray lines = document["lines"].toArray();
    // Eight display texts and the seven lines of mode 1 make 15, so the highest index used below,
    // 13, exists.
    ASSERT_GE(lines.size(), 15);
    // read and meant are JSON values because a row may hold text or a number. For 5x the two
    // differ in type: the number 5 was read, while the text is reported as it stands. 70000 wraps
    // to 70000 - 65536 = 4464 and is then limited to 99.
    const struct {
        int at;
        QJsonValue read;
        QJsonValue meant;
        bool changed;
    } expected[] = {
        {0, "Bereit", "Bereit", false}, // a display text
        {9, 5, "5x", true},             // what follows the number is not read
        {10, 30, 30, false},
        {11, 99, 70000, true}, // 16 bits, then the highest run-on time
        {13, 1, 2, true},      // a switch is 0 or 1
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.at);
        const QJsonValue line = lines[e.at];
        EXPECT_EQ(line["line"], e.at + 1);
        EXPECT_EQ(line["read"], e.read);
        EXPECT_EQ(line["meant"], e.meant);
        EXPECT_EQ(line["changed"], e.changed);
    }
    EXPECT_EQ(lines[9]["column"], "leadTime");
    EXPECT_EQ(lines[9]["mode"], 1);
}

TEST_F(CommandsInProcess, HistoryAndPortsAreJson) {
    // The division drops the milliseconds, as 1234567 becomes 1234000, so the exact comparison
    // below does not depend on the history keeping them.
    HistoryEntry kept{.time = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000,
                      .port = "/dev/ttyUSB0",
                      .generation = "block",
                      .kind = EntryKind::Backup};
    kept.settings.modes[0].ModeName = "Duell";
    kept.settings.modes[1].ModeName = "Pause";
    // Writes a real entry into the history folder instead of going through the fake records,
    // because the history command reads the folder. An empty result means it was stored.
    ASSERT_EQ(KeepInHistory(HistoryFolder(), kept), "");
    const QJsonObject history = Document(Run({"history", "--json"}));
    const QJsonArray entries = history["entries"].toArray();
    ASSERT_EQ(entries.size(), 1) << QJsonDocument(history).toJson().toStdString();
    const QJsonValue entry = entries[0];
    EXPECT_TRUE(entry["path"].toString().endsWith(".txt"));
    EXPECT_EQ(
        QDateTime::fromString(entry["time"].toString(), Qt::ISODateWithMs).toMSecsSinceEpoch(),
        kept.time);
    EXPECT_EQ(entry["transfer"], "backup");
    EXPECT_EQ(entry["generation"], "block");
    EXPECT_EQ(entry["port"], "/dev/ttyUSB0");
    // Just the two modes given a name appear; the unnamed ones are left out.
    EXPECT_EQ(entry["names"], (QJsonArray{"Duell", "Pause"}));
    EXPECT_EQ(history["unreadable"], QJsonArray());

    // This replaces the port the fixture had listed. No such path exists, which shows that a port
    // from the variable is listed without being opened or looked for.
    qputenv("QK7_EXTRA_PORTS", "/tmp/qk7-no-such-port");
    const QJsonObject ports = Document(Run({"--json", "ports"}));
    qunsetenv("QK7_EXTRA_PORTS");
    const QJsonArray listed = ports["ports"].toArray();
    // The port is searched for by name because the machine running the test may have ports of its
    // own ahead of it.
    const auto extra = std::find_if(listed.begin(), listed.end(), [](const QJsonValue& port) {
        return port["name"] == "/tmp/qk7-no-such-port";
    });
    // Must end the test if the port is missing, since the end iterator may not be dereferenced.
    ASSERT_NE(extra, listed.end()) << QJsonDocument(ports).toJson().toStdString();
    const QJsonValue found = *extra;
    EXPECT_EQ(found["index"], static_cast<int>(extra - listed.begin()));
}

// Two files compared as a sending of each would give the unit, under each protocol that
// may get them: the lines once where both protocols give the same, else under each.
TEST_F(CommandsInProcess, CompareTellsWhatTwoFilesWouldGiveTheUnitOtherwise) {
    const std::string texts = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n";
    // Builds the seven lines of a mode with just the name and lead time open, so a case differs
    // from the base file in exactly what it says.
    const auto mode = [](const std::string& name, const std::string& lead) {
        return name + "\n" + lead + "\n30\n20\n5\n0\n1\n";
    };
    const std::string base = home.Write("base.txt", texts + mode("Duell", "70"));
    // Equal files print nothing. A lead time of 5 is 0.5 s: the block protocol takes it as it is,
    // while the record protocol raises it to 10. The outputs then differ, and the lines come under
    // a heading for each protocol.
    const struct {
        const char* name;
        std::string other; // the second file's contents; empty: no such file
        int exitCode;
        std::string out;
        // Has a default so that cases expecting an empty standard error can leave it out.
        std::string err = {};
    } cases[] = {
        {"equal", texts + mode("Duell", "70"), ExitDone, ""},
        {"one value", texts + mode("Duell", "71"), ExitChanged,
         "Nummer 1 Vorlaufzeit in Zehntelsekunden: erste Datei 70, zweite Datei 71\n"},
        {"a name", texts + mode("Duel", "70"), ExitChanged,
         "Nummer 1 Name: erste Datei \"Duell\", zweite Datei \"Duel\"\n"},
        // The record protocol's lead times start at 1.0 s: both files give it 1.0 s.
        {"beyond range on one side", texts + mode("Duell", "5"), ExitChanged,
         "Bedienteil mit Protokoll block:\n"
         "  Nummer 1 Vorlaufzeit in Zehntelsekunden: erste Datei 70, zweite Datei 5\n"
         "Bedienteil mit Protokoll record:\n"
         "  Nummer 1 Vorlaufzeit in Zehntelsekunden: erste Datei 70, zweite Datei 5 "
         "(Bedienteil bekommt 10)\n"},
        {"a file that cannot be read", "", 2, "", "qk7ctl: Die Datei "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // other.txt is written anew in each case that has contents, while missing.txt is not
        // created, so the command meets a file it cannot open.
        const std::string other = c.other.empty() ? (home.Path() / "missing.txt").string()
                                                  : home.Write("other.txt", c.other);
        const Outcome outcome =
            Run({"compare", QString::fromStdString(base), QString::fromStdString(other)});
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.out, c.out);
        // Expected silence is checked exactly. For an error the beginning is enough, as the rest
        // contains the path of the temporary folder.
        if (c.err.empty())
            EXPECT_EQ(outcome.err, "");
        else
            EXPECT_THAT(outcome.err, testing::StartsWith(c.err));
        EXPECT_TRUE(seams->rig.device.written.empty()) << "no port is touched";
    }
}

// An entry of the history is compared as its image, for the protocol it was kept from.
TEST_F(CommandsInProcess, CompareTakesAnEntryForItsOwnProtocol) {
    const UnitGeneration& record = RecordGeneration();
    UnitSettings settings;
    PlainGrid grid;
    LoadStandardValuesFrom(file, settings.modes, settings.displayTexts);
    ShowStandardValues(settings.modes, settings.displayTexts, grid);
    HistoryEntry kept{.port = "COM3", .generation = "record"};
    // The entry holds what the unit has after the sending, and its settings are read from that
    // same image, so the two cannot disagree.
    kept.image = ImageAfterSending(record, settings, grid);
    kept.settings = SettingsAsRead(record, kept.image, {});
    ASSERT_EQ(KeepInHistory(HistoryFolder(), kept), "");
    const QJsonArray entries = Document(Run({"--json", "history"}))["entries"].toArray();
    ASSERT_EQ(entries.size(), 1);
    const QString entry = entries[0].toObject()["path"].toString();
    std::string shorter = FileValues;
    // The line breaks belong to the search text, so a whole line reading 70 is replaced and not
    // digits inside another. Four characters become three, and the lead time drops from 7.0 s to
    // 0.5 s.
    shorter.replace(shorter.find("\n70\n"), 4, "\n5\n");

    // The entry and the file it was made from give the record unit the same values, so this counts
    // as equal.
    EXPECT_EQ(Run({"compare", entry, QString::fromStdString(file)}).exitCode, ExitDone);
    const Outcome outcome =
        Run({"compare", entry, QString::fromStdString(home.Write("shorter.txt", shorter))});
    EXPECT_EQ(outcome.exitCode, ExitChanged);
    // The lead time of 5 would differ between the protocols, yet there is no protocol heading: the
    // entry came from a record unit, and that protocol alone is compared. The unit would get 10,
    // its lowest lead time.
    EXPECT_EQ(outcome.out, "Nummer 1 Vorlaufzeit in Zehntelsekunden: erste Datei 70, zweite "
                           "Datei 5 (Bedienteil bekommt 10)\n");
    const QJsonObject document =
        Document(Run({"--json", "compare", entry, QString::fromStdString(file)}));
    EXPECT_EQ(document["exitCode"].toInt(), ExitDone);
    // The entry limits the comparison to one generation even when the contents are equal and no
    // difference would show it.
    ASSERT_EQ(document["generations"].toArray().size(), 1);
    EXPECT_EQ(document["generations"][0]["generation"].toString(), "record");
}

} // namespace
