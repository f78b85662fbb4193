#include <iostream>

#include <QCoreApplication>

#include "cli/CommandLine.h"
#include "cli/Commands.h"

int main(int argc, char** argv) {
    // The serial port watches its line through the application's event dispatcher.
    QCoreApplication application(argc, argv);
    try {
        return RunCommand({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        std::cerr << "qk7ctl: " << error.what() << "\nTry 'qk7ctl --help'." << std::endl;
        return ExitUsage;
    }
}
