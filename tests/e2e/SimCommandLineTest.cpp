#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>

// qk7-sim's command line as a user types it; what the options do, the other tests use.
namespace {

using testing::HasSubstr;

constexpr int WaitMs = 10000;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

Outcome RunSim(const QStringList& arguments) {
    QProcess process;
    process.start(QK7_SIM_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(WaitMs)) << arguments.join(' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(SimCommandLine, HelpAndVersionComeFromTheParser) {
    const Outcome help = RunSim({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, testing::StartsWith("Usage: "));
    EXPECT_THAT(help.out, HasSubstr("qk7-sim [options]\n"));
    EXPECT_THAT(help.out, HasSubstr("\n  -h, --help "));
    EXPECT_THAT(help.out, HasSubstr("\n  --withhold-ack <K> "));
    EXPECT_THAT(help.out, HasSubstr("\n  --latency <MS> "));

    const Outcome version = RunSim({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "qk7-sim 0.614\n");
}

TEST(SimCommandLine, WrongArgumentsAreToldAndExitWithTwo) {
    const QStringList cases[] = {
        {"--bogus"},
        {"-x"},
        {"line"},
        {"--protocol", "fast"},
        {"--id-delay"},
        {"--id-bytes", "-1"},
        {"--dump-bytes", "2x"},
        {"--latency", "16ms"},
        {"--trickle", "-1"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = RunSim(arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.err, testing::StartsWith("qk7-sim: "));
        EXPECT_EQ(outcome.out, "");
    }
}

} // namespace
