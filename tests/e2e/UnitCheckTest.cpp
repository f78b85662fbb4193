#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <QDateTime>

#include "e2e/CtlFixture.h"
#include "e2e/SimProcess.h"
#include "platform/History.h"

using namespace qk7;

// qk7ctl's compare, verify, backup, history and restore against simulated units, some of
// which acknowledge a sending and keep something else.
namespace {

using testing::HasSubstr;

// What qk7ctl tells of a read-back, in the built-in texts.
const std::string Verified = "qk7ctl: Daten erfolgreich \xC3\xBC"
                             "bertragen und zur\xC3\xBC"
                             "ckgelesen: das Bedienteil h\xC3\xA4lt, was gesendet wurde.\n";
const std::string VerifyIntro = "qk7ctl: Das Bedienteil hat den Empfang best\xC3\xA4tigt, "
                                "h\xC3\xA4lt aber diese Werte anders, als sie gesendet "
                                "wurden:\n";

// The unit's own settings, other than the file's.
const char UnitValues[] = "Ready\nGo\nNow\nLT\nST\nRT\nRe\nCC\n"
                          "Duell\n70\n30\n70\n5\n0\n1\n"
                          "Schnellfeuer\n30\n80\n20\n1\n1\n0\n";
const char FileValues[] = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                          "Duell\n70\n30\n20\n5\n0\n1\n";

class UnitCheck : public Ctl {
protected:
    QString Line(const SimProcess& sim) const { return QString::fromStdString(sim.LinePath()); }
    std::string Folder() const { return (data.Path() / "qk7" / "history").string(); }
    std::vector<HistoryEntry> Entries() const { return HistoryEntries(Folder()); }
};

struct Lie {
    const char* protocol;
    QStringList simOptions;
    int verifyExit;
    std::string differences; // as compare prints them and verify tells them
    bool complete = true;    // else the first of them
};

void PrintTo(const Lie& lie, std::ostream* out) {
    *out << lie.protocol << " " << lie.simOptions.join(' ').toStdString();
}

class UnitLies : public UnitCheck, public testing::WithParamInterface<Lie> {};

// What the unit keeps of a sending, checked by reading it back: each field it keeps
// otherwise is named by its mode and field.
TEST_P(UnitLies, VerifyAndCompareNameWhatTheUnitKeptOtherwise) {
    const Lie& lie = GetParam();
    const QString file = QString::fromStdString(dir.Write("file.txt", FileValues));
    const QString unit = QString::fromStdString(dir.Write("unit.txt", UnitValues));
    SimProcess sim(QStringList{"--protocol", lie.protocol, "--settings", unit} + lie.simOptions);

    const Outcome verify = Run({"send", "--verify", Line(sim), file});
    EXPECT_EQ(verify.exitCode, lie.verifyExit);
    if (lie.differences.empty())
        EXPECT_THAT(verify.err, HasSubstr(Verified));
    else
        EXPECT_THAT(verify.err, HasSubstr(VerifyIntro + lie.differences));

    const Outcome compare = Run({"compare", Line(sim), file});
    EXPECT_EQ(compare.exitCode, lie.differences.empty() ? 0 : 1);
    if (lie.complete)
        EXPECT_EQ(compare.out, lie.differences);
    else
        EXPECT_THAT(compare.out, testing::StartsWith(lie.differences));
}

// A unit that dropped the sending keeps all it held.
const std::string Dropped =
    "Displayzeile 1 in Bereitschaft: Datei \"Bereit\", Bedienteil \"Ready\"\n"
    "Displayzeile 1 nach dem ersten Start: Datei \"Achtung\", Bedienteil \"Go\"\n"
    "Displayzeile 1 nach dem zweiten Start: Datei \"Start\", Bedienteil \"Now\"\n"
    "Bezeichnung der Vorlaufzeit: Datei \"VZ\", Bedienteil \"LT\"\n"
    "Bezeichnung der Schusszeit: Datei \"SZ\", Bedienteil \"ST\"\n"
    "Bezeichnung der Nachlaufzeit: Datei \"NZ\", Bedienteil \"RT\"\n"
    "Bezeichnung der Wiederholungen: Datei \"RP\", Bedienteil \"Re\"\n"
    "Bezeichnung des Zyklusz\xC3\xA4hlers: Datei \"ZK\", Bedienteil \"CC\"\n"
    "Nummer 1 Nachlaufzeit in Zehntelsekunden: Datei 20, Bedienteil 70\n"
    "Nummer 2 Name: Datei \"\", Bedienteil \"Schnellfeuer\"\n";

// A record unit that ends a sending by a pause takes whatever comes before the pause as
// records: it is among the units each check runs against.
const QStringList PauseEnds = {"--pause-ends-sending"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfUnit, UnitLies,
    testing::Values(Lie{"block", {}, 0, ""}, Lie{"record", {}, 0, ""},
                    Lie{"record", PauseEnds, 0, ""},
                    Lie{"block", {"--drop-writes"}, 4, Dropped, false},
                    Lie{"record", {"--drop-writes"}, 4, Dropped, false},
                    Lie{"record", PauseEnds + QStringList{"--drop-writes"}, 4, Dropped, false},
                    // The first piece of the block protocol holds the times: byte 3 is
                    // mode 1's shot time; in the record protocol byte 54 is the first of
                    // mode 1's name.
                    Lie{"block", {"--corrupt-write", "3"}, 4,
                        "Nummer 1 Schusszeit in Zehntelsekunden: Datei 30, Bedienteil 31\n"},
                    Lie{"record", {"--corrupt-write", "54"}, 4,
                        "Nummer 1 Name: Datei \"Duell\", Bedienteil \"Euell\"\n"},
                    // Mode 1's flag byte, 0x90 for its switch B, kept with its lowest bit
                    // set: no switch differs, the byte does.
                    Lie{"block", {"--corrupt-write", "67"}, 4,
                        "Nummer 1 Flag-Byte: gesendet 90, Bedienteil 91\n"},
                    Lie{"record", {"--corrupt-write", "75"}, 4,
                        "Nummer 1 Flag-Byte: gesendet 90, Bedienteil 91\n"},
                    Lie{"record", PauseEnds + QStringList{"--corrupt-write", "75"}, 4,
                        "Nummer 1 Flag-Byte: gesendet 90, Bedienteil 91\n"},
                    // What a sending sends beyond the values: the line end of a block
                    // name, the reserved bytes of a record.
                    Lie{"block", {"--corrupt-write", "129"}, 4,
                        "Nummer 1 Zeilenende des Namens: gesendet 0a 0d, Bedienteil 0b 0d\n"},
                    // A record dump whose marker is wrong is none, but its bytes are.
                    Lie{"record", {"--corrupt-write", "3"}, 4,
                        "Kennzeichen des Kopfes: gesendet 21, Bedienteil 22\n"},
                    Lie{"record", {"--corrupt-write", "76"}, 4,
                        "Nummer 1 reservierte Bytes: gesendet 00 00 00 00 00 00 00 00 00 00, "
                        "Bedienteil 01 00 00 00 00 00 00 00 00 00\n"}));
// clang-format on

// A backup reads the unit into the history before anything is sent; one that cannot
// be made stops the sending before the unit hears of it.
TEST_F(UnitCheck, ABackupComesFirstOrNothingIsSent) {
    const QString file = QString::fromStdString(dir.Write("file.txt", FileValues));
    const QString unit = QString::fromStdString(dir.Write("unit.txt", UnitValues));
    for (const QStringList& kind : {QStringList{}, PauseEnds}) {
        SCOPED_TRACE(kind.join(' ').toStdString());
        std::filesystem::remove_all(Folder());
        SimProcess sim(QStringList{"--protocol", "record", "--settings", unit} + kind);
        const Outcome send = Run({"send", "--backup", "--verify", Line(sim), file});
        EXPECT_EQ(send.exitCode, 0) << send.err;
        const std::vector<HistoryEntry> entries = Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].kind, EntryKind::ReadBack);
        EXPECT_EQ(entries[1].kind, EntryKind::Sending);
        EXPECT_EQ(entries[1].settings.modes[1].ModeName, "");
        EXPECT_EQ(entries[2].kind, EntryKind::Backup);
        EXPECT_EQ(entries[2].settings.modes[1].ModeName, "Schnellfeuer");
        EXPECT_EQ(entries[2].port, sim.LinePath());
        EXPECT_EQ(entries[2].generation, "record");
    }

    const struct {
        const char* name;
        QStringList simOptions;
        const char* script;
    } cases[] = {
        {"a unit that does not answer",
         {"--silent"},
         "\"$QK7CTL\" send --backup \"$PORT\" file.txt"},
        {"a history that cannot be written",
         {},
         "touch plain; XDG_DATA_HOME=$PWD/plain \"$QK7CTL\" send --backup \"$PORT\" file.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess other(c.simOptions);
        std::filesystem::remove_all(Folder());
        const Outcome refused = RunScript(c.script, other.LinePath());
        EXPECT_EQ(refused.exitCode, 3);
        EXPECT_THAT(refused.err, HasSubstr("Fehler: Es wurde nichts gesendet: "));
        EXPECT_THAT(refused.err, testing::Not(HasSubstr("Schnittstelle")));
        EXPECT_EQ(other.Received(), std::vector<std::uint8_t>{});
        EXPECT_EQ(Entries().size(), 0u);
    }
}

