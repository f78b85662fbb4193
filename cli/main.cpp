#include <iostream>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "cli/SheetCommands.h"
#include "platform/OutputFile.h"
#include "platform/SendingNote.h"

using namespace qk7;

int main(int argc, char** argv) {
    FailWritesBeyondTheFileSizeLimit();
#ifdef Q_OS_WIN
    // Messages go out as UTF-8, so that umlauts arrive whatever the console's code page.
    SetConsoleOutputCP(CP_UTF8);
#endif
    // The serial port watches its line through the application's event dispatcher. A page
    // needs fonts, which come with Qt's graphics; without a display too.
#ifndef Q_OS_WIN
    if (PaintsPage(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const std::unique_ptr<QCoreApplication> application =
        PaintsPage(argc, argv) ? std::make_unique<QGuiApplication>(argc, argv)
                               : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(QK7_VERSION));
    const std::vector<std::string> cutOff = CutOffSendings();
    if (!cutOff.empty()) {
        const TextTable texts = WindowTexts();
        for (const std::string& port : cutOff)
            std::cerr << "qk7ctl: " << ConsoleText(FillIn(texts[TextSendingCutOff], {port}))
                      << std::endl;
    }
    SystemSeams seams;
    return RunProgram(QCoreApplication::arguments(), seams);
}
