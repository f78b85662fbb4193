/*
 * Gathers what a support case needs as named texts in memory, with paths replaced on the way;
 * nothing is written to disk here. ThisProgramsReportSources finds the sources, and
 * MakeSupportReport hands them to one builder for each kind of content. A builder first replaces
 * the ports and paths it can recognise by their place, then passes the finished text to Made,
 * which replaces the home folder and notes whether anything was replaced. Each file has a
 * ReportPaths of its own, as that object carries the note. The sources hold a bare pointer to the
 * settings store, which must outlive them.
 */
#include "platform/SupportReport.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "platform/History.h"
#include "platform/OpenSettingsStore.h"
#include "platform/QtText.h"
#include "platform/SystemPorts.h"
#include "platform/TraceFiles.h"

namespace qk7 {

namespace {

// Stands for the whole path, file name included, so only the fact that there was one remains.
const QString Elsewhere = QStringLiteral("<elsewhere>");
const QByteArray HomePlaceholder = QByteArrayLiteral("<home>");

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

// Brings a path to the one form that comparisons here rely on: forward slashes, no "..", no slash
// at the end. "/home/a/x/../" becomes "/home/a"; an empty path stays empty.
QString Decoded(const std::string& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(QFile::decodeName(path.c_str())));
}

std::string Bytes(const QByteArray& bytes) {
    return bytes.toStdString();
}

// The paths put into one file of the report: each replaced where it lies outside the
// program's own folders, and the home folder wherever it stands.
class ReportPaths {
public:
    // Keeps a reference only, so the sources must live longer than this object.
    explicit ReportPaths(const ReportSources& sources) : sources_(sources) {}

    // Puts an own folder's placeholder in front of what follows it in the path. With "/opt/qk7" as
    // "<program folder>", "/opt/qk7/langu.en" becomes "<program folder>/langu.en", while "/etc/x"
    // and a relative path become "<elsewhere>". An empty path stays empty and does not count as
    // replaced.
    QString Path(const QString& path) {
        if (path.isEmpty()) return path;
        const QString full = QDir::cleanPath(QDir::fromNativeSeparators(path));
        // The first folder that matches wins, so where one own folder lies within another, their
        // order in the list decides the placeholder.
        for (const OwnFolder& folder : sources_.ownFolders) {
            const QString own = Decoded(folder.path);
            if (own.isEmpty()) continue;
            // The slash makes the match end at a whole folder name: "/opt/qk7-old/a" does not lie
            // in "/opt/qk7".
            if (full.compare(own, PathCase) == 0 || full.startsWith(own + u'/', PathCase)) {
                replaced = true;
                return QString::fromStdString(folder.placeholder) + full.mid(own.size());
            }
        }
        replaced = true;
        return Elsewhere;
    }

