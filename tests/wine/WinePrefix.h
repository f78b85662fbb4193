#pragma once

#include <filesystem>
#include <string>

#include <QProcess>
#include <QStringList>

#include "support/TempDir.h"

namespace qk7 {

// What a program printed and how it ended (-1: it did not end normally in time).
struct WineOutcome {
    int exitCode;
    std::string out;
    std::string err;
};

// A Wine prefix of its own: a fresh Windows for the Windows programs, with COM ports
// mapped to simulators' lines. Its server stops with it.
class WinePrefix {
public:
    WinePrefix();
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    // The Windows port name COM<number> leads to the line (a pseudo-terminal's path).
    void MapPort(int number, const std::string& line);
    // Runs a Windows program (a path on this system) to its end, without a display.
    WineOutcome Run(const std::string& program, const QStringList& arguments) const;
    // Starts a Windows program on the X display, from the folder given.
    void Start(QProcess& process, const std::string& program, const QStringList& arguments,
               const QString& display, const std::filesystem::path& folder) const;
    // The value of a registry key of HKEY_CURRENT_USER as "reg query" prints it, or "".
    std::string UserRegistry(const std::string& key, const std::string& name) const;
    void SetUserRegistry(const std::string& key, const std::string& name, const std::string& value);
    // The user's local application-data folder (%LOCALAPPDATA%) on this system.
    std::filesystem::path LocalAppData() const;

private:
    QProcessEnvironment Environment(const QString& display) const;
    WineOutcome Wine(const QStringList& arguments) const;
    void StopServer() const;

    TempDir dir_;
};

} // namespace qk7
