#include <cstdlib>

#include "link/PortList.h"
#include "link/QtComPort.h"
#ifdef _WIN32
#include "settings/RegistrySettingsStore.h"
#else
#include "settings/QtSettingsStore.h"
#endif
#include "ui/Application.h"
#include "ui/Resources.h"
#include "ui/Zelto.h"
#include "ui/ZeltoInfo.h"
#include "ui/ZeltoSpaltenBez.h"

namespace {

// The windows live from here to the end; the settings are stored once the main window
// has closed.
void Run(AppData& data, SettingsStore& store) {
    QtComPort ComPort1;
    TForm1 Form1(data, ComPort1, BuildPortList(SystemPortNames(), std::getenv("QK7_EXTRA_PORTS")),
                 QCoreApplication::applicationDirPath());
    TZeltoInfoDlg ZeltoInfoDlg(&Form1);
    TZeltoSpaltenBezDlg ZeltoSpaltenBezDlg(&Form1);
    Form1.AttachDialogs(ZeltoInfoDlg, ZeltoSpaltenBezDlg);
    Form1.show();
    QApplication::exec();
    WritePersistedSettings(store, {data.CurrentLanguageFile, data.ComNr});
}

} // namespace

int main(int argc, char** argv) {
    AppData data;
#ifdef _WIN32
    RegistrySettingsStore store;
#else
    QtSettingsStore store;
#endif
    const PersistedSettings stored = ReadPersistedSettings(store);
    data.CurrentLanguageFile = stored.CurrentLanguageFile;
    data.ComNr = stored.ComNr;

    Application app(argc, argv);
    QApplication::setWindowIcon(ProgramIcon());
    try {
        Run(data, store);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    return 0;
}
