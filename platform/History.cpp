#include "platform/History.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "link/Comparison.h"
#include "model/StandardValuesWriter.h"
#include "platform/QtText.h"
#include "platform/TraceFiles.h"

namespace qk7 {

namespace {

constexpr int KeptEntries = 1000;
constexpr qint64 KeptDays = 365;

const QString Suffix = QStringLiteral(".txt");
const QString InfoSuffix = QStringLiteral(".json");

QString InfoPath(const QString& entryPath) {
    return entryPath.chopped(Suffix.size()) + InfoSuffix;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Whole or nothing: a full disk leaves no file behind.
QString Save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

// Older entries say "read" or "sent" only.
constexpr std::pair<EntryKind, const char*> KindWords[] = {
    {EntryKind::ReadOut, "read"},       {EntryKind::Backup, "backup"},
    {EntryKind::ReadBack, "read-back"}, {EntryKind::Comparison, "comparison"},
    {EntryKind::Sending, "sent"},       {EntryKind::FailedSending, "failed"},
};

std::optional<EntryKind> KindOfWord(const QString& word) {
    for (const auto& [kind, kindWord] : KindWords)
        if (word == QLatin1String(kindWord)) return kind;
    return std::nullopt;
}

std::vector<std::uint8_t> ImageOf(const HistoryEntry& entry, const UnitGeneration& generation) {
    return entry.image.empty() ? generation.encodeImage(entry.settings) : entry.image;
}

QByteArray InfoOf(const HistoryEntry& entry, const UnitGeneration& generation) {
    const std::vector<std::uint8_t> image = ImageOf(entry, generation);
    QJsonObject info;
    info[QStringLiteral("port")] = QString::fromLocal8Bit(entry.port);
    info[QStringLiteral("generation")] = Text(entry.generation);
    info[QStringLiteral("transfer")] = Text(KindWord(entry.kind));
    if (entry.kind == EntryKind::FailedSending) {
        QJsonArray pieces;
        for (const std::string& piece : entry.acknowledged)
            pieces.append(Text(piece));
        info[QStringLiteral("acknowledged")] = pieces;
    }
    // By its name alone, in the traces' folder beside the history.
    if (!entry.trace.empty())
        info[QStringLiteral("trace")] =
            QFileInfo(QFile::decodeName(entry.trace.c_str())).fileName();
    info[QStringLiteral("image")] =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(image.data()),
                                       static_cast<qsizetype>(image.size()))
                                .toHex());
    return QJsonDocument(info).toJson();
}

// An entry is named for its time in UTC, "20261216-183012-345-read", so names sort by time.
const QString DateFormat = QStringLiteral("yyyyMMdd");
const QString TimeFormat = QStringLiteral("HHmmss-zzz");

// Entries of the same millisecond (two programs at once) are told apart by a number.
QString EntryName(const HistoryEntry& entry, int number) {
    return QDateTime::fromMSecsSinceEpoch(entry.time, Qt::UTC)
               .toString(DateFormat + QLatin1Char('-') + TimeFormat) +
           (number ? QStringLiteral("-%1").arg(number) : QString()) + QLatin1Char('-') +
           Text(KindWord(entry.kind));
}

// A name no other entry has, taken at once by making its file, so that a program beside
// this one cannot take it too.
std::optional<QString> NewEntryPath(const QDir& folder, const HistoryEntry& entry) {
    for (int number = 0; number < 1000; ++number) {
        QFile file(folder.filePath(EntryName(entry, number) + Suffix));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.fileName();
        if (!file.exists()) return std::nullopt;
    }
    return std::nullopt;
}

// An entry's files are small; what is no regular file (a FIFO, a device) is never opened.
constexpr qint64 MaxEntryFileBytes = 64 * 1024;

std::optional<QByteArray> ReadEntryFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxEntryFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(MaxEntryFileBytes + 1);
    if (bytes.size() > MaxEntryFileBytes) return std::nullopt;
    return bytes;
}

