#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include <QDir>

#include "e2e/CtlFixture.h"
#include "e2e/SimProcess.h"

using namespace qk7;

// qk7ctl report as a user runs it, after a read-out of a simulated unit: a zip that unzip
// takes, holding what it listed and no path of the user's.
namespace {

using testing::HasSubstr;
using testing::Not;

// The names of the listing's lines "     123  traces/x.txt *".
std::string ListedNames(const std::string& listing) {
    std::string names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string size, name;
        if (words >> size >> name && std::all_of(size.begin(), size.end(), ::isdigit))
            names += name + "\n";
    }
    return names;
}

TEST_F(Ctl, TheReportIsAZipOfWhatItListsWithoutTheUsersPaths) {
    SimProcess sim({});
    ASSERT_EQ(
        Run({"read", QString::fromStdString(sim.LinePath()), "-o", Path("unit.txt")}).exitCode, 0);
    const Outcome report = Run({"report", "-o", Path("bug.zip")});
    EXPECT_EQ(report.exitCode, 0) << report.err;
    const std::string names = ListedNames(report.out);
    EXPECT_THAT(names, HasSubstr("\ntraces/"));
    EXPECT_THAT(names, HasSubstr("-read.json\n"));

    const Outcome tested = RunScript("unzip -t bug.zip");
    EXPECT_EQ(tested.exitCode, 0) << tested.out;
    EXPECT_EQ(RunScript("unzip -Z1 bug.zip").out, names);
    // The simulator's line lies in a temporary folder, the data in another.
    const std::string contents = RunScript("unzip -p bug.zip").out;
    EXPECT_THAT(contents, HasSubstr("read-out on <elsewhere>\n"));
    for (const std::string& path :
         {sim.LinePath(), data.Path().string(), QDir::homePath().toStdString() + "/"})
        EXPECT_THAT(contents, Not(HasSubstr(path)));
}

// The limit's signal would end the program before it could tell.
TEST_F(Ctl, AReportThatCannotBeWrittenKeepsTheFileThatIsThere) {
    const Outcome report = RunScript("printf 'the last one' > bug.zip; ulimit -f 1;"
                                     " \"$QK7CTL\" report -o bug.zip; code=$?; cat bug.zip; "
                                     "exit $code");
    EXPECT_EQ(report.exitCode, 3);
    EXPECT_THAT(report.err, HasSubstr("qk7ctl: Die Datei bug.zip kann nicht geschrieben werden: "));
    EXPECT_TRUE(report.out.ends_with("\nthe last one")) << report.out;
}

} // namespace