    // A device is named as it is; any other path is a path.
    QString Port(const QString& name) {
        // Takes "COM3", "com12" and "\\.\COM3", but not "COM0" or "COM3.txt".
        static const QRegularExpression comName(QStringLiteral(R"(^(\\\\\.\\)?COM[1-9][0-9]*$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        // A name under /dev/ must already be in its clean form: "/dev/../home/a/x" starts like a
        // device but leads out of /dev, so it is treated as a path.
        const bool device =
            (name.startsWith(QLatin1String("/dev/")) && QDir::cleanPath(name) == name) ||
            comName.match(name).hasMatch();
        return device ? name : Path(name);
    }

    // Works on bytes, since a trace or a kept file may be in any of several encodings. The search
    // goes on behind the placeholder just put in, so within one form inserted text is not searched
    // again.
    std::string WithoutHome(std::string text) {
        for (const QByteArray& home : HomeForms()) {
            const std::string form = Bytes(home);
            for (std::size_t at = text.find(form); at != std::string::npos;
                 at = text.find(form, at + HomePlaceholder.size())) {
                text.replace(at, form.size(), Bytes(HomePlaceholder));
                replaced = true;
            }
        }
        return text;
    }

    // Once set it stays set; Made copies it into the file's pathsReplaced.
    bool replaced = false;

private:
    // The home folder as a file may hold it: in UTF-8, the system's encoding and
    // Windows-1252, with either separator, and with backslashes escaped as JSON has them.
    std::vector<QByteArray> HomeForms() const {
        const QString home = Decoded(sources_.home);
        // An empty form would be found at every position and the replacing would never end; the
        // root as home would turn every slash into a placeholder.
        if (sources_.home.empty() || QDir(home).isRoot()) return {};
        // For "C:/Users/a" these are the path itself, C:\Users\a, the same with doubled
        // backslashes, and C:\Users\a again. The native form equals one of the others on either
        // kind of system, hence the removal of duplicates.
        QStringList texts = {home, QDir::toNativeSeparators(home),
                             QString(home).replace(u'/', QStringLiteral("\\\\")),
                             QString(home).replace(u'/', u'\\')};
        texts.removeDuplicates();
        std::vector<QByteArray> forms;
        for (const QString& text : texts)
            for (const QByteArray& form : {text.toUtf8(), QFile::encodeName(text),
                                           QByteArray::fromStdString(FromQStringLossy(text))})
                if (std::find(forms.begin(), forms.end(), form) == forms.end())
                    forms.push_back(form);
        return forms;
    }

    // Not a copy: see the constructor for how long it must live.
    const ReportSources& sources_;
};

// The last step for each file. It must come after Path and Port: an own folder below the home
// folder would no longer be recognised once its beginning read "<home>". The flag is read after
// WithoutHome, which may still set it.
ReportFile Made(const std::string& name, const std::string& bytes, ReportPaths& paths) {
    const std::string kept = paths.WithoutHome(bytes);
    return {name, kept, paths.replaced};
}

// Port names are held in the system's file name encoding, so they are decoded and written again as
// UTF-8. The details, one item a line, are indented below their port.
ReportFile PortsFile(const ReportSources& sources) {
    ReportPaths paths(sources);
    std::string text = "# serial ports as the port list shows them\n";
    for (const PortInfo& port : sources.ports) {
        text += Bytes(paths.Port(QFile::decodeName(port.name.c_str())).toUtf8());
        text += port.present ? "\n" : "  (not there now)\n";
        for (const QString& line : ToQString(port.details).split(u'\n', Qt::SkipEmptyParts))
            text += "    " + Bytes(line.toUtf8()) + "\n";
    }
    if (sources.ports.empty()) text += "(none)\n";
    return Made("ports.txt", text, paths);
}

// "LangFile = "<program folder>/langu.en"", "ComNr = 2": a text in quotes, so that a number
// stored as a text shows as one.
std::string PersistedValueLine(const PersistedValue& value, SettingsStore& store,
                               ReportPaths& paths) {
    // Even an empty text gives two quote marks, which keeps it apart from a value that is missing.
    const auto quoted = [](const QString& text) { return Bytes((u'"' + text + u'"').toUtf8()); };
    const auto shownText = [&](const std::string& stored) {
        const QString text = QString::fromLocal8Bit(stored);
        switch (value.kind) {
        case PersistedValueKind::Path:
            return quoted(paths.Path(text));
        // Several paths are stored in one text, a line each. Each is replaced by itself, and they
        // are joined with a visible backslash and n, so that the value stays on one line of the
        // report.
        case PersistedValueKind::Paths: {
            QStringList shown;
            for (const QString& path : text.split(u'\n', Qt::SkipEmptyParts))
                shown << paths.Path(path);
            return quoted(shown.join(QStringLiteral("\\n")));
        }
        case PersistedValueKind::PortName:
            return quoted(paths.Port(text));
        case PersistedValueKind::Number:
        case PersistedValueKind::Text:
            break;
        }
        return quoted(text);
    };
    // The kind says how the value should be stored, not how it is. The expected type is read
    // first, and the other one only if the store throws: a Number stored as the text 2 fails in
    // ReadInt and is then shown as "2" in quotes.
    const bool number = value.kind == PersistedValueKind::Number;
    std::string shown;
    for (const bool asNumber : {number, !number}) {
        try {
            if (asNumber) {
                if (const std::optional<std::int32_t> stored = store.ReadInt(value.name))
                    shown = std::to_string(*stored);
            } else if (const std::optional<std::string> stored = store.ReadString(value.name)) {
                shown = shownText(*stored);
            }
            // Reached also when the store has no such value: that is an answer, and the other type
            // is not tried.
            break;
        } catch (const ESettingsStore&) {
            // Stands only if the second attempt does not put a value in its place.
            shown = "(neither a text nor a number)";
        }
    }
    return value.name + (shown.empty() ? ": missing" : " = " + shown) + "\n";
}

// The store must be set, as it is read without a check for null. Only the names that
// PersistedValues lists are read.
ReportFile SettingsFile(const ReportSources& sources) {
    ReportPaths paths(sources);
    std::string text = "# qk7 settings as stored: " + sources.storePlace + "\n";
    if (!sources.storeUnused.empty())
        text += "# not used: " + Bytes(ToQString(sources.storeUnused).toUtf8()) + "\n";
    for (const PersistedValue& value : PersistedValues())
        text += PersistedValueLine(value, *sources.store, paths);
    return Made("settings.txt", text, paths);
}

// A trace names its port on its first line, "# qk7 line trace: read-out on PORT", and
// perhaps again where the port failed.
ReportFile TraceFile(const QFileInfo& file, const std::string& trace,
                     const ReportSources& sources) {
    ReportPaths paths(sources);
    std::string text = trace;
    // Without a line end, find gives npos and the whole text is the title.
    const std::string title = text.substr(0, text.find('\n'));
    const std::size_t on = title.find(" on ");
    // The port is taken only from a title of this form; other files get just the replacement of
    // the home folder in Made.
    if (title.starts_with("# qk7 line trace: ") && on != std::string::npos) {
        const std::string port = title.substr(on + 4);
        const std::string shown = Bytes(paths.Port(QFile::decodeName(port.c_str())).toUtf8());
        // Going on behind the inserted text is what ends the loop: a device such as "/dev/ttyUSB0"
        // is replaced by itself and would otherwise be found again at the same place. An empty
        // port would match everywhere, so it is left out.
        for (std::size_t at = text.find(port); !port.empty() && at != std::string::npos;
             at = text.find(port, at + shown.size()))
            text.replace(at, port.size(), shown);
    }
    return Made("traces/" + Bytes(file.fileName().toUtf8()), text, paths);
}

// Sorted by name, which for names that begin with their time means oldest first. A file that
// ReadTraceFile refuses is passed over.
std::vector<ReportFile> TraceFiles(const ReportSources& sources) {
    std::vector<ReportFile> files;
    const QDir folder(QFile::decodeName(sources.traceFolder.c_str()));
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        if (const std::optional<std::string> trace =
                ReadTraceFile(QFile::encodeName(file.filePath()).toStdString()))
            files.push_back(TraceFile(file, *trace, sources));
    return files;
}

// An entry's files are small; anything larger is no entry's.
std::optional<std::string> ReadEntryFile(const QString& path) {
    // 65536 bytes. The same limit is given to read, in case the file grows after its size was
    // checked.
    constexpr qint64 Most = 64 * 1024;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > Most || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Bytes(file.read(Most));
}

// The standard-values file as kept, and beside it what the history keeps of the transfer,
// with its port as the report shows ports.
std::vector<ReportFile> EntryFiles(const HistoryEntry& entry, const ReportSources& sources) {
    const QString valuesPath = QFile::decodeName(entry.path.c_str());
    // The last four characters are taken for the extension, so the path must have at least four:
    // "a/b.xyz" gives "a/b.json".
    const QString infoPath = valuesPath.chopped(4) + QStringLiteral(".json");
    const std::optional<std::string> values = ReadEntryFile(valuesPath);
    const std::optional<std::string> info = ReadEntryFile(infoPath);
    // Both or neither: if one of the two cannot be read, the entry adds nothing to the report.
    if (!values || !info) return {};
    const std::string folder = "history/";
    ReportPaths valuesPaths(sources);
    ReportFile valuesFile =
        Made(folder + Bytes(QFileInfo(valuesPath).fileName().toUtf8()), *values, valuesPaths);
    // Separate from valuesPaths, so that a replaced port marks only the file that holds it.
    ReportPaths infoPaths(sources);
    // Text that is no JSON object gives an empty one here; the report's file then holds nothing
    // but an empty port.
    QJsonObject infoObject = QJsonDocument::fromJson(QByteArray::fromStdString(*info)).object();
    const QString port = QStringLiteral("port");
    infoObject[port] = infoPaths.Port(infoObject[port].toString());
    ReportFile infoFile = Made(folder + Bytes(QFileInfo(infoPath).fileName().toUtf8()),
                               Bytes(QJsonDocument(infoObject).toJson()), infoPaths);
    return {valuesFile, infoFile};
}

// A series' file as kept, with each row's port as the report shows ports, also where its
// words name it.
std::optional<ReportFile> SeriesFile(const SeriesEntry& series, const ReportSources& sources) {
    // The JSON values are copies, so every changed row goes into a new array, which then takes the
    // place of the old one in the document.
    const QString path = QFile::decodeName(series.path.c_str());
    const std::optional<std::string> kept = ReadEntryFile(path);
    if (!kept) return std::nullopt;
    ReportPaths paths(sources);
    QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(*kept)).object();
    QJsonArray rows;
    for (const QJsonValue value : document[QStringLiteral("rows")].toArray()) {
        QJsonObject row = value.toObject();
        const QString port = row[QStringLiteral("port")].toString();
        const QString shownPort = paths.Port(port);
        // Replaces the port inside a sentence: with the port "/tmp/pty1", "Cannot open /tmp/pty1"
        // becomes "Cannot open <elsewhere>". Replacing an empty text would insert between all
        // characters, hence the test.
        const auto withShownPort = [&](QString words) {
            return port.isEmpty() ? words : words.replace(port, shownPort);
        };
        row[QStringLiteral("port")] = shownPort;
        QJsonArray details;
        for (const QJsonValue detail : row[QStringLiteral("details")].toArray())
            details.append(withShownPort(detail.toString()));
        row[QStringLiteral("details")] = details;
        // Written only where the row has it, so that the report does not show an empty text the
        // file never held.
        if (row.contains(QStringLiteral("shown")))
            row[QStringLiteral("shown")] = withShownPort(row[QStringLiteral("shown")].toString());
        rows.append(row);
    }
    document[QStringLiteral("rows")] = rows;
    return Made("history/" + Bytes(QFileInfo(path).fileName().toUtf8()),
                Bytes(QJsonDocument(document).toJson()), paths);
}

// The newest entries, then the newest series.
std::vector<ReportFile> HistoryFiles(const ReportSources& sources) {
    // Takes the first ten of each list, relying on ListHistory to put the newest first. An entry
    // gives two files and a series one, so at most 30 come from here; one that cannot be read
    // still uses up its place.
    std::vector<ReportFile> files;
    const HistoryListing listing = ListHistory(sources.historyFolder);
    const std::vector<HistoryEntry>& entries = listing.entries;
    for (std::size_t k = 0; k < entries.size() && k < ReportedEntries; ++k)
        for (ReportFile& file : EntryFiles(entries[k], sources))
            files.push_back(std::move(file));
    const std::vector<SeriesEntry>& series = listing.series;
    for (std::size_t k = 0; k < series.size() && k < ReportedEntries; ++k)
        if (std::optional<ReportFile> file = SeriesFile(series[k], sources))
            files.push_back(std::move(*file));
    return files;
}

#ifdef Q_OS_WIN
// Wine gives its version to whoever asks ntdll for it; Windows has no such function.
std::string WineVersion() {
    using VersionFunction = const char*(CDECL*)();
    // Only looks up a module that is loaded already and takes no reference to it, so there is
    // nothing to release.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto version = ntdll ? reinterpret_cast<VersionFunction>(reinterpret_cast<void*>(
                                     GetProcAddress(ntdll, "wine_get_version")))
                               : nullptr;
    return version ? version() : "no";
}
#endif

