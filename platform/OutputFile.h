#pragma once

#include <memory>
#include <string>

#include <QString>

class QFileDevice;

namespace qk7 {

// A file written whole or not at all: a regular file is replaced only once every byte has
// been written, so a full disk or a size limit leaves the old file as it was. A FIFO or a
// device that is there is written into as a stream, never replaced by a file.
class OutputFile {
public:
    // Opens at once, so that a path that cannot be written is told before any other work.
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const;
    // Writes the bytes and finishes the file; false when any of it failed.
    bool Save(const std::string& bytes);
    // The system's reason for the last failure.
    QString ErrorString() const;

private:
    std::unique_ptr<QFileDevice> file_;
};

// A file size limit (ulimit -f) then fails a write, which is told and leaves the old file,
// instead of ending the program with SIGXFSZ. Called once at start.
void FailWritesBeyondTheFileSizeLimit();

} // namespace qk7
