#include "cli/FileArguments.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include <QFile>

#include "cli/Console.h"
#include "text/PathText.h"

namespace qk7 {

namespace {

std::string WhyCannotOpen(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromText(path), error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status))
        return std::make_error_code(std::errc::is_a_directory).message();
    // A pipe or a device could block the open or never end.
    if (!std::filesystem::is_regular_file(status)) return "Not a regular file";
    QFile file(QFile::decodeName(path.c_str()));
    file.open(QIODevice::ReadOnly);
    return ConsoleText(file.errorString());
}

} // namespace

void TellCannotOpen(const std::string& path) {
    std::cerr << "qk7ctl: cannot open " << path << ": " << WhyCannotOpen(path) << std::endl;
}

} // namespace qk7
