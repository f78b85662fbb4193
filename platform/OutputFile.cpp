/*
 * Writes a file through one of two Qt devices, chosen by what the path names when the object is
 * made: QSaveFile, which replaces its target at the commit, or a plain QFile for streams. The
 * constructor does not report a failed open, so callers ask IsOpen before Save. Save also finishes
 * the file, so one object serves one Save.
 */
#include "platform/OutputFile.h"

#include <csignal>
#include <filesystem>

#include <QFile>
#include <QSaveFile>

namespace qk7 {

namespace {

bool IsStream(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    // status() follows links, so a link to a FIFO counts as a stream; a missing path does not, and
    // gets a new regular file.
    return type != std::filesystem::file_type::not_found &&
           type != std::filesystem::file_type::regular &&
           type != std::filesystem::file_type::directory;
}

} // namespace

// Unbuffered: QSaveFile notices a failed write (a full disk, a size limit) only as it
// happens, not when its buffer is flushed at the commit.
OutputFile::OutputFile(const std::string& path) {
    const QString name = QFile::decodeName(path.c_str());
    if (IsStream(path))
        file_ = std::make_unique<QFile>(name);
    else
        file_ = std::make_unique<QSaveFile>(name);
    file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

OutputFile::~OutputFile() = default;

bool OutputFile::IsOpen() const {
    return file_->isOpen();
}

bool OutputFile::Save(const std::string& bytes) {
    if (file_->write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return false;
    if (auto* whole = qobject_cast<QSaveFile*>(file_.get())) return whole->commit();
    file_->close();
    // A stream has no commit, so a failure while closing shows only in error().
    return file_->error() == QFileDevice::NoError;
}

QString OutputFile::ErrorString() const {
    return file_->errorString();
}

void FailWritesBeyondTheFileSizeLimit() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace qk7