std::optional<std::int64_t> EntryTime(const QString& path) {
    // Read as UTC from the start: a local time may not exist on the day clocks change.
    const QString name = QFileInfo(path).fileName();
    const QDateTime time(
        QDate::fromString(name.left(DateFormat.size()), DateFormat),
        QTime::fromString(name.mid(DateFormat.size() + 1, TimeFormat.size()), TimeFormat), Qt::UTC);
    if (!time.isValid()) return std::nullopt;
    return time.toMSecsSinceEpoch();
}

// Newest first. Read by name alone, without a look at each file: the history keeps a
// thousand entries, and every transfer lists them.
QStringList EntryPaths(const QDir& folder, std::error_code& error) {
    std::vector<std::string> names;
    const std::string info = InfoSuffix.toStdString();
    for (const auto& file : std::filesystem::directory_iterator(
             QFile::encodeName(folder.path()).toStdString(), error)) {
        const std::string name = file.path().filename().string();
        if (name.ends_with(info)) names.push_back(name.substr(0, name.size() - info.size()));
    }
    std::ranges::sort(names, std::greater<>());
    QStringList paths;
    for (const std::string& name : names)
        paths.append(folder.filePath(QFile::decodeName(name.c_str()) + Suffix));
    return paths;
}

void Remove(const QString& entryPath) {
    QFile::remove(entryPath);
    QFile::remove(InfoPath(entryPath));
}

// From the oldest on, as far as entries are too many or too old. Too old is older than a
// year before now and before the newest entry but the one just kept: a clock that is off
// once (the entry just kept has its time) removes nothing by age.
void Prune(const QDir& folder, std::int64_t now, const QString& kept) {
    std::error_code error;
    const QStringList paths = EntryPaths(folder, error);
    std::int64_t newest = now;
    for (const QString& path : paths)
        if (path != kept) {
            newest = EntryTime(path).value_or(now);
            break;
        }
    const std::int64_t oldest = std::min(now, newest) - KeptDays * 24 * 3600 * 1000;
    for (qsizetype k = paths.size() - 1; k >= 0; --k) {
        if (k < KeptEntries && EntryTime(paths[k]).value_or(now) >= oldest) break;
        Remove(paths[k]);
    }
}

// The entry as its image beside the file gives it, whatever the file says now.
std::optional<HistoryEntry> ReadEntryInfo(const std::string& path) {
    const QString entryPath = QFile::decodeName(path.c_str());
    if (!entryPath.endsWith(Suffix) || !QFileInfo(entryPath).isFile()) return std::nullopt;
    const std::optional<QByteArray> infoBytes = ReadEntryFile(InfoPath(entryPath));
    if (!infoBytes) return std::nullopt;
    const QJsonObject info = QJsonDocument::fromJson(*infoBytes).object();
    HistoryEntry entry;
    entry.path = path;
    entry.generation = info[QStringLiteral("generation")].toString().toStdString();
    const UnitGeneration* generation = GenerationNamed(entry.generation);
    const std::optional<std::int64_t> time = EntryTime(entryPath);
    const QByteArray image =
        QByteArray::fromHex(info[QStringLiteral("image")].toString().toLatin1());
    if (!generation || !time || image.size() != generation->imageSize) return std::nullopt;
    entry.time = *time;
    entry.port = info[QStringLiteral("port")].toString().toLocal8Bit().toStdString();
    // The oldest entries say nothing: they were read-outs.
    const std::optional<EntryKind> kind =
        KindOfWord(info[QStringLiteral("transfer")].toString(QStringLiteral("read")));
    if (!kind) return std::nullopt;
    entry.kind = *kind;
    const QString trace = info[QStringLiteral("trace")].toString();
    if (!trace.isEmpty())
        entry.trace = TracePathOf(QFile::encodeName(QFileInfo(entryPath).path()).toStdString(),
                                  QFile::encodeName(trace).toStdString());
    for (const QJsonValue piece : info[QStringLiteral("acknowledged")].toArray())
        entry.acknowledged.push_back(piece.toString().toStdString());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.constData());
    entry.image.assign(bytes, bytes + image.size());
    entry.settings = SettingsAsRead(*generation, entry.image, {});
    return entry;
}

