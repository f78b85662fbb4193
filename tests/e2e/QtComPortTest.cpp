#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <QProcess>

#include "e2e/SimProcess.h"
#include "platform/QtComPort.h"

using namespace qk7;

namespace {

// A port whose lamp calls are recorded.
struct WatchedPort {
    explicit WatchedPort(const std::string& path) {
        port.SetPortName(path);
        port.onConnectedChanged = [this](bool lit) { lamp.push_back(lit); };
    }
    QtComPort port;
    std::vector<bool> lamp;
};

TEST(QtComPort, IsHeldForExclusiveUse) {
    SimProcess sim({});
    WatchedPort first(sim.LinePath());
    WatchedPort second(sim.LinePath());

    first.port.SetConnected(true);
    EXPECT_THROW(second.port.SetConnected(true), EComPort);
    EXPECT_FALSE(second.port.Connected());
    EXPECT_TRUE(second.lamp.empty()) << "a failed open does not light the lamp";

    first.port.SetConnected(false);
    second.port.SetConnected(true);
    EXPECT_EQ(first.lamp, (std::vector{true, false}));
    EXPECT_EQ(second.lamp, (std::vector{true}));
}

// Qt's lock file goes by the name; root passes TIOCEXCL. The device itself is held.
TEST(QtComPort, IsBusyUnderAnotherNameOfTheSameDevice) {
    SimProcess sim({});
    QtComPort first;
    first.SetPortName(sim.LinePath());
    first.SetConnected(true);
    QtComPort second;
    second.SetPortName(std::filesystem::canonical(sim.LinePath()).string());
    try {
        second.SetConnected(true);
        FAIL() << "opened a device in use";
    } catch (const EComPort& error) {
        EXPECT_EQ(error.Failure().kind, PortFailureKind::Busy) << error.what();
    }
    EXPECT_FALSE(second.Connected());

    first.SetConnected(false);
    EXPECT_NO_THROW(second.SetConnected(true));
}

// Linux tells who holds a port: the failure names the program and its process.
TEST(QtComPort, NamesTheProgramThatHoldsThePort) {
    int master = -1;
    int slave = -1;
    char device[256] = {};
    ASSERT_EQ(openpty(&master, &slave, device, nullptr, nullptr), 0);
    QProcess holder;
    holder.start("flock", {device, "sleep", "5"});
    ASSERT_TRUE(holder.waitForStarted());
    QtComPort port;
    port.SetPortName(device);
    std::optional<PortFailure> failure;
    for (int attempt = 0; attempt < 100 && !failure; ++attempt) {
        try {
            port.SetConnected(true);
            port.SetConnected(false); // the lock is not taken yet
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } catch (const EComPort& error) {
            failure = error.Failure();
        }
    }
    holder.kill();
    holder.waitForFinished();
    close(slave);
    close(master);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, PortFailureKind::Busy);
    ASSERT_TRUE(failure->facts.holder);
    EXPECT_EQ(failure->facts.holder->program, "flock");
    EXPECT_GT(failure->facts.holder->processId, 0);
}

TEST(QtComPort, OpeningOrClosingTwiceChangesNothing) {
    SimProcess sim({});
    WatchedPort watched(sim.LinePath());
    watched.port.SetConnected(true);
    watched.port.SetConnected(true);
    watched.port.SetConnected(false);
    watched.port.SetConnected(false);
    EXPECT_EQ(watched.lamp, (std::vector{true, false}));
}

TEST(QtComPort, ANewNameReopensAnOpenPortThere) {
    SimProcess simA({});
    SimProcess simB({});
    WatchedPort watched(simA.LinePath());
    watched.port.SetConnected(true);

    watched.port.SetPortName(simB.LinePath());
    EXPECT_TRUE(watched.port.Connected());
    EXPECT_EQ(watched.lamp, (std::vector{true, false, true}));
    QtComPort other;
    other.SetPortName(simA.LinePath());
    EXPECT_NO_THROW(other.SetConnected(true)) << "the old port was let go";

    EXPECT_THROW(watched.port.SetPortName("/nonexistent/qk7-port"), EComPort);
    EXPECT_FALSE(watched.port.Connected());
    EXPECT_EQ(watched.lamp, (std::vector{true, false, true, false}));
}

TEST(QtComPort, FailuresNameThePortAndTheReason) {
    QtComPort port;
    port.SetPortName("/nonexistent/qk7-port");
    try {
        port.SetConnected(true);
        FAIL() << "opened a missing port";
    } catch (const EComPort& error) {
        EXPECT_STREQ(error.what(), "Cannot open /nonexistent/qk7-port: No such file or directory");
    }
    EXPECT_THROW(port.InputCount(), EComPort) << "on a closed port";
    EXPECT_THROW(port.Write('T'), EComPort);
    EXPECT_THROW(port.ClearBuffer(), EComPort);
}

TEST(QtComPort, CountsAndReadsWhatTheDriverHoldsWithoutAnEventLoop) {
    SimProcess sim({"--protocol", "record"});
    QtComPort port;
    port.SetPortName(sim.LinePath());
    port.SetConnected(true);
    port.ClearBuffer();
    port.Write('T');
    // Ten bytes at 19200 baud take about 5 ms.
    int count = 0;
    for (int polls = 0; polls < 2000 && count < 10; ++polls) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = port.InputCount();
    }
    ASSERT_EQ(count, 10);
    std::uint8_t answer[10];
    port.Read(answer, 10);
    EXPECT_EQ(std::string(answer, answer + 10), "QK7V0614 b");
    EXPECT_EQ(port.InputCount(), 0);
}

} // namespace
