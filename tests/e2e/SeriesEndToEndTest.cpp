#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "e2e/CtlFixture.h"
#include "e2e/SimProcess.h"

using namespace qk7;

// qk7ctl sending one file to one unit after another, against simulated units of both
// generations over pseudo-terminals: the series' list, its CSV and its record in the history.
namespace {

using testing::HasSubstr;
using testing::StartsWith;

const char FileValues[] = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                          "Duell\n70\n30\n20\n5\n0\n1\n";
const char OtherValues[] = "Los\nHalt\nEnde\nVZ\nSZ\nNZ\nRP\nZK\n"
                           "Schnell\n10\n20\n0\n3\n1\n0\n"
                           "Langsam\n50\n90\n10\n1\n0\n0\n";

class CtlSeries : public Ctl {
protected:
    QString Line(const SimProcess& sim) const { return QString::fromStdString(sim.LinePath()); }

    // Runs qk7ctl with the operator's answers on its standard input.
    Outcome RunWithInput(const QStringList& arguments, const QByteArray& input) {
        QProcess process;
        Start(process, arguments);
        process.write(input);
        process.closeWriteChannel();
        return Finish(process);
    }

    // The lines of standard output, or of the CSV without its byte-order mark.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        return lines;
    }

    // The series the history keeps, oldest first.
    std::vector<QJsonArray> KeptSeries() const {
        std::vector<std::filesystem::path> paths;
        for (const auto& file :
             std::filesystem::directory_iterator(data.Path() / "qk7" / "history"))
            if (file.path().extension() == ".series") paths.push_back(file.path());
        std::ranges::sort(paths);
        std::vector<QJsonArray> series;
        for (const std::filesystem::path& path : paths) {
            std::ifstream file(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), {}};
            series.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(bytes))
                                 .object()[QStringLiteral("rows")]
                                 .toArray());
        }
        return series;
    }

    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size()))
            ++count;
        return count;
    }

    static std::string Field(const QJsonValue& row, const char* key) {
        return row.toObject()[QLatin1String(key)].toString().toStdString();
    }
};

// One series to a block unit and record units of both kinds (one tells how many records
// come, one ends a sending by a pause) that each held something else: every unit reads
// back what the file says; a second series finds a unit holding it already and sends again
// only when the operator repeats it.
TEST_F(CtlSeries, SendsToUnitsOfBothGenerationsAndEachReadsBackTheFile) {
    const QString file = QString::fromStdString(dir.Write("file.txt", FileValues));
    const QString other = QString::fromStdString(dir.Write("other.txt", OtherValues));
    SimProcess block({"--protocol", "block"});
    SimProcess record({"--protocol", "record", "--settings", other});
    SimProcess lateBlock({"--protocol", "block", "--settings", other});
    SimProcess pausing({"--protocol", "record", "--pause-ends-sending", "--settings", other});

    const Outcome series = Run({"send", Line(block), Line(record), Line(lateBlock), Line(pausing),
                                file, "-o", Path("series.csv")});
    EXPECT_EQ(series.exitCode, 0) << series.err;
    const std::vector<std::string> listed = Lines(series.out);
    ASSERT_EQ(listed.size(), 5u) << series.out;
    EXPECT_EQ(listed[0], "Nr.  Zeit  Anschluss  Protokoll  Ergebnis");
    const std::vector<std::pair<const SimProcess*, std::string>> units = {
        {&block, "block"}, {&record, "record"}, {&lateBlock, "block"}, {&pausing, "record"}};
    for (std::size_t k = 0; k < units.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_THAT(listed[k + 1], StartsWith(std::to_string(k + 1) + "  "));
        EXPECT_THAT(listed[k + 1],
                    HasSubstr("  " + units[k].first->LinePath() + "  " + units[k].second +
                              "  gesendet und zur\xC3\xBC"
                              "ckgelesen"));
        const Outcome compared = Run({"compare", Line(*units[k].first), file});
        EXPECT_EQ(compared.exitCode, 0) << compared.out;
    }
    const std::vector<std::string> csv = Lines(Contents("series.csv"));
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "\xEF\xBB\xBFNr.;Zeit;Anschluss;Protokoll;Ergebnis");
    EXPECT_THAT(csv[2], HasSubstr(";" + record.LinePath() +
                                  ";record;gesendet und zur\xC3\xBC"
                                  "ckgelesen"));

    // Return sends to the next unit (it holds the file now), 1 repeats it, Escape ends.
    const Outcome again =
        RunWithInput({"send", "--series", Line(pausing), file}, QByteArray("\n1\n\x1b\n"));
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.err, HasSubstr("N\xC3\xA4"
                                     "chstes Bedienteil anschlie\xC3\x9F"
                                     "en \xE2\x80\x94 Return sendet, Escape beendet"));
    const std::vector<std::string> repeated = Lines(again.out);
    ASSERT_EQ(repeated.size(), 2u) << again.out;
    EXPECT_THAT(repeated[1], HasSubstr("gesendet und zur\xC3\xBC"
                                       "ckgelesen"));
    EXPECT_THAT(again.err, HasSubstr("h\xC3\xA4lt diese Einstellungen schon; nichts gesendet"));

    const std::vector<QJsonArray> kept = KeptSeries();
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_EQ(kept[0].size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Field(kept[0][k], "result"), "done");
        EXPECT_EQ(Field(kept[0][k], "port"), units[k].first->LinePath());
        EXPECT_EQ(Field(kept[0][k], "generation"), units[k].second);
    }
    ASSERT_EQ(kept[1].size(), 1);
    EXPECT_EQ(Field(kept[1][0], "result"), "done");
}