bool FileAgrees(const HistoryEntry& entry) {
    const std::optional<QByteArray> file = ReadEntryFile(QFile::decodeName(entry.path.c_str()));
    return file && file->toStdString() ==
                       WriteStandardValues(entry.settings.modes, entry.settings.displayTexts).bytes;
}

const QString SeriesSuffix = QStringLiteral(".series");

QString UtcTime(std::int64_t time) {
    return QDateTime::fromMSecsSinceEpoch(time, Qt::UTC).toString(Qt::ISODateWithMs);
}

QByteArray SeriesFileOf(const SeriesEntry& series) {
    QJsonArray rows;
    for (const SeriesEntry::Row& row : series.rows) {
        QJsonArray details;
        for (const std::string& detail : row.details)
            details.append(QString::fromLocal8Bit(detail));
        rows.append(QJsonObject{{QStringLiteral("number"), row.number},
                                {QStringLiteral("time"), UtcTime(row.time)},
                                {QStringLiteral("port"), QString::fromLocal8Bit(row.port)},
                                {QStringLiteral("generation"), Text(row.generation)},
                                {QStringLiteral("result"), Text(row.result)},
                                {QStringLiteral("details"), details},
                                {QStringLiteral("shown"), ToQString(row.shown)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("rows"), rows}}).toJson();
}

// Named for its time as an entry is, so that a series stands among its units' entries.
std::optional<QString> NewSeriesPath(const QDir& folder, std::int64_t time) {
    const QString stamp = QDateTime::fromMSecsSinceEpoch(time, Qt::UTC)
                              .toString(DateFormat + QLatin1Char('-') + TimeFormat);
    for (int number = 0; number < 1000; ++number) {
        QFile file(folder.filePath(
            stamp + (number ? QStringLiteral("-%1").arg(number) : QString()) + SeriesSuffix));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file.fileName();
        if (!file.exists()) return std::nullopt;
    }
    return std::nullopt;
}

QStringList SeriesPaths(const QDir& folder) {
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*") + SeriesSuffix}, QDir::Files,
                                                QDir::Name | QDir::Reversed))
        paths.append(folder.filePath(name));
    return paths;
}

std::optional<SeriesEntry> ReadSeries(const QString& path) {
    const std::optional<QByteArray> bytes = ReadEntryFile(path);
    const std::optional<std::int64_t> time = EntryTime(path);
    if (!bytes || !time) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    SeriesEntry series{.path = QFile::encodeName(path).toStdString(), .time = *time};
    for (const QJsonValue value : document.object()[QStringLiteral("rows")].toArray()) {
        const QJsonObject row = value.toObject();
        SeriesEntry::Row kept{
            .number = row[QStringLiteral("number")].toInt(),
            .time = QDateTime::fromString(row[QStringLiteral("time")].toString(), Qt::ISODateWithMs)
                        .toMSecsSinceEpoch(),
            .port = row[QStringLiteral("port")].toString().toLocal8Bit().toStdString(),
            .generation = row[QStringLiteral("generation")].toString().toStdString(),
            .result = row[QStringLiteral("result")].toString().toStdString(),
            .shown = FromQStringLossy(row[QStringLiteral("shown")].toString())};
        for (const QJsonValue detail : row[QStringLiteral("details")].toArray())
            kept.details.push_back(detail.toString().toLocal8Bit().toStdString());
        // Its rows in their order, numbered from 1.
        if (kept.number != static_cast<int>(series.rows.size()) + 1) return std::nullopt;
        // One kept before the list's words were kept shows its own.
        if (!row.contains(QStringLiteral("shown"))) {
            kept.shown = kept.result;
            for (const std::string& detail : kept.details)
                kept.shown += "; " + detail;
        }
        series.rows.push_back(std::move(kept));
    }
    return series;
}

} // namespace

std::string KindWord(EntryKind kind) {
    for (const auto& [each, word] : KindWords)
        if (each == kind) return word;
    return {};
}

std::string HistoryFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFile::encodeName(QDir(data).filePath(QStringLiteral("qk7/history"))).toStdString();
}

