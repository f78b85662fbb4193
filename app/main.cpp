#include <cstdlib>

#include <QTimer>

#include "link/PortList.h"
#include "platform/OpenSettingsStore.h"
#include "platform/OutputFile.h"
#include "platform/SendingNote.h"
#include "platform/SerialPort.h"
#include "platform/SystemPorts.h"
#include "platform/TerminationSignals.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PlatformStart.h"
#include "ui/Resources.h"

using namespace qk7;

namespace {

PortChoice::PortSource PortLister() {
    const char* extra = std::getenv("QK7_EXTRA_PORTS");
    return [extraPorts = std::string(extra ? extra : "")] {
        std::vector<PortInfo> ports = BuildPortList(SystemPorts(), extraPorts.c_str());
        for (PortInfo& port : ports)
            port.present = PortIsThere(port.name);
        return ports;
    };
}

// The windows live from here to the end; the settings are stored once the main window
// has closed.
void Run(AppData& data, SettingsStore& store) {
    SerialPort port;
    MainWindow window(data, port, PortLister(), QCoreApplication::applicationDirPath());
    // A signal to end the program ends it with its settings written, but never in the middle
    // of a transfer.
    const TerminationSignals termination([&window] { window.quitWhenIdle(); });
    window.show();
    QTimer::singleShot(0, &window,
                       [&window, cutOff = CutOffSendings()] { window.tellCutOffSendings(cutOff); });
    QApplication::exec();
    WritePersistedSettings(store, {data.CurrentLanguageFile, data.ComNr, data.ComName,
                                   data.recentFiles, data.verifyAfterSending,
                                   data.backupBeforeSending, data.comSerialNumber, data.comUsbId});
}

} // namespace

int main(int argc, char** argv) {
    FailWritesBeyondTheFileSizeLimit();
    AppData data;
    const std::unique_ptr<SettingsStore> store = OpenSettingsStore();
    const PersistedSettings stored = ReadPersistedSettings(*store);
    data.CurrentLanguageFile = stored.CurrentLanguageFile;
    data.ComNr = stored.ComNr;
    data.ComName = stored.ComName;
    data.comSerialNumber = stored.comSerialNumber;
    data.comUsbId = stored.comUsbId;
    data.recentFiles = stored.recentFiles;
    data.verifyAfterSending = stored.verifyAfterSending;
    data.backupBeforeSending = stored.backupBeforeSending;

    WatchPlatformStart();
    Application app(argc, argv);
    EndWatchingPlatformStart();
    QApplication::setWindowIcon(ProgramIcon());
    try {
        Run(data, *store);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    return 0;
}
