#include "platform/History.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include "link/Comparison.h"
#include "model/StandardValuesWriter.h"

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

QByteArray InfoOf(const HistoryEntry& entry, const UnitGeneration& generation) {
    const std::vector<std::uint8_t> image =
        entry.image.empty() ? generation.encodeImage(entry.settings) : entry.image;
    QJsonObject info;
    info[QStringLiteral("port")] = QString::fromLocal8Bit(entry.port);
    info[QStringLiteral("generation")] = Text(entry.generation);
    info[QStringLiteral("transfer")] = entry.sent ? QStringLiteral("sent") : QStringLiteral("read");
    info[QStringLiteral("image")] =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(image.data()),
                                       static_cast<qsizetype>(image.size()))
                                .toHex());
    return QJsonDocument(info).toJson();
}

// An entry is named for its time in UTC, "20261216-183012-345-read", so names sort by time.
const QString DateFormat = QStringLiteral("yyyyMMdd");
const QString TimeFormat = QStringLiteral("HHmmss-zzz");

QString EntryName(const HistoryEntry& entry) {
    return QDateTime::fromMSecsSinceEpoch(entry.time, Qt::UTC)
               .toString(DateFormat + QLatin1Char('-') + TimeFormat) +
           (entry.sent ? QStringLiteral("-sent") : QStringLiteral("-read"));
}

std::optional<std::int64_t> EntryTime(const QString& path) {
    // Read as UTC from the start: a local time may not exist on the day clocks change.
    const QString name = QFileInfo(path).fileName();
    const QDateTime time(QDate::fromString(name.left(DateFormat.size()), DateFormat),
                         QTime::fromString(name.mid(DateFormat.size() + 1, TimeFormat.size()),
                                           TimeFormat),
                         Qt::UTC);
    if (!time.isValid()) return std::nullopt;
    return time.toMSecsSinceEpoch();
}

// Newest first. Read by name alone, without a look at each file: the history keeps a
// thousand entries, and every transfer lists them.
QStringList EntryPaths(const QDir& folder) {
    std::vector<std::string> names;
    std::error_code error;
    const std::string info = InfoSuffix.toStdString();
    for (const auto& file :
         std::filesystem::directory_iterator(QFile::encodeName(folder.path()).toStdString(), error)) {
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

// From the oldest on, as far as entries are too many or too old.
void Prune(const QDir& folder, std::int64_t now) {
    const std::int64_t oldest = now - KeptDays * 24 * 3600 * 1000;
    const QStringList paths = EntryPaths(folder);
    for (qsizetype k = paths.size() - 1; k >= 0; --k) {
        if (k < KeptEntries && EntryTime(paths[k]).value_or(now) >= oldest) break;
        Remove(paths[k]);
    }
}

} // namespace

std::string HistoryFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFile::encodeName(QDir(data).filePath(QStringLiteral("qk7/history"))).toStdString();
}

std::string KeepInHistory(const std::string& folderPath, const HistoryEntry& entry) {
    const UnitGeneration* generation = GenerationNamed(entry.generation);
    if (!generation) return "no generation '" + entry.generation + "'";
    const QDir folder(QFile::decodeName(folderPath.c_str()));
    if (!folder.mkpath(QStringLiteral(".")))
        return "cannot make the folder " + folderPath;
    const QString path = folder.filePath(EntryName(entry) + Suffix);
    const StandardValuesText file =
        WriteStandardValues(entry.settings.modes, entry.settings.displayTexts);
    QString error = Save(path, QByteArray::fromStdString(file.bytes));
    // The file without its partner is no entry: written second, it makes the entry whole.
    if (error.isEmpty()) error = Save(InfoPath(path), InfoOf(entry, *generation));
    if (!error.isEmpty()) {
        Remove(path);
        return error.toLocal8Bit().toStdString();
    }
    Prune(folder, entry.time);
    return {};
}

std::string KeepTransfer(const std::string& port, const TransferOutcome& outcome,
                         const UnitSettings& settings) {
    if (!outcome.generation || (!outcome.read && outcome.result != TransferResult::Done))
        return {};
    HistoryEntry entry{.time = QDateTime::currentMSecsSinceEpoch(),
                       .port = port,
                       .generation = std::string(outcome.generation->name),
                       .sent = !outcome.read,
                       .image = outcome.image};
    entry.settings =
        outcome.read ? *outcome.read : SettingsAsRead(*outcome.generation, outcome.image, settings);
    return KeepInHistory(HistoryFolder(), entry);
}

std::vector<HistoryEntry> HistoryEntries(const std::string& folderPath) {
    std::vector<HistoryEntry> entries;
    for (const QString& path : EntryPaths(QDir(QFile::decodeName(folderPath.c_str()))))
        if (std::optional<HistoryEntry> entry =
                ReadHistoryEntry(QFile::encodeName(path).toStdString()))
            entries.push_back(std::move(*entry));
    return entries;
}

std::optional<HistoryEntry> ReadHistoryEntry(const std::string& path) {
    const QString entryPath = QFile::decodeName(path.c_str());
    if (!entryPath.endsWith(Suffix) || !QFile::exists(entryPath)) return std::nullopt;
    QFile infoFile(InfoPath(entryPath));
    if (!infoFile.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonObject info = QJsonDocument::fromJson(infoFile.readAll()).object();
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
    entry.sent = info[QStringLiteral("transfer")].toString() == QStringLiteral("sent");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.constData());
    entry.image.assign(bytes, bytes + image.size());
    entry.settings = SettingsAsRead(*generation, entry.image, {});
    return entry;
}

} // namespace qk7