// Units that acknowledge every piece and keep their old settings (of both generations and
// both kinds of record unit), and one whose sending is cut off: each gets its row, with
// what it kept or why it failed and what it may hold, and the units after them are sent to
// all the same.
TEST_F(CtlSeries, AUnitThatDropsWritesAndOneCutOffGetTheirRows) {
    const QString file = QString::fromStdString(dir.Write("file.txt", FileValues));
    SimProcess dropping({"--protocol", "block", "--drop-writes"});
    SimProcess cutOff({"--protocol", "record", "--withhold-ack", "3"});
    SimProcess fine({"--protocol", "record"});
    SimProcess pausingDrops({"--protocol", "record", "--pause-ends-sending", "--drop-writes"});

    const Outcome series = Run({"send", Line(dropping), Line(cutOff), Line(fine),
                                Line(pausingDrops), file, "-o", Path("series.csv")});
    EXPECT_EQ(series.exitCode, 3);
    const std::vector<std::string> listed = Lines(series.out);
    ASSERT_EQ(listed.size(), 5u) << series.out;
    EXPECT_THAT(listed[1], HasSubstr("  block  h\xC3\xA4lt anders: Nummer 1 Name: gesendet Duell, "
                                     "Bedienteil Standard A; Nummer 1 Schusszeit in "
                                     "Zehntelsekunden: gesendet 30, Bedienteil 80;"));
    EXPECT_THAT(listed[2], HasSubstr("  record  fehlgeschlagen: Fehler beim Senden! (2) Das "
                                     "Bedienteil hat nur einen Teil \xC3\xBC"
                                     "bernommen (die Anzahl der Nummern)"));
    EXPECT_THAT(listed[3], HasSubstr("  record  gesendet und zur\xC3\xBC"
                                     "ckgelesen"));
    EXPECT_THAT(listed[4], HasSubstr("  record  h\xC3\xA4lt anders: Nummer 1 Name: gesendet "
                                     "Duell, Bedienteil Standard A;"));

    const std::vector<std::string> csv = Lines(Contents("series.csv"));
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_THAT(csv[1], HasSubstr(";block;\"h\xC3\xA4lt anders: Nummer 1 Name: gesendet Duell"));
    EXPECT_THAT(csv[2], HasSubstr(";record;fehlgeschlagen: Fehler beim Senden! (2)"));

    const std::vector<QJsonArray> kept = KeptSeries();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(kept[0].size(), 4);
    EXPECT_EQ(Field(kept[0][0], "result"), "kept-otherwise");
    EXPECT_EQ(kept[0][0].toObject()["details"].toArray().first().toString().toStdString(),
              "mode 1 name: sent Duell, unit Standard A");
    EXPECT_EQ(Field(kept[0][1], "result"), "failed");
    EXPECT_EQ(kept[0][1].toObject()["details"].toArray(),
              (QJsonArray{"no acknowledgement for step (2)", "acknowledged: the number of modes"}));
    EXPECT_EQ(Field(kept[0][2], "result"), "done");
    EXPECT_EQ(Field(kept[0][3], "result"), "kept-otherwise");

    // Listed among the entries of its units, newest first.
    const Outcome history = Run({"history"});
    const std::vector<std::string> entries = Lines(history.out);
    ASSERT_FALSE(entries.empty());
    EXPECT_THAT(entries.front(), HasSubstr(".series  "));
    EXPECT_THAT(entries.front(),
                HasSubstr("  series  4 units: kept-otherwise, failed, done, kept-otherwise"));
    // 4 backups, 4 sendings, 3 read-backs and the series.
    EXPECT_EQ(entries.size(), 12u) << history.out;
}

// What the units would get otherwise than the file says is told once for each generation,
// not for each unit; without --force none of those units is sent to, with it every one.
TEST_F(CtlSeries, TellsTheValuesAUnitWouldGetOtherwiseOncePerGeneration) {
    // A record unit gets lead time 1,0; a block unit takes the file as it is.
    const QString file =
        QString::fromStdString(dir.Write("file.txt", "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                                                     "Duell\n0\n30\n20\n5\n0\n1\n"));
    SimProcess record({"--protocol", "record", "--pause-ends-sending"});
    SimProcess block({"--protocol", "block"});
    SimProcess lateRecord({"--protocol", "record"});
    const QStringList series = {"send", Line(record), Line(block), Line(lateRecord), file};

    const Outcome refused = Run(series);
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_EQ(Count(refused.err, "wird nicht gesendet"), 1) << refused.err;
    EXPECT_EQ(Count(refused.err, "Vorlaufzeit in Zehntelsekunden: Datei 0, Bedienteil bekommt 10"),
              1)
        << refused.err;
    const std::vector<std::string> listed = Lines(refused.out);
    ASSERT_EQ(listed.size(), 4u) << refused.out;
    for (const std::size_t row : {1, 3})
        EXPECT_THAT(listed[row], HasSubstr("  record  nichts gesendet"));
    EXPECT_THAT(listed[2], HasSubstr("  block  gesendet und zur\xC3\xBC"
                                     "ckgelesen"));

    const Outcome forced = Run(series + QStringList{"--force"});
    EXPECT_EQ(forced.exitCode, 4) << forced.err; // they hold what they got, not the file
    EXPECT_EQ(Count(forced.err, "wird gesendet, und das Bedienteil bekommt"), 1) << forced.err;
    EXPECT_EQ(Count(forced.out, "  record  h\xC3\xA4lt anders: Nummer 1 Vorlaufzeit"), 2)
        << forced.out;
}

} // namespace
