// qk7-sim: a QK 7 control unit on a pseudo-terminal, for tests and for training
// without hardware.

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

#include <QCoreApplication>

#include "Line.h"
#include "Options.h"
#include "Unit.h"

using namespace qk7;

namespace {

// The handler may only use what is safe in a signal: a fixed buffer and unlink.
char linkToRemove[PATH_MAX] = {};

extern "C" void RemoveLinkAndExit(int) {
    if (linkToRemove[0] != '\0') unlink(linkToRemove);
    _exit(0);
}

void RemoveLinkOnSignals(const std::string& link) {
    if (link.size() >= sizeof linkToRemove) throw std::invalid_argument("--link path too long");
    std::strcpy(linkToRemove, link.c_str());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, RemoveLinkAndExit);
}

int Run(const SimOptions& options) {
    if (!options.settingsFile.empty() && !std::filesystem::is_regular_file(options.settingsFile))
        throw std::invalid_argument("no settings file " + options.settingsFile);
    Line line(options.link);
    RemoveLinkOnSignals(options.link); // only once the link is ours
    Unit unit(options, line);
    std::cout << line.Path() << std::endl;
    try {
        unit.Serve();
    } catch (const LineHungUp&) {
        if (options.verbose) std::cerr << "qk7-sim: hung up\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The command line's parser takes the program's name and version from here.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QK7_VERSION));
    try {
        return Run(ParseOptions(QCoreApplication::arguments()));
    } catch (const std::invalid_argument& error) {
        std::cerr << "qk7-sim: " << error.what() << "\nTry 'qk7-sim --help'." << std::endl;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "qk7-sim: " << error.what() << '\n';
        return 1;
    }
}
