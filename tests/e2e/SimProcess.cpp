#include "e2e/SimProcess.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <QThread>

namespace qk7 {

namespace {

constexpr int StartTimeoutMs = 10000;

} // namespace

SimProcess::SimProcess(const QStringList& options) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QK7_SIM_PATH, options + QStringList{"--link", dir.filePath("line"),
                                                      "--dump-received", dir.filePath("received")});
    // The simulator prints its line's path once the line is ready.
    if (!process.waitForStarted(StartTimeoutMs) || !process.waitForReadyRead(StartTimeoutMs))
        throw std::runtime_error("qk7-sim did not start: " + process.errorString().toStdString());
}

SimProcess::~SimProcess() {
    process.terminate();
    process.waitForFinished(StartTimeoutMs);
}

std::string SimProcess::LinePath() const {
    return dir.filePath("line").toStdString();
}

std::vector<std::uint8_t> SimProcess::Received() const {
    std::ifstream file(dir.filePath("received").toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool SimProcess::WaitForSending(int milliseconds) const {
    for (int waited = 0; Received().empty(); waited += 5) {
        if (waited >= milliseconds) return false;
        QThread::msleep(5);
    }
    return true;
}

bool SimProcess::WaitForExit(int milliseconds) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds);
}

} // namespace qk7