std::string SystemDescription() {
    // QK7_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    std::string text = "qk7 " QK7_VERSION "\n";
    text += "system: " + Bytes(QSysInfo::prettyProductName().toUtf8()) + "; " +
            Bytes(QSysInfo::kernelType().toUtf8()) + " " +
            Bytes(QSysInfo::kernelVersion().toUtf8()) + "; " +
            Bytes(QSysInfo::currentCpuArchitecture().toUtf8()) + "\n";
    // The Qt library in use at run time, which may differ from the one compiled against.
    text += std::string("Qt: ") + qVersion() + "\n";
#ifdef Q_OS_WIN
    text += "under Wine: " + WineVersion() + "\n";
#endif
    return text;
}

// Keeps the address of the store, so the result must not be used after the store has gone.
ReportSources ThisProgramsReportSources(SettingsStore& store) {
    ReportSources sources;
    sources.system = SystemDescription();
    sources.ports = BuildPortList(SystemPorts(), std::getenv("QK7_EXTRA_PORTS"));
    // PortIsThere is true for every name on Windows, so "(not there now)" can appear only on other
    // systems.
    for (PortInfo& port : sources.ports)
        port.present = PortIsThere(port.name);
    sources.store = &store;
    sources.storePlace = SettingsStorePlace();
    sources.storeUnused = SettingsStoreNotUsed().value_or("");
    sources.traceFolder = TraceFolder();
    sources.historyFolder = HistoryFolder();
    // The folder that holds the history folder; the traces lie in it too, so paths to either are
    // kept below "<data folder>".
    const QString dataFolder = QFileInfo(QFile::decodeName(HistoryFolder().c_str())).path();
    sources.ownFolders = {{QFile::encodeName(dataFolder).toStdString(), "<data folder>"}};
    // Only a program knows its folder: the language files lie there.
    if (QCoreApplication::instance())
        sources.ownFolders.push_back(
            {QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
             "<program folder>"});
    sources.home = QFile::encodeName(QDir::homePath()).toStdString();
    return sources;
}

} // namespace

// The order of the files is fixed: system, ports, settings, traces, history. A source without
// content adds no file, except that the first three are made in any case.
std::vector<ReportFile> MakeSupportReport(const ReportSources& sources) {
    ReportPaths systemPaths(sources);
    std::vector<ReportFile> files = {Made("system.txt", sources.system, systemPaths),
                                     PortsFile(sources), SettingsFile(sources)};
    std::ranges::move(TraceFiles(sources), std::back_inserter(files));
    std::ranges::move(HistoryFiles(sources), std::back_inserter(files));
    return files;
}

std::vector<ReportFile> ThisProgramsSupportReport() {
    // Held until the report is complete; the returned files own their bytes and need the store no
    // more.
    const std::unique_ptr<SettingsStore> store = OpenSettingsStore();
    return MakeSupportReport(ThisProgramsReportSources(*store));
}

} // namespace qk7