std::string KeepInHistory(const std::string& folderPath, const HistoryEntry& entry) {
    const UnitGeneration* generation = GenerationNamed(entry.generation);
    if (!generation) return "no generation '" + entry.generation + "'";
    const QDir folder(QFile::decodeName(folderPath.c_str()));
    if (!folder.mkpath(QStringLiteral("."))) return "cannot make the folder " + folderPath;
    const std::optional<QString> newPath = NewEntryPath(folder, entry);
    if (!newPath) return "cannot make a new entry in " + folderPath;
    const QString path = *newPath;
    // The file says what the image gives back, so that either of them reads the same.
    const UnitSettings kept = SettingsAsRead(*generation, ImageOf(entry, *generation), {});
    const StandardValuesText file = WriteStandardValues(kept.modes, kept.displayTexts);
    QString error = Save(path, QByteArray::fromStdString(file.bytes));
    // The file without its partner is no entry: written second, it makes the entry whole.
    if (error.isEmpty()) error = Save(InfoPath(path), InfoOf(entry, *generation));
    if (!error.isEmpty()) {
        Remove(path);
        return error.toLocal8Bit().toStdString();
    }
    Prune(folder, entry.time, path);
    return {};
}

std::string KeepSeriesInHistory(const std::string& folderPath, const SeriesEntry& series) {
    const QDir folder(QFile::decodeName(folderPath.c_str()));
    if (!folder.mkpath(QStringLiteral("."))) return "cannot make the folder " + folderPath;
    const std::optional<QString> path = NewSeriesPath(folder, series.time);
    if (!path) return "cannot make a new series in " + folderPath;
    if (const QString error = Save(*path, SeriesFileOf(series)); !error.isEmpty()) {
        QFile::remove(*path);
        return error.toLocal8Bit().toStdString();
    }
    const std::int64_t oldest = series.time - KeptDays * 24 * 3600 * 1000;
    for (const QString& kept : SeriesPaths(folder))
        if (EntryTime(kept).value_or(series.time) < oldest) QFile::remove(kept);
    return {};
}

std::vector<SeriesEntry> HistorySeries(const std::string& folderPath) {
    std::vector<SeriesEntry> list;
    for (const QString& path : SeriesPaths(QDir(QFile::decodeName(folderPath.c_str()))))
        if (std::optional<SeriesEntry> series = ReadSeries(path))
            list.push_back(std::move(*series));
    return list;
}

HistoryListing ListHistory(const std::string& folderPath) {
    HistoryListing listing;
    std::error_code error;
    const QStringList paths = EntryPaths(QDir(QFile::decodeName(folderPath.c_str())), error);
    // No folder yet is no history yet.
    if (error && error != std::errc::no_such_file_or_directory)
        listing.folderError = error.message();
    for (const QString& path : paths) {
        const std::string entryPath = QFile::encodeName(path).toStdString();
        if (std::optional<HistoryEntry> entry = ReadEntryInfo(entryPath))
            listing.entries.push_back(std::move(*entry));
        else
            listing.unreadable.push_back(entryPath);
    }
    listing.series = HistorySeries(folderPath);
    return listing;
}

std::vector<HistoryEntry> HistoryEntries(const std::string& folderPath) {
    return ListHistory(folderPath).entries;
}

std::optional<HistoryEntry> ReadHistoryEntry(const std::string& path) {
    std::optional<HistoryEntry> entry = ReadEntryInfo(path);
    if (!entry || !FileAgrees(*entry)) return std::nullopt;
    return entry;
}

bool EntryFileChanged(const std::string& path) {
    const std::optional<HistoryEntry> entry = ReadEntryInfo(path);
    return entry && !FileAgrees(*entry);
}

bool IsInHistory(const std::string& path) {
    const QString folder = QDir(QFile::decodeName(HistoryFolder().c_str())).canonicalPath();
    const QString parent = QFileInfo(QFile::decodeName(path.c_str())).absoluteDir().canonicalPath();
    return !folder.isEmpty() && parent == folder;
}

} // namespace qk7
