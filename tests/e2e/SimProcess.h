#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace qk7 {

// A qk7-sim of its own, with its line and the file of what it received in a
// temporary directory; stopped when this goes away.
class SimProcess {
public:
    // Starts the simulator the build names (QK7_SIM_PATH) with these options and waits
    // until its line can be opened; throws std::runtime_error when it does not come up.
    explicit SimProcess(const QStringList& options);
    ~SimProcess();

    // The path of the line, to open as a port.
    std::string LinePath() const;
    // The bytes of the last sending the simulator received (without the ">").
    std::vector<std::uint8_t> Received() const;
    // Waits until a sending has begun to come in (its first piece); false when none did
    // within the time.
    bool WaitForSending(int milliseconds) const;
    // Whether the simulator ends within the time (it does after a hang-up).
    bool WaitForExit(int milliseconds);

private:
    QTemporaryDir dir;
    QProcess process;
};

} // namespace qk7
