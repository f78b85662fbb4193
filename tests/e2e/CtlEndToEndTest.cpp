/*
 * Runs qk7ctl as a child process against simulated units and checks its exit code, its two output
 * streams, the files it leaves and the bytes a unit received. A typical test writes a settings
 * file into the fixture's directory, starts a SimProcess, passes its line path as the port and
 * compares the Outcome. Read-outs are mostly judged by loading them back through LoadAsF8, which
 * compares the cells a user would see instead of the file's text. Station sends from a grid as the
 * window does, either as the reference for qk7ctl's bytes or to fill a unit. The tests that
 * interrupt a sending first wait until the unit sees it begin.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

#include "e2e/CtlFixture.h"
#include "e2e/SimProcess.h"
#include "e2e/Station.h"
#include "model/StandardValues.h"
#include "support/TempDir.h"

using namespace qk7;

// qk7ctl as a user runs it, against simulated units over pseudo-terminals.
namespace {

using testing::HasSubstr;

// What "Standardwerte F8" shows from a file: rows of name, times, repetitions, switches.
struct Row {
    // Cell texts as the grid shows them, so times are in seconds with one decimal while the file
    // counts tenths: 9999 in the file is "999.9" here.
    std::string name, lead, shot, runOn, repetitions;
    bool switchA, switchB;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by its name and the argument's type when a comparison fails. The name goes
// through PrintToString to be quoted, which makes a trailing blank or a backslash visible.
void PrintTo(const Row& row, std::ostream* out) {
    *out << testing::PrintToString(row.name) << " " << row.lead << " " << row.shot << " "
         << row.runOn << " " << row.repetitions << (row.switchA ? " A" : "")
         << (row.switchB ? " B" : "");
}

// What a settings file gives once loaded: the labels, and the rows that have a name.
struct Loaded {
    DisplayTexts displayTexts;
    std::vector<Row> rows; // up to the last named
};

// Loads the file into a mode table, shows that in a plain grid and collects the cells, so limits
// and escapes are applied by the program's own code and not repeated in the test.
Loaded LoadAsF8(const std::string& path) {
    ModeTable modes{};
    Loaded loaded;
    LoadStandardValuesFrom(path, modes, loaded.displayTexts);
    PlainGrid grid;
    ShowStandardValues(modes, loaded.displayTexts, grid);
    // Grid rows count from 1, but switches from 0 in one sequence: first the A switch of each
    // mode, then the B switches. With 16 modes, row 2 has its switches at 1 and 17.
    for (int row = 1; row <= ModeCount; ++row) {
        // A mode without a name is left out, so an index into rows equals the mode number less one
        // only while no named mode follows a gap.
        if (grid.Cell(ColumnName, row).empty()) continue;
        loaded.rows.push_back({grid.Cell(ColumnName, row), grid.Cell(ColumnLead, row),
                               grid.Cell(ColumnShot, row), grid.Cell(ColumnRunOn, row),
                               grid.Cell(ColumnRepetitions, row), grid.Switch(row - 1),
                               grid.Switch(ModeCount + row - 1)});
    }
    return loaded;
}

// A label with a trailing blank, a backslash, a name of 16 characters and the limits of
// the times: what each generation carries differs.
const std::string StartValues = "Bereit\nAchtung !\nStart\nV \\\nSZ\nNZ\nRP\nZK\n"
                                "Sixteen char nam\n0\n9999\n99\n10\n1\n0\n"
                                "C:\\\\Kurs\n999\n10\n0\n1\n0\n1\n";
// All 16 modes named: a sending of either generation takes about half a second.
std::string SixteenModes() {
    // Eight label lines come first, then seven lines for each mode: name, lead time, shot time,
    // run-on time, repetitions and the two switches.
    std::string values = "R\nG\nS\nVZ\nSZ\nNZ\nRP\nZK\n";
    for (int mode = 1; mode <= ModeCount; ++mode)
        values += "Mode " + std::to_string(mode) + "\n70\n80\n20\n1\n0\n0\n";
    return values;
}

// The labels of StartValues after loading. The file starts with the three state texts, while
// DisplayTexts has the five column labels first. The file's line "V \" loads as "V ": the
// backslash goes and the blank before it stays.
const DisplayTexts StartTexts = {"V ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung !", "Start"};

// One direction of copying settings between two units, with what differs by direction. The rows
// read back at the end are the same for both directions and so stand in the test itself.
struct Transfer {
    const char* from;
    const char* to;
    Row firstRowRead;         // the first unit's mode 1 as read
    std::string changes = {}; // what the second unit gets otherwise than the file says
};

// Gives the parameter a readable form in GoogleTest's messages, in place of a dump of its bytes.
void PrintTo(const Transfer& transfer, std::ostream* out) {
    *out << transfer.from << " to " << transfer.to;
}

// Adds the direction to the Ctl fixture, so one test body covers both.
class CtlBetweenGenerations : public Ctl, public testing::WithParamInterface<Transfer> {};

// The record protocol carries names of 14 characters and lead times from 1.0 s; the
// block protocol more of both. Each unit's limits hold, nothing else is lost.
TEST_P(CtlBetweenGenerations, AUnitReadIntoAFileIsSentToTheOtherAndReadBack) {
    const Transfer& transfer = GetParam();
    const std::string start = dir.Write("start.txt", StartValues);
    // The first unit starts out holding StartValues, already within the limits of its own
    // protocol; the second gets its settings from the sending below.
    SimProcess first({"--protocol", transfer.from, "--settings", QString::fromStdString(start)});
    SimProcess second({"--protocol", transfer.to});

    const Outcome read =
        Run({"read", QString::fromStdString(first.LinePath()), "-o", Path("a.txt")});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.err, "");
    const Loaded a = LoadAsF8((dir.Path() / "a.txt").string());
    EXPECT_EQ(a.displayTexts, StartTexts);
    // Only mode 1 depends on the first unit's protocol. Mode 2 lies within the limits of both:
    // 999, 10 and 0 tenths show as "99.9", "1.0" and "0.0", and the doubled backslash in the file
    // loads as a single one.
    EXPECT_EQ(a.rows, (std::vector<Row>{transfer.firstRowRead,
                                        {"C:\\Kurs", "99.9", "1.0", "0.0", "1", false, true}}));

    // With --force the sending goes out although the second unit gets some values otherwise, and
    // those are told on standard error before the success message.
    const Outcome send =
        Run({"send", "--force", QString::fromStdString(second.LinePath()), Path("a.txt")});
    EXPECT_EQ(send.exitCode, 0);
    // Stays empty from record to block: the file then holds values already cut to the narrower
    // limits, so there is nothing left to change.
    const std::string told = transfer.changes.empty()
                                 ? ""
                                 : "qk7ctl: " + Path("a.txt").toStdString() +
                                       " wird gesendet, und das Bedienteil bekommt diese Werte "
                                       "anders, als sie darin stehen:\n" +
                                       transfer.changes;
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the "b" of the next word is one. The same split stands before "c" and "f" in other
    // messages below.
    EXPECT_EQ(send.err, told + "Meldung: Daten erfolgreich \xC3\xBC"
                               "bertragen !\n");

    // The window's sending of the same file puts the same bytes on the line.
    SimProcess third({"--protocol", transfer.to});
    // A third unit of the same protocol receives the window's sending, so its bytes can be held
    // against those that qk7ctl sent to the second.
    Station window(third.LinePath());
    LoadStandardValuesFrom((dir.Path() / "a.txt").string(), window.modes, window.displayTexts);
    // Has to come between loading and sending: the sending takes its values from the grid, not
    // from the file.
    ShowStandardValues(window.modes, window.displayTexts, window.grid);
    window.Send();
    EXPECT_EQ(second.Received(), third.Received());

    // Without -o the settings go to standard output; they are stored as b.txt below to be loaded
    // the same way as the first file.
    const Outcome readBack = Run({"read", QString::fromStdString(second.LinePath())});
    EXPECT_EQ(readBack.exitCode, 0);
    EXPECT_EQ(readBack.err, "");
    const Loaded b = LoadAsF8(dir.Write("b.txt", readBack.out));
    EXPECT_EQ(b.displayTexts, StartTexts);
    // Either way the values pass through the record protocol once, at the first unit or at the
    // second. The 16 characters of "Sixteen char nam" are cut to 14, "Sixteen char n", and a lead
    // time of 0 is raised to 10 tenths, "1.0".
    EXPECT_EQ(b.rows,
              (std::vector<Row>{{"Sixteen char n", "1.0", "999.9", "9.9", "10", true, false},
                                {"C:\\Kurs", "99.9", "1.0", "0.0", "1", false, true}}));
}

// The last argument names the two instances blockTorecord and recordToblock. GoogleTest takes only
// letters, digits and underscores in such names, which "block to record" would break.
INSTANTIATE_TEST_SUITE_P(
    Ctl, CtlBetweenGenerations,
    testing::Values(
        Transfer{
            "block",
            "record",
            {"Sixteen char nam", "0.0", "999.9", "9.9", "10", true, false},
            "  Nummer 1 Name: Datei \"Sixteen char nam\", Bedienteil bekommt \"Sixteen char n\"\n"
            "  Nummer 1 Vorlaufzeit in Zehntelsekunden: Datei 0, Bedienteil bekommt 10\n"},
        Transfer{"record", "block", {"Sixteen char n", "1.0", "999.9", "9.9", "10", true, false}}),
    [](const auto& info) { return std::string(info.param.from) + "To" + info.param.to; });

// A unit can hold what the file cannot: each such value is told, the rest is written.
TEST_F(Ctl, ReadTellsWhatTheFileCannotHold) {
    // The values are put into the unit by a window's sending over the record protocol, because a
    // settings file could not carry them there.
    SimProcess sim({"--protocol", "record"});
    Station window(sim.LinePath());
    LoadStandardValuesFrom("", window.modes, window.displayTexts); // the built-in set
    ShowStandardValues(window.modes, window.displayTexts, window.grid);
    // Three values beyond the file: the "#" is dropped from the name, a run-on time of 15.0 s is
    // 150 tenths and comes back as 99, and 20 repetitions come back as 10.
    window.grid.SetCell(ColumnName, 1, "Nr#1");
    window.grid.SetCell(ColumnRunOn, 1, "15.0");
    window.grid.SetCell(ColumnRepetitions, 2, "20");
    // Asserted, since a failed sending would leave the unit with other values and make the
    // messages below meaningless.
    ASSERT_EQ(window.Send().result, TransferResult::Done);

    const Outcome read = Run({"read", QString::fromStdString(sim.LinePath())});
    EXPECT_EQ(read.exitCode, 0);
    // One line for each value that changes, with times in the file's tenths and not in the grid's
    // seconds. The exit code is still 0, as the read-out itself succeeded.
    EXPECT_EQ(read.err,
              "qk7ctl: Nummer 1 Name: \"Nr#1\" wird als \"Nr1\" zur\xC3\xBC"
              "ckgelesen\n"
              "qk7ctl: Nummer 1 Nachlaufzeit in Zehntelsekunden: 150 wird als 99 zur\xC3\xBC"
              "ckgelesen\n"
              "qk7ctl: Nummer 2 Wiederholungen: 20 wird als 10 zur\xC3\xBC"
              "ckgelesen\n");
    const Loaded loaded = LoadAsF8(dir.Write("a.txt", read.out));
    // The built-in set names four modes. Their count and mode 1's untouched times show that the
    // rest of the read-out was written as it was.
    ASSERT_EQ(loaded.rows.size(), 4u);
    EXPECT_EQ(loaded.rows[0], (Row{"Nr1", "7.0", "8.0", "9.9", "1", false, false}));
    EXPECT_EQ(loaded.rows[1].repetitions, "10");
}

TEST_F(Ctl, SendRefusesAndFailsAsTheWindowDoes) {
    // Mode 2's name line is a lone backslash, which loads as an empty name. Modes 1 and 3 are
    // named, so the file has a gap.
    const std::string gap = dir.Write("gap.txt", "R\nG\nN\nVZ\nSZ\nNZ\nRP\nZK\n"
                                                 "A\n70\n80\n20\n1\n0\n0\n\\\n0\n0\n0\n0\n0\n0\n"
                                                 "C\n70\n80\n20\n1\n0\n0\n");
    const std::string standard = dir.Write("standard.txt", StartValues);
    struct Case {
        QStringList sim;
        std::string file;
        std::string err;
    };
    // Three failures at different stages: refused before any byte goes out, no answer from the
    // unit, and an acknowledgement withheld after part of the settings was taken, where the
    // message has to name that part.
    for (const Case& c : {
             Case{{"--protocol", "record"},
                  gap,
                  "Fehler: Nummer 3 wird nicht gesendet: Nummer 2 hat keine Bezeichnung. "
                  "Dieses Bedienteil \xC3\xBC"
                  "bernimmt nur Nummern ohne L\xC3\xBC"
                  "cke.\n"},
             Case{{"--silent"}, standard, "Fehler: Fehler beim Senden der Daten !\n"},
             Case{{"--withhold-ack", "3"},
                  standard,
                  "Fehler: Fehler beim Senden! (strings)\n"
                  "Das Bedienteil hat nur einen Teil \xC3\xBC"
                  "bernommen (die Vor- und Schusszeiten, die Nachlaufzeiten, Wiederholungen "
                  "und Schalter) und kann eine Mischung aus alten und neuen Einstellungen "
                  "enthalten. Bitte noch einmal senden (F5).\n"},
         }) {
        SCOPED_TRACE(c.err);
        SimProcess sim(c.sim);
        const Outcome send =
            Run({"send", QString::fromStdString(sim.LinePath()), QString::fromStdString(c.file)});
        // The refused gap counts as a failed transfer too, unlike a file without a single named
        // mode, which ends with 2.
        EXPECT_EQ(send.exitCode, 3);
        EXPECT_EQ(send.err, c.err);
        // Applies to the file with the gap alone. In the other two cases the sending has begun, so
        // the unit may well have received bytes.
        if (c.file != standard) {
            EXPECT_TRUE(sim.Received().empty()) << "nothing was sent";
        }
    }
}

// A signal to end qk7ctl waits for the sending: the unit gets all of it, the sending's
// message is told, and then the signal ends qk7ctl as it would have.
TEST_F(Ctl, ASignalDuringASendingActsAfterIt) {
    // All modes are named to make the sending last long enough for the signal to arrive in the
    // middle of it.
    const QString file = QString::fromStdString(dir.Write("a.txt", SixteenModes()));
    struct Case {
        const char* protocol;
        int signal;
    };
    for (const Case c : {Case{"record", SIGTERM}, Case{"block", SIGINT}}) {
        SCOPED_TRACE(c.protocol);
        // An undisturbed sending to a unit of its own gives the bytes that the interrupted one
        // must match in full.
        SimProcess whole({"--protocol", c.protocol});
        ASSERT_EQ(Run({"send", QString::fromStdString(whole.LinePath()), file}).exitCode, 0);

        SimProcess sim({"--protocol", c.protocol});
        QProcess process;
        Start(process, {"send", QString::fromStdString(sim.LinePath()), file});
        ASSERT_TRUE(process.waitForStarted(WaitMs));
        // Without this wait the signal could arrive while qk7ctl is still starting, and the test
        // would not reach the case it is about.
        ASSERT_TRUE(sim.WaitForSending(WaitMs)); // then the sending runs
        kill(static_cast<pid_t>(process.processId()), c.signal);
        const Outcome send = Finish(process);
        // QProcess reports an end by a signal as CrashExit with the signal's number as the exit
        // code. A program that caught the signal and then returned a code of its own would show
        // NormalExit here.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(process.exitCode(), c.signal);
        EXPECT_EQ(send.err, "Meldung: Daten erfolgreich \xC3\xBC"
                            "bertragen !\n");
        EXPECT_EQ(sim.Received(), whole.Received());
    }
}

// A sending cut off with its program is told at every start until a sending to the port
// has succeeded.
TEST_F(Ctl, ASendingCutOffIsToldUntilASendingToThePortSucceeds) {
    // The port's name leads to one unit, which is left mid-sending, then to a fresh one.
    const std::string port = (dir.Path() / "port").string();
    // The test goes through a symbolic link so that the port keeps its name while the unit behind
    // it changes; the reminder is tied to that name.
    SimProcess sim({"--protocol", "record"});
    std::filesystem::create_symlink(sim.LinePath(), port);
    const QString file = QString::fromStdString(dir.Write("a.txt", SixteenModes()));
    QProcess process;
    Start(process, {"send", QString::fromStdString(port), file});
    ASSERT_TRUE(process.waitForStarted(WaitMs));
    ASSERT_TRUE(sim.WaitForSending(WaitMs)); // then the sending runs
    // QProcess::kill sends SIGKILL, which a program cannot catch. That leaves qk7ctl no chance to
    // finish the sending, as it does for SIGTERM and SIGINT.
    process.kill();
    ASSERT_TRUE(process.waitForFinished(WaitMs));

    const std::string told = "qk7ctl: Die letzte \xC3\x9C"
                             "bertragung zur COM-Schnittstelle " +
                             port +
                             " wurde abgebrochen. Das Bedienteil kann eine Mischung aus alten "
                             "und neuen Einstellungen enthalten.\n";
    // Two starts in a row, neither of them touching the port, show that telling the reminder does
    // not clear it.
    EXPECT_EQ(Run({"ports"}).err, told);
    EXPECT_EQ(Run({"--version"}).err, told);
    SimProcess fresh({"--protocol", "record"});
    // Removes the link and not the device behind it. The old link has to go first, as
    // create_symlink fails on a name that exists.
    std::filesystem::remove(port);
    std::filesystem::create_symlink(fresh.LinePath(), port);
    ASSERT_EQ(Run({"send", QString::fromStdString(port), file}).exitCode, 0);
    // The successful sending to the same port name has cleared the reminder.
    EXPECT_EQ(Run({"ports"}).err, "");
}

// A failed read-out leaves the file that was there.
TEST_F(Ctl, AFailedReadOutKeepsTheFile) {
    // The silent unit makes the read-out fail after the port was opened. The file must not have
    // been emptied or replaced by then.
    SimProcess sim({"--silent"});
    dir.Write("a.txt", "the last good copy");
    const Outcome read = Run({"read", QString::fromStdString(sim.LinePath()), "-o", Path("a.txt")});
    EXPECT_EQ(read.exitCode, 3);
    EXPECT_EQ(read.err, "Fehler: Fehler beim Auslesen der Daten !\n");
    EXPECT_EQ(Contents("a.txt"), "the last good copy");
}

TEST_F(Ctl, APortThatCannotBeOpenedIsToldWithTheReason) {
    const Outcome read = Run({"read", Path("no-such-port")});
    EXPECT_EQ(read.exitCode, 3);
    // The port's full path stands between the parts checked here and below. Of the system's reason
    // only the beginning is compared.
    EXPECT_THAT(read.err, testing::StartsWith(
                              "Fehler: Fehler beim \xC3\x96"
                              "ffnen der COM-Schnittstelle !\nqk7ctl: Die COM-Schnittstelle "));
    EXPECT_THAT(read.err, HasSubstr("no-such-port ist nicht vorhanden. (No such file"));
}

TEST_F(Ctl, PortsAreListedAndChosenByIndex) {
    SimProcess sim({});
    // Extra ports are given as a list separated by colons: one that does not exist, and the
    // simulated unit.
    const QString extraPorts = "/tmp/qk7-no-such-port:" + QString::fromStdString(sim.LinePath());
    const Outcome ports = Run({"ports"}, extraPorts);
    EXPECT_EQ(ports.exitCode, 0);
    // The index is looked up because ports of the machine itself may be listed before the extra
    // ones. It is the text up to the first blank of the line that ends with two blanks and the
    // unit's path: "3  /dev/pts/5" would give "3".
    std::string index;
    std::istringstream listed(ports.out);
    for (std::string entry; std::getline(listed, entry);)
        if (entry.ends_with("  " + sim.LinePath())) index = entry.substr(0, entry.find(' '));
    ASSERT_FALSE(index.empty()) << ports.out;
    // An extra port is listed even when nothing exists under its name.
    EXPECT_THAT(ports.out, HasSubstr("  /tmp/qk7-no-such-port\n"));

    // The same extra ports must be passed again, or the index could mean another port or none.
    const Outcome read = Run({"read", QString::fromStdString(index)}, extraPorts);
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_THAT(read.out, testing::StartsWith("Bereit\t"));
}

// What a script reads: one JSON document on standard output, for an error too.
TEST_F(Ctl, JsonIsOneDocumentOnStandardOutput) {
    const Outcome ports = Run({"--json", "ports"}, "/tmp/qk7-no-such-port");
    EXPECT_EQ(ports.exitCode, 0);
    EXPECT_EQ(ports.err, "");
    const QJsonDocument listed = QJsonDocument::fromJson(QByteArray::fromStdString(ports.out));
    ASSERT_TRUE(listed.isObject()) << ports.out;
    // The extra port comes last, so its index is the length of the list less one, whatever ports
    // the machine has.
    EXPECT_TRUE(listed["ports"].toArray().contains(
        QJsonObject{{"index", listed["ports"].toArray().size() - 1},
                    {"name", "/tmp/qk7-no-such-port"},
                    {"description", ""}}))
        << ports.out;

    // The port is missing. The usage message moves into the JSON document and standard error stays
    // empty, but the exit code is 2 as without --json.
    const Outcome wrong = Run({"read", "--json"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err, "");
    const QJsonDocument error = QJsonDocument::fromJson(QByteArray::fromStdString(wrong.out));
    EXPECT_EQ(error["error"]["message"], "Aufruf: qk7ctl read PORT [-o FILE]") << wrong.out;
}

TEST_F(Ctl, WrongArgumentsAreToldAndExitWithTwo) {
    // A file that exists, so that the call with -o after send can fail only for that option and
    // not for its file.
    const std::string file = dir.Write("K7Std.txt", StartValues);
    const QString existing = QString::fromStdString(file);
    // The cases cover missing and surplus words, unknown options, an index beyond the list, and
    // files that cannot be opened. /dev/x serves as a port name that is not meant to be reached:
    // trying to open it would end with 3 instead of 2.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"ports", "extra"},
        {"read"},
        {"read", "/dev/x", "/dev/y"},
        {"read", "99999"},
        {"read", "/dev/x", "-o"},
        {"read", "/dev/x", "--verbose"},
        {"read", "/dev/x", "-o", Path("no-such-dir/a.txt")},
        {"send", "/dev/x"},
        {"send", "/dev/x", Path("missing.txt")},
        {"send", "/dev/x", existing, "-o", "b.txt"},
        {"check"},
        {"check", Path("missing.txt")},
        {"check", Path("")},
        {"--bogus"},
        {"read", "--bogus", "/dev/x"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.err, testing::StartsWith("qk7ctl: "));
        // Nothing on standard output, so a script that takes a read-out from there does not
        // mistake a message for settings.
        EXPECT_EQ(outcome.out, "");
    }
}

// The parser's help: its usage line, the paragraphs, the options and the words.
TEST_F(Ctl, EachCommandHasItsHelp) {
    // Checks the parts that the commands' help has in common; what belongs to read and send alone
    // follows below, with -h as the short form.
    for (const QString command : {"ports", "read", "send", "compare", "history", "check"}) {
        const Outcome help = Run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_THAT(help.out, testing::StartsWith("Usage: "));
        EXPECT_THAT(help.out, HasSubstr("qk7ctl [options] " + command.toStdString()));
        EXPECT_THAT(help.out, HasSubstr("\n  -h, --help "));
    }
    const Outcome read = Run({"read", "-h"});
    EXPECT_THAT(read.out, HasSubstr("\n  -o, --output <FILE> "));
    EXPECT_THAT(read.out, HasSubstr("\n  PORT "));
    const Outcome send = Run({"send", "-h"});
    for (const char* flag : {"\n  --force ", "\n  --verify ", "\n  --backup "})
        EXPECT_THAT(send.out, HasSubstr(flag));
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("qk7ctl check FILE"));
    EXPECT_THAT(help.out, HasSubstr("qk7ctl compare PORT FILE"));
    EXPECT_THAT(help.out, HasSubstr("qk7ctl history "));
    EXPECT_THAT(help.out, HasSubstr("\n  -v, --version "));

    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "qk7ctl 0.614\n");
}

TEST_F(Ctl, CheckExitsWithOneWhenALineChanges) {
    const Outcome meant =
        Run({"check", QString::fromStdString(dir.Write("K7Std.txt", StartValues))});
    EXPECT_EQ(meant.exitCode, 0);
    EXPECT_THAT(meant.out, HasSubstr("   9  Nummer 1 Name = \"Sixteen char nam\"\n"));
    // The second line holds a backslash and a "t", not a tab. It is read as "AB", so it is marked
    // with a star and the exit code becomes 1.
    const Outcome changed =
        Run({"check", QString::fromStdString(dir.Write("langu.de", "Deutsch\nA\\tB\n"))});
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_THAT(changed.out, HasSubstr(": gelesen als Sprachdatei\n"));
    EXPECT_THAT(changed.out, HasSubstr("   2* Text 1 = \"AB\""));
}

// What stops the write of a file that is there, the last good copy stays whole.
TEST_F(Ctl, AReadOutThatCannotBeWrittenKeepsTheFileWhole) {
    SimProcess sim({});
    // Both scripts print a.txt after the read-out and then exit with qk7ctl's code, so read.out
    // below is the file's content. The first fills an 8 KiB tmpfs with the old copy and a filler,
    // within a mount namespace of its own; the second limits the file size to one block.
    const std::vector<FileSystemCase> cases = {
        {"a full file system", true,
         "mkdir full && exec unshare -m sh -c '"
         "mount -t tmpfs -o size=8k tmpfs full && cd full && printf \"the last good copy\" > a.txt"
         " && { cat /dev/zero > filler; } 2>/dev/null;"
         " \"$QK7CTL\" read \"$PORT\" -o a.txt; code=$?; cat a.txt; exit $code'"},
        // The limit's signal would end the program before it could tell.
        {"a file size limit", false,
         "printf 'the last good copy' > a.txt; ulimit -f 1;"
         " \"$QK7CTL\" read \"$PORT\" -o a.txt; code=$?; cat a.txt; exit $code"},
    };
    RunEach(cases, sim.LinePath(), [](const Outcome& read) {
        EXPECT_EQ(read.exitCode, 3);
        EXPECT_THAT(read.err, HasSubstr("qk7ctl: Die Datei a.txt kann nicht geschrieben werden: "));
        EXPECT_EQ(read.out, "the last good copy");
    });
}

// A FIFO or a device is written into as a stream, never replaced by a file.
TEST_F(Ctl, AFifoOrADeviceIsWrittenIntoAsAStream) {
    SimProcess sim({});
    // The background cat has to be there before qk7ctl opens the FIFO, as opening one for writing
    // waits for a reader. If the FIFO was replaced, that cat would wait on, so it is killed.
    // "Bereit" and a tab are the 7 bytes that head takes. The device made by mknod with 1 and 3 is
    // Linux's null device.
    const ScriptCase cases[] = {
        {"a FIFO",
         "mkfifo out && { cat out > got & } && \"$QK7CTL\" read \"$PORT\" -o out; code=$?;"
         " if [ -p out ]; then wait; echo kept; head -c 7 got; else echo replaced; kill $!; fi;"
         " exit $code",
         "kept\nBereit\t"},
        // A node of its own: the code under test might replace it.
        {"a character device",
         "mknod null c 1 3 || exit 77; \"$QK7CTL\" read \"$PORT\" -o null; code=$?;"
         " [ -c null ] && echo kept; exit $code",
         "kept\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome read = RunScript(c.script, sim.LinePath());
        // The script exits with 77 where mknod is refused, which usually takes special rights.
        // Going on with the loop leaves the result of the FIFO case standing, where GTEST_SKIP
        // would mark the whole test as skipped.
        if (read.exitCode == 77) {
            std::cout << "not run here, no device node can be made: " << c.name << std::endl;
            continue;
        }
        EXPECT_EQ(read.exitCode, 0);
        EXPECT_EQ(read.err, "");
        EXPECT_EQ(read.out, c.out);
    }
}

// Qt reads the arguments as UTF-8: a name that is none is refused, never taken for the
// name of another file that decodes alike.
TEST_F(Ctl, NamesThatAreNoUtf8AreRefused) {
    SimProcess sim({});
    // EF BF BD is the replacement character that a broken byte decodes to. A name with the lone
    // byte E4 would thus turn into this file's name, and the read-out would overwrite it.
    dir.Write("a\xEF\xBF\xBD.txt", "another file");
    dir.Write("b\xEF\xBF\xBD.txt", StartValues);
    // The file with the broken name does exist, so the refusal comes from the name and not from a
    // missing file.
    dir.Write("b\xE4.txt", StartValues);
    // The scripts build the names with printf in octal: \344 is the byte E4, and \357\277\275 is
    // the replacement character. The first one also prints the file with the similar name, to show
    // that it was left as it was.
    const ScriptCase cases[] = {
        {"read -o",
         "\"$QK7CTL\" read \"$PORT\" -o \"$(printf 'a\\344.txt')\"; code=$?;"
         " cat \"$(printf 'a\\357\\277\\275.txt')\"; exit $code",
         "another file"},
        {"check", "\"$QK7CTL\" check \"$(printf 'b\\344.txt')\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunScript(c.script, sim.LinePath());
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.err, HasSubstr("ist kein g\xC3\xBCltiges UTF-8"));
        EXPECT_EQ(outcome.out, c.out);
    }
}

// A port that exists is used as given, relative too; "-" and /dev/stdout are standard
// output.
TEST_F(Ctl, PathsAreUsedAsGiven) {
    SimProcess sim({});
    // A link in the fixture's directory gives the unit a name without any slash, which must be
    // taken as a path and not as an unknown port.
    std::filesystem::create_symlink(sim.LinePath(), dir.Path() / "unitrel");
    const QString port = QString::fromStdString(sim.LinePath());
    for (const QStringList& arguments :
         {QStringList{"read", "unitrel"}, QStringList{"read", port, "-o", "-"},
          QStringList{"read", port, "-o", "/dev/stdout"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome read = Run(arguments);
        EXPECT_EQ(read.exitCode, 0);
        EXPECT_EQ(read.err, "");
        EXPECT_THAT(read.out, testing::StartsWith("Bereit\t"));
    }
}

// The exit codes as the help names them: 2 when the command cannot start, before the port
// is touched; 3 when the transfer fails, at opening the port too.
TEST_F(Ctl, EachCaseHasTheExitCodeTheHelpNames) {
    SimProcess sim({});
    const QString port = QString::fromStdString(sim.LinePath());
    // The lone backslash after the eight labels leaves mode 1 without a name, so the file opens
    // but gives nothing to send.
    const QString unnamed =
        QString::fromStdString(dir.Write("unnamed.txt", "R\nG\nN\nVZ\nSZ\nNZ\nRP\nZK\n\\\n"));
    const QString standard = QString::fromStdString(dir.Write("standard.txt", StartValues));
    // Mode 1's shot time is beyond the file's limit: loading it gives 999.9 s.
    const QString flagged = QString::fromStdString(
        dir.Write("flagged.txt", "R\nG\nN\nVZ\nSZ\nNZ\nRP\nZK\nDuell\n70\n12345\n20\n5\n0\n0\n"));
    // Here err is just the beginning of what is told, as the rest holds paths and the system's
    // reasons.
    const struct {
        QStringList arguments;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"send", port, flagged},
         1,
         "qk7ctl: " + flagged.toStdString() +
             " wird nicht gesendet: diese Zeilen ergeben nicht, was sie sagen (--force sendet "
             "die Datei, wie sie gelesen wird)\n  11* Nummer 1 Schusszeit in Zehntelsekunden = "
             "9999"},
        {{"send", port, Path("missing.txt")}, 2, "qk7ctl: Die Datei "},
        {{"send", port, unnamed}, 2, "Fehler: keine Daten zu senden !\n"},
        {{"read", Path("no-such-port")}, 3, "Fehler: Fehler beim \xC3\x96"},
        {{"send", Path("no-such-port"), standard}, 3, "Fehler: Fehler beim \xC3\x96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_THAT(outcome.err, testing::StartsWith(c.err));
        // One unit serves the whole table, so bytes from an earlier case would show up here as
        // well. The sending with --force therefore has to come after the loop.
        EXPECT_TRUE(sim.Received().empty()) << "nothing was sent";
    }
    // The help as one line: where its lines break is the parser's business.
    std::string help = Run({"--help"}).out;
    std::ranges::replace(help, '\n', ' ');
    EXPECT_THAT(help, HasSubstr("1 check, or send without --force: a line does not give"));
    EXPECT_THAT(help, HasSubstr("2 wrong arguments, a FILE that cannot be opened, or one that "
                                "gives nothing to send"));
    EXPECT_THAT(help, HasSubstr("3 the transfer failed, at opening the port too"));
    EXPECT_THAT(help, HasSubstr("4 send --verify: the unit holds other values"));

    // The file refused with 1 above now goes out, which shows that its marked line was the sole
    // obstacle.
    const Outcome forced = Run({"send", port, flagged, "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_FALSE(sim.Received().empty());
}

// A settings file that is no regular file is neither read nor replaced, and told once.
TEST_F(Ctl, ASettingsFileThatIsNoRegularFileIsLeftAlone) {
    // The path where qk7ctl looks for its settings, within the fixture's own configuration
    // directory.
    const std::filesystem::path settings = config.Path() / "Kelmirat.conf";
    // Each case puts something else under the settings file's name. Reading the FIFO would hang,
    // as nobody writes to it, and replacing the link would put a regular file in its place.
    const struct {
        const char* name;
        std::function<void()> make;
        std::filesystem::file_type type;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(settings); },
         std::filesystem::file_type::directory},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/null", settings); },
         std::filesystem::file_type::character},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case made, since the next one needs the name free. For the link
        // this removes the link and leaves /dev/null alone; on the first round there is nothing to
        // remove, which is no error.
        std::filesystem::remove(settings);
        c.make();
        const Outcome read = Run({"read", Path("no-such-port")});
        EXPECT_EQ(read.exitCode, 3);
        // The port's error follows directly after the line about the settings, so a second telling
        // between the two would fail the comparison.
        EXPECT_THAT(read.err, testing::StartsWith("qk7ctl: " + settings.string() +
                                                  ": not a regular file; die eingebauten "
                                                  "Einstellungen werden verwendet\nFehler: "));
        // status follows links, so the link counts as the character device it leads to. A regular
        // file here would mean that the entry had been replaced.
        EXPECT_EQ(std::filesystem::status(settings).type(), c.type);
    }
}

} // namespace
