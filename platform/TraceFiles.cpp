/*
 * Keeps line traces as text files, limits how many stay in the folder, and reads them back. The
 * names made by TraceName begin with the time, and RemoveAllButNewest relies on that: it sorts by
 * name and never looks at file dates. Failures are told by the return value: an empty path, the
 * system's words, or nullopt.
 */
#include "platform/TraceFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "link/LineTrace.h"
#include "platform/History.h"

namespace qk7 {

namespace {

const QString Suffix = QStringLiteral(".txt");

QString Path(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string SystemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// "20261216-183012-345-read", so that names sort by time; a number tells apart two of
// the same millisecond.
QString TraceName(std::int64_t time, const std::string& kind, int number) {
    // UTC keeps the order when local clocks are set back. Number 0 is left out; number 1 gives
    // "20261216-183012-345-1-read.txt".
    return QDateTime::fromMSecsSinceEpoch(time, Qt::UTC)
               .toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
           (number ? QStringLiteral("-%1").arg(number) : QString()) + QLatin1Char('-') +
           QString::fromStdString(kind) + Suffix;
}

// Counts every .txt file in the folder. Newest come first, so of 23 files those at 20, 21 and 22
// are removed.
void RemoveAllButNewest(const QDir& folder) {
    const QFileInfoList traces =
        folder.entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name | QDir::Reversed);
    for (qsizetype k = KeptTraces; k < traces.size(); ++k)
        QFile::remove(traces[k].filePath());
}

} // namespace

std::string TraceFolder() {
    return SystemPath(QFileInfo(Path(HistoryFolder())).dir().filePath(QStringLiteral("traces")));
}

std::string TracePathOf(const std::string& historyFolder, const std::string& name) {
    // "a/b.txt" is refused because its file name is only "b.txt"; ".." is its own file name and
    // needs a test of its own.
    const QString file = Path(name);
    // Only a name: an entry's file never points elsewhere.
    if (file.isEmpty() || QFileInfo(file).fileName() != file || file == QLatin1String(".."))
        return {};
    // For the history in "/d/history" this is "/d/traces".
    const QDir traces(QFileInfo(Path(historyFolder)).dir().filePath(QStringLiteral("traces")));
    return SystemPath(traces.filePath(file));
}

std::string KeepTraceFile(const std::string& folderPath, std::int64_t time, const std::string& kind,
                          const std::string& trace) {
    const QDir folder(Path(folderPath));
    if (!folder.mkpath(QStringLiteral("."))) return {};
    for (int number = 0; number < 100; ++number) {
        QFile file(folder.filePath(TraceName(time, kind, number)));
        // NewOnly refuses a name that is taken, so no kept trace is overwritten. Then the next
        // number is tried, up to 99; any other failure ends the attempt.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) continue;
            return {};
        }
        // Bytes may wait in the buffer, so a full disk may show only at the flush.
        const bool written = file.write(trace.data(), static_cast<qint64>(trace.size())) ==
                                 static_cast<qint64>(trace.size()) &&
                             file.flush();
        file.close();
        // A trace cut short by a full disk is no trace.
        if (!written) {
            file.remove();
            return {};
        }
        // Only after the new trace is complete, so that a failed write costs no older one.
        RemoveAllButNewest(folder);
        return SystemPath(file.fileName());
    }
    return {};
}

// A write that fails midway may leave part of the trace in the file; unlike KeepTraceFile, this
// does not remove it.
std::string WriteTraceFile(const std::string& path, const std::string& trace, bool append) {
    QFile file(Path(path));
    if (!file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)))
        return file.errorString().toLocal8Bit().toStdString();
    if (file.write(trace.data(), static_cast<qint64>(trace.size())) !=
            static_cast<qint64>(trace.size()) ||
        !file.flush())
        return file.errorString().toLocal8Bit().toStdString();
    return {};
}

std::optional<std::string> ReadTraceFile(const std::string& path) {
    // Room for the note and the end beyond the cap.
    constexpr qint64 Most = LineTrace::MaxBytes + 4096;
    const QFileInfo info(Path(path));
    // A file over the limit is refused whole, not cut.
    if (!info.isFile() || info.size() > Most) return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.read(Most).toStdString();
}

} // namespace qk7