// A history that cannot be written never stops a transfer: it is told.
TEST_F(UnitCheck, ATransferGoesOnWhenItsEntryCannotBeKept) {
    SimProcess sim({});
    const std::vector<FileSystemCase> cases = {
        {"a folder that cannot be made", false,
         "touch plain; XDG_DATA_HOME=$PWD/plain \"$QK7CTL\" read \"$PORT\" -o a.txt; code=$?;"
         " ls -A plain/qk7/history 2>/dev/null | wc -l; exit $code"},
        // What is left in the history is counted where the file system is mounted.
        {"a full file system", true,
         "mkdir -p full && exec unshare -m sh -c 'mount -t tmpfs -o size=8k tmpfs full &&"
         " { cat /dev/zero > full/filler; } 2>/dev/null;"
         " XDG_DATA_HOME=$PWD/full \"$QK7CTL\" read \"$PORT\" -o a.txt; code=$?;"
         " ls -A full/qk7/history | wc -l; exit $code'"},
    };
    RunEach(cases, sim.LinePath(), [&](const Outcome& read) {
        EXPECT_EQ(read.exitCode, 0);
        EXPECT_THAT(Contents("a.txt"), testing::StartsWith("Bereit"));
        EXPECT_THAT(read.err, HasSubstr("qk7ctl: Nicht im Verlauf gespeichert: "));
        EXPECT_EQ(read.out, "0\n") << "nothing half written is left";
    });
}

