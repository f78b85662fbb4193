#include <iostream>

#include <QCoreApplication>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "platform/SendingNote.h"

using namespace qk7;

int main(int argc, char** argv) {
    // The serial port watches its line through the application's event dispatcher.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QK7_VERSION));
    for (const std::string& port : TakeCutOffSendings())
        std::cerr << "qk7ctl: the last sending to " << port
                  << " was cut off: the unit may hold a mixture of old and new settings"
                  << std::endl;
    try {
        return RunCommand(QCoreApplication::arguments());
    } catch (const UsageError& error) {
        std::cerr << "qk7ctl: " << error.what() << "\nTry 'qk7ctl --help'." << std::endl;
        return ExitUsage;
    }
}
