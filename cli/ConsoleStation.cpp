#include "cli/ConsoleStation.h"

#include <iostream>

#include "cli/Console.h"
#include "i18n/LanguageFile.h"
#include "platform/OpenSettingsStore.h"

ConsoleStation::ConsoleStation(const std::string& portName) : bar(StandardErrorIsTerminal()) {
    std::string currentLanguageFile;
    LoadLanguageFile(ReadPersistedSettings(*OpenSettingsStore()).CurrentLanguageFile, texts,
                     currentLanguageFile);
    port.SetPortName(portName);
}

bool ConsoleStation::Run(void (*command)(TransferContext&)) {
    TransferContext context{port, pause, bar, messages, texts, grid, modes, displayTexts, image};
    bool done = true;
    try {
        command(context);
    } catch (const std::exception& error) {
        bar.Erase();
        std::cerr << "qk7ctl: " << ConsoleText(error.what()) << std::endl;
        done = false;
    }
    if (!port.openFailure.empty())
        std::cerr << "qk7ctl: " << ConsoleText(port.openFailure) << std::endl;
    return done;
}
