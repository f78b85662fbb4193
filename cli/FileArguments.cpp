#include "cli/FileArguments.h"

#include <filesystem>
#include <system_error>

#include <QFile>

#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "text/PathText.h"

namespace qk7 {

namespace {

std::string WhyCannotOpen(const std::string& path, const TextTable& texts) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromText(path), error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status))
        return std::make_error_code(std::errc::is_a_directory).message();
    // A pipe or a device could block the open or never end.
    if (!std::filesystem::is_regular_file(status)) return ConsoleText(texts[TextNotARegularFile]);
    QFile file(QFile::decodeName(path.c_str()));
    file.open(QIODevice::ReadOnly);
    return ConsoleText(file.errorString());
}

} // namespace

CommandFailure CannotOpen(const std::string& path) {
    const TextTable texts = WindowTexts();
    return {ExitUsage, ConsoleWords(texts[TextCannotOpenFile], {path, WhyCannotOpen(path, texts)})};
}

} // namespace qk7
