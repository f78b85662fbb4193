#include "platform/SendingNote.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

namespace qk7 {

namespace {

const QString NotePrefix = QStringLiteral("sending-");
// What stays of a cut-off sending's note once its program has ended.
const QString CutOffPrefix = QStringLiteral("cut-off-");

QString NoteFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/qk7");
}

// A lock file names its program's process, so a note whose program has ended is told
// from one whose sending still runs. However long a sending takes, its note holds.
std::unique_ptr<QLockFile> Note(const QString& path) {
    auto note = std::make_unique<QLockFile>(path);
    note->setStaleLockTime(0);
    return note;
}

// The port's name, whatever its characters, as a file name, and back.
QString FileName(const QString& prefix, const std::string& port) {
    return prefix + QString::fromLatin1(QByteArray::fromStdString(port).toPercentEncoding());
}

std::string PortOf(const QString& prefix, const QString& fileName) {
    return QByteArray::fromPercentEncoding(fileName.mid(prefix.size()).toLatin1()).toStdString();
}

} // namespace

SendingNote::SendingNote(const std::string& port) {
    const QString folder = NoteFolder();
    if (!QDir().mkpath(folder)) return;
    note_ = Note(folder + QLatin1Char('/') + FileName(NotePrefix, port));
    note_->tryLock(0);
}

// QLockFile removes the file it holds when it goes.
SendingNote::~SendingNote() = default;

std::vector<std::string> CutOffSendings() {
    const QDir folder(NoteFolder());
    for (const QString& name : folder.entryList({NotePrefix + QLatin1Char('*')}, QDir::Files)) {
        const std::unique_ptr<QLockFile> note = Note(folder.filePath(name));
        // Taking over a note whose program has ended; it goes, what it tells stays.
        if (!note->tryLock(0)) continue;
        QFile(folder.filePath(FileName(CutOffPrefix, PortOf(NotePrefix, name))))
            .open(QIODevice::WriteOnly);
    }
    std::vector<std::string> ports;
    for (const QString& name : folder.entryList({CutOffPrefix + QLatin1Char('*')}, QDir::Files))
        ports.push_back(PortOf(CutOffPrefix, name));
    return ports;
}

void ForgetCutOffSending(const std::string& port) {
    QFile::remove(QDir(NoteFolder()).filePath(FileName(CutOffPrefix, port)));
}

} // namespace qk7