// The bytes a sending of the image sets, piece by piece, as they go on the line.
std::vector<std::uint8_t> SentBytes(const UnitGeneration& generation,
                                    const std::vector<std::uint8_t>& image) {
    std::vector<std::uint8_t> bytes;
    for (const SendingPiece& piece : generation.piecesOf(image))
        bytes.insert(bytes.end(), image.begin() + piece.offset,
                     image.begin() + piece.offset + piece.size);
    return bytes;
}

// An entry sent to a blank unit gives it the same image, byte for byte, also where the
// standard-values file alone cannot hold the settings.
TEST_F(UnitCheck, AnEntryRestoresTheUnitExactly) {
    const QString unit = QString::fromStdString(dir.Write("unit.txt", UnitValues));
    for (const QStringList& kind :
         {QStringList{"--protocol", "block"}, QStringList{"--protocol", "record"},
          QStringList{"--protocol", "record"} + PauseEnds}) {
        SCOPED_TRACE(kind.join(' ').toStdString());
        std::filesystem::remove_all(Folder());
        SimProcess first(kind + QStringList{"--settings", unit});
        SimProcess blank(kind);
        EXPECT_EQ(Run({"read", Line(first), "-o", Path("first.txt")}).exitCode, 0);
        const HistoryEntry read = Entries().at(0);

        EXPECT_EQ(Run({"send", Line(blank), QString::fromStdString(read.path)}).exitCode, 0);
        EXPECT_EQ(blank.Received(), SentBytes(*GenerationNamed(read.generation), read.image));
        EXPECT_EQ(Run({"compare", Line(blank), QString::fromStdString(read.path)}).exitCode, 0);
        EXPECT_EQ(Entries().at(0).generation, read.generation) << "the read-out of the comparison";
        EXPECT_EQ(Entries().at(0).settings.modes, read.settings.modes);
    }
}

