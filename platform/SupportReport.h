#pragma once

#include <string>
#include <vector>

#include "link/PortList.h"
#include "settings/PersistedSettings.h"

namespace qk7 {

// One file of the support report: its name in the archive and its bytes.
struct ReportFile {
    std::string name;
    std::string bytes;
    bool pathsReplaced = false; // a path in it now says only where it lay
};

// A folder of the program's own, and what the report says in its place: paths below it
// are kept as "<program folder>/langu.en".
struct OwnFolder {
    std::string path;
    std::string placeholder;
};

// What the report is made of, each as the program finds it.
struct ReportSources {
    std::string system; // the program's version and the system, one item a line
    std::vector<PortInfo> ports;
    SettingsStore* store = nullptr;
    std::string storePlace;  // where that store keeps the values, in words
    std::string storeUnused; // why it is not used; empty when it is
    std::string traceFolder;
    std::string historyFolder;
    std::vector<OwnFolder> ownFolders;
    std::string home; // the user's home folder, never shown
};

// How many of the newest history entries the report holds, and as many of its series.
constexpr int ReportedEntries = 10;

// The files of the report, and nothing else: the version and system, the ports with what
// the system tells of each, the stored settings, the kept traces and the newest history
// entries and series. A path outside the program's own folders is replaced by "<elsewhere>", the
// home folder wherever it stands by "<home>"; a port is kept where it is a device ("/dev/...",
// "COM3").
std::vector<ReportFile> MakeSupportReport(const ReportSources& sources);

// The report of this program on this system: its settings store, the port list as the
// window shows it, its traces and history, and its own folders.
std::vector<ReportFile> ThisProgramsSupportReport();

} // namespace qk7
