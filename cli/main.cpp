#include <iostream>

#include <QCoreApplication>

#include "cli/CommandLine.h"
#include "cli/Commands.h"

using namespace qk7;

int main(int argc, char** argv) {
    // The serial port watches its line through the application's event dispatcher.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QK7_VERSION));
    try {
        return RunCommand(QCoreApplication::arguments());
    } catch (const UsageError& error) {
        std::cerr << "qk7ctl: " << error.what() << "\nTry 'qk7ctl --help'." << std::endl;
        return ExitUsage;
    }
}
