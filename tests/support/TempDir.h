#pragma once

#include <filesystem>
#include <string>

namespace qk7 {

// A fresh directory under the system's temp directory, removed with everything in it
// when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes bytes, unchanged, to the file name in this directory; returns its path. Name
    // and path are texts in the system's encoding.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

} // namespace qk7