// An entry keeps what no sending of a file gives (times and counts beyond what the tool
// sends, bytes of no value): it goes to a unit of its generation as it is, and the
// read-back finds it there byte for byte. To a unit of the other generation nothing goes.
TEST_F(UnitCheck, AnEntryIsSentAsTheImageItKeeps) {
    // Older than the transfers of the test, but not so old that they are pruned.
    const std::int64_t before = QDateTime::currentMSecsSinceEpoch() - 60000;
    HistoryEntry block{.time = before, .port = "COM3", .generation = "block"};
    // Lead, shot, run-on times, repetitions, switches, flag byte, name.
    block.settings.modes[0] = {{1500, 5, 133, 0}, {}, 0x81, "Weit"};
    block.settings.modes[1] = {{70, 30, 20, 200}, {}, 0x80, "Oft"};
    block.image = BlockGeneration().encodeImage(block.settings);
    HistoryEntry record = block;
    record.time += 1000;
    record.generation = "record";
    record.settings.modes[0].RunOnTime() = 250;
    record.image = RecordGeneration().encodeImage(record.settings);
    record.image[ModeRecordOffset(0) + 6] = 'x';   // after the name's NUL
    record.image[ModeRecordOffset(0) + 25] = 0x5A; // reserved
    ASSERT_EQ(KeepInHistory(Folder(), block), "");
    ASSERT_EQ(KeepInHistory(Folder(), record), "");
    const std::string blockPath = Entries().at(1).path;
    const std::string recordPath = Entries().at(0).path;

    const struct {
        QStringList sim;
        const HistoryEntry& entry;
        const std::string& path;
    } cases[] = {
        {{"--protocol", "block"}, block, blockPath},
        {{"--protocol", "record"}, record, recordPath},
        {QStringList{"--protocol", "record"} + PauseEnds, record, recordPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sim.join(' ').toStdString());
        SimProcess sim(c.sim);
        const Outcome send = Run({"send", "--verify", Line(sim), QString::fromStdString(c.path)});
        EXPECT_EQ(send.exitCode, 0) << send.err;
        EXPECT_THAT(send.err, HasSubstr(Verified));
        EXPECT_EQ(sim.Received(), SentBytes(*GenerationNamed(c.entry.generation), c.entry.image));
        EXPECT_EQ(Entries().at(1).image, c.entry.image) << "kept as sent";

        SimProcess other({"--protocol", c.entry.generation == "block" ? "record" : "block"});
        const Outcome refused = Run({"send", Line(other), QString::fromStdString(c.path)});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err, HasSubstr(c.path +
                                           " wird nicht gesendet: sie h\xC3\xA4lt das Abbild "
                                           "eines Bedienteils mit dem Protokoll " +
                                           c.entry.generation + ","));
        EXPECT_EQ(other.Received(), std::vector<std::uint8_t>{});
    }
}

// A file that a unit would hold otherwise than it says is sent only when asked for, and
// then the read-back and a comparison name each such value.
TEST_F(UnitCheck, WhatTheUnitWouldHoldOtherwiseIsToldBeforeItIsSent) {
    const QString file = QString::fromStdString(dir.Write(
        "file.txt", "R\nG\nN\nVZ\nSZ\nNZ\nRP\nZK\nSixteen char nam\n0\n30\n20\n5\n0\n1\n"));
    const std::string changes =
        "Nummer 1 Name: Datei \"Sixteen char nam\", Bedienteil \"Sixteen char n\"\n"
        "Nummer 1 Vorlaufzeit in Zehntelsekunden: Datei 0, Bedienteil 10\n";
    for (const QStringList& kind : {QStringList{}, PauseEnds}) {
        SCOPED_TRACE(kind.join(' ').toStdString());
        SimProcess sim(QStringList{"--protocol", "record"} + kind);
        const Outcome refused = Run({"send", "--verify", Line(sim), file});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(
            refused.err,
            "qk7ctl: " + file.toStdString() +
                " wird nicht gesendet: das Bedienteil bek\xC3\xA4me diese Werte anders, als sie "
                "darin stehen (--force sendet sie trotzdem):\n"
                "  Nummer 1 Name: Datei \"Sixteen char nam\", Bedienteil bekommt \"Sixteen "
                "char n\"\n"
                "  Nummer 1 Vorlaufzeit in Zehntelsekunden: Datei 0, Bedienteil bekommt 10\n");
        EXPECT_EQ(sim.Received(), std::vector<std::uint8_t>{});

        const Outcome forced = Run({"send", "--force", "--verify", Line(sim), file});
        EXPECT_EQ(forced.exitCode, 4);
        EXPECT_THAT(forced.err, HasSubstr(VerifyIntro + changes));
        EXPECT_FALSE(sim.Received().empty());

        const Outcome compare = Run({"compare", Line(sim), file});
        EXPECT_EQ(compare.exitCode, 1);
        EXPECT_EQ(compare.out, changes);
    }
}

