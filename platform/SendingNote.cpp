#include "platform/SendingNote.h"

#include <QByteArray>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace qk7 {

namespace {

const QString NotePrefix = QStringLiteral("sending-");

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

} // namespace

SendingNote::SendingNote(const std::string& port) {
    const QString folder = NoteFolder();
    if (!QDir().mkpath(folder)) return;
    // The port's name, whatever its characters, as a file name.
    note_ = Note(folder + QLatin1Char('/') + NotePrefix +
                 QString::fromLatin1(QByteArray::fromStdString(port).toPercentEncoding()));
    note_->tryLock(0);
}

// QLockFile removes the file it holds when it goes.
SendingNote::~SendingNote() = default;

TransferOutcome SendToUnitNoted(TransferContext& context, const std::string& port) {
    const SendingNote note(port);
    return SendToUnit(context);
}

std::vector<std::string> TakeCutOffSendings() {
    std::vector<std::string> ports;
    const QDir folder(NoteFolder());
    for (const QString& name : folder.entryList({NotePrefix + QLatin1Char('*')}, QDir::Files)) {
        const std::unique_ptr<QLockFile> note = Note(folder.filePath(name));
        // Taking over a note whose program has ended removes the old one.
        if (!note->tryLock(0)) continue;
        ports.push_back(
            QByteArray::fromPercentEncoding(name.mid(NotePrefix.size()).toLatin1()).toStdString());
    }
    return ports;
}

} // namespace qk7
