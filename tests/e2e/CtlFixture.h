#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <QProcess>

#include "support/TempDir.h"

namespace qk7 {

constexpr int WaitMs = 60000;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// A shell script run against the simulator, and what it must print.
struct ScriptCase {
    const char* name;
    const char* script;
    const char* out;
};

// A script that may mount a file system of its own (a full one, say).
struct FileSystemCase {
    const char* name;
    bool mounts;
    const char* script;
};

class Ctl : public testing::Test {
protected:
    // Runs qk7ctl with settings of its own (so the built-in texts) and, when given, these
    // extra ports.
    Outcome Run(const QStringList& arguments, const QString& extraPorts = {}) {
        QProcess process;
        Start(process, arguments, extraPorts);
        return Finish(process);
    }

    // Runs a shell script in the working directory with qk7ctl's path in $QK7CTL and the
    // port in $PORT: for what QProcess cannot set up, names that are no UTF-8, a file
    // system of its own, limits, FIFOs and device nodes.
    Outcome RunScript(const char* script, const std::string& port = {}) {
        QProcessEnvironment environment = Environment();
        environment.insert("QK7CTL", QK7_CTL_PATH);
        environment.insert("PORT", QString::fromStdString(port));
        QProcess process;
        Start(process, "sh", {"-c", script}, environment);
        return Finish(process);
    }

    // Runs each case's script against the port and checks what it gave; a case that
    // mounts is left out, and said so, where no file system can be mounted.
    void RunEach(const std::vector<FileSystemCase>& cases, const std::string& port,
                 const std::function<void(const Outcome&)>& check) {
        const bool mayMount = RunScript("unshare -m mount -t tmpfs tmpfs .").exitCode == 0;
        for (const FileSystemCase& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.mounts && !mayMount) {
                std::cout << "not run here, no tmpfs can be mounted: " << c.name << std::endl;
                continue;
            }
            check(RunScript(c.script, port));
        }
    }

    // Starts qk7ctl with settings and a data folder of its own.
    void Start(QProcess& process, const QStringList& arguments, const QString& extraPorts = {}) {
        QProcessEnvironment environment = Environment();
        if (!extraPorts.isEmpty()) environment.insert("QK7_EXTRA_PORTS", extraPorts);
        Start(process, QK7_CTL_PATH, arguments, environment);
    }

    virtual QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.Path().string()));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(data.Path().string()));
        environment.remove("QK7_EXTRA_PORTS");
        environment.insert("LSAN_OPTIONS", "suppressions=" QK7_LSAN_SUPPRESSIONS);
        return environment;
    }

    void Start(QProcess& process, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) const {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
        process.start(program, arguments);
    }

    // Its exit code, or -1 when a signal ended it.
    static Outcome Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(WaitMs)) << process.arguments().join(' ').toStdString();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    QString Path(const std::string& name) const {
        return QString::fromStdString((dir.Path() / name).string());
    }

    std::string Contents(const std::string& name) const {
        std::ifstream file(dir.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    TempDir config;
    TempDir data;
    TempDir dir;
};

} // namespace qk7