// What the file cannot hold (a "#" in a name, a run-on time and repetitions beyond its
// limits) comes back from the entry: the unit that gets it reads back without a difference.
TEST_F(UnitCheck, AnEntryKeepsWhatItsFileCannotHold) {
    SimProcess sim({"--protocol", "record"});
    HistoryEntry entry{.time = 1765900000000, .port = "COM3", .generation = "record"};
    ModeEntry& mode = entry.settings.modes[0];
    mode = {.values = {70, 80, 150, 50},
            .ModeFlags = ModeFlagBuilt | ModeFlagEndless,
            .ModeName = "Nr.#1 Pr\xE4zise"};
    entry.settings.displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    ASSERT_EQ(KeepInHistory(Folder(), entry), "");
    const std::string path = Entries().at(0).path;

    const Outcome send = Run({"send", "--verify", Line(sim), QString::fromStdString(path)});
    EXPECT_EQ(send.exitCode, 0) << send.err;
    EXPECT_THAT(send.err, HasSubstr(Verified));
    EXPECT_EQ(Entries().at(0).settings.modes, Entries().at(1).settings.modes) << "read back, sent";
    EXPECT_EQ(Entries().at(0).settings.modes[0], mode);
}

// An entry gives the same whichever command reads it, its file or its image; once its
// file is changed, the file is what every command reads, and that is said.
TEST_F(UnitCheck, AnEntryIsTheSameWhicheverCommandReadsIt) {
    HistoryEntry entry{.time = 1765900000000, .port = "COM3", .generation = "record"};
    entry.settings.modes[0] = {
        .values = {70, 80, 150, 50}, .ModeFlags = ModeFlagBuilt, .ModeName = "Lang"};
    ASSERT_EQ(KeepInHistory(Folder(), entry), "");
    const std::string path = Entries().at(0).path;
    const QString file = QString::fromStdString(path);

    const Outcome exported = Run({"export", file});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_THAT(exported.out, HasSubstr("\r\n1;Lang;7,0;8,0;15,0;50;0;0\r\n"));
    const Outcome check = Run({"check", file});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, HasSubstr("ein Eintrag des Verlaufs"));

    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    text.replace(text.find("Lang"), 4, "Kurz");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    EXPECT_FALSE(ReadHistoryEntry(path));
    EXPECT_TRUE(EntryFileChanged(path));
    SimProcess sim({"--protocol", "record"});
    const Outcome send = Run({"send", Line(sim), file});
    EXPECT_EQ(send.exitCode, 1) << "its run-on line does not give what it says";
    EXPECT_THAT(send.err, HasSubstr("stimmt nicht mehr mit dem Abbild"));
    EXPECT_EQ(sim.Received(), std::vector<std::uint8_t>{});
    const Outcome changedExport = Run({"export", file});
    EXPECT_THAT(changedExport.out, HasSubstr("\r\n1;Kurz;7,0;8,0;9,9;10;0;0\r\n"));
}

// The history lists every transfer, newest first, each line beginning with its path.
TEST_F(UnitCheck, HistoryListsNewestFirst) {
    const QString unit = QString::fromStdString(dir.Write("unit.txt", UnitValues));
    SimProcess sim({"--protocol", "block", "--settings", unit});
    EXPECT_EQ(Run({"read", Line(sim), "-o", Path("a.txt")}).exitCode, 0);
    EXPECT_EQ(Run({"send", Line(sim), Path("a.txt")}).exitCode, 0);
    const Outcome history = Run({"history"});
    EXPECT_EQ(history.exitCode, 0);
    std::istringstream lines(history.out);
    for (const HistoryEntry& entry : Entries()) {
        std::string line;
        std::getline(lines, line);
        EXPECT_THAT(line, testing::StartsWith(entry.path + "  "));
        EXPECT_THAT(line, testing::EndsWith(KindWord(entry.kind) + "  block  " + sim.LinePath() +
                                            "  Duell, Schnellfeuer"));
    }
    EXPECT_EQ(Entries().size(), 2u);
}

// What an entry holds reaches the terminal as text: no control character (an escape
// sequence, a line break that forges a line) and no field as long as a page.
TEST_F(UnitCheck, HistoryShowsControlCharactersEscapedAndLongFieldsCut) {
    HistoryEntry entry{.time = 1765900000000, .generation = "block"};
    entry.port = "\x1b[31mrot" + std::string(10000, 'x');
    entry.settings.modes[0].ModeName = "Duell";
    ASSERT_EQ(KeepInHistory(Folder(), entry), "");
    // Its files renamed so that the name holds a line break.
    const std::filesystem::path kept = Entries().at(0).path;
    for (const char* suffix : {".txt", ".json"})
        std::filesystem::rename(std::filesystem::path(kept).replace_extension(suffix),
                                kept.parent_path() /
                                    (std::string("20251216-154640-000-x\ny") + suffix));
    const Outcome history = Run({"history"});
    EXPECT_EQ(history.exitCode, 0);
    EXPECT_EQ(std::ranges::count(history.out, '\n'), 1) << "one line an entry";
    EXPECT_EQ(history.out.find('\x1b'), std::string::npos);
    EXPECT_THAT(history.out, HasSubstr("  \\x1B[31mrotxxx"));
    EXPECT_THAT(history.out, HasSubstr("/20251216-154640-000-x\\ny.txt  "));
    EXPECT_THAT(history.out, HasSubstr("xxx...  Duell\n"));
    EXPECT_LT(history.out.size(), 300u);
}

// A history that cannot be read is said so, and an entry whose image cannot be read is
// named and never sent as its file alone.
TEST_F(UnitCheck, AnUnreadableHistoryOrEntryIsToldAndNotSent) {
    std::filesystem::create_directories(data.Path() / "qk7");
    dir.Write("plain", "");
    std::filesystem::copy_file(dir.Path() / "plain", Folder());
    const Outcome unreadable = Run({"history"});
    EXPECT_EQ(unreadable.exitCode, 3);
    EXPECT_THAT(unreadable.err,
                HasSubstr("qk7ctl: Der Verlauf " + Folder() + " kann nicht gelesen werden: "));
    std::filesystem::remove(Folder());

    HistoryEntry entry{.time = 1765900000000, .port = "COM3", .generation = "block"};
    entry.settings.modes[0].ModeName = "Duell";
    ASSERT_EQ(KeepInHistory(Folder(), entry), "");
    const std::filesystem::path kept = Entries().at(0).path;
    std::ofstream(std::filesystem::path(kept).replace_extension(".json"), std::ios::trunc) << "{}";
    const Outcome history = Run({"history"});
    EXPECT_EQ(history.exitCode, 0);
    EXPECT_EQ(history.out, "");
    EXPECT_EQ(history.err,
              "qk7ctl: " + kept.string() + ": kann nicht gelesen werden, kein Eintrag\n");
    SimProcess sim({"--protocol", "block"});
    const Outcome send = Run({"send", Line(sim), QString::fromStdString(kept.string())});
    EXPECT_EQ(send.exitCode, 2);
    EXPECT_THAT(send.err, HasSubstr("liegt im Verlauf, aber das Abbild des Bedienteils daneben"));
    EXPECT_EQ(sim.Received(), std::vector<std::uint8_t>{});
}

} // namespace
