/*
 * Sorts a command's word into standard input, port or file, and words the failure when a file
 * cannot be opened. The system's reason is found by looking at the path again after the failure.
 */
#include "cli/FileArguments.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QFile>

#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ConsoleStation.h"
#include "platform/SystemPorts.h"
#include "text/PathText.h"

namespace qk7 {

namespace {

std::string WhyCannotOpen(const std::string& path, const TextTable& texts) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromText(path), error);
    if (error) return error.message();
    // Tested before the check for a regular file, which a folder would fail too, with a less exact
    // reason.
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

bool IsStandardInput(const std::string& path) {
    return path == "-" || path == "/dev/stdin";
}

std::optional<std::string> PortNamed(const std::string& word) {
    std::error_code error;
    // A regular file wins over a port: with a file named 1 in the current folder, the word 1 is
    // that file, not an index. The error argument keeps a failed lookup from throwing.
    if (IsStandardInput(word) || std::filesystem::is_regular_file(PathFromText(word), error))
        return std::nullopt;
    const std::vector<std::string> ports = PortList();
    if (IsPortIndex(word) || std::ranges::find(ports, word) != ports.end() || IsPortDevice(word))
        return ChoosePort(word, ports);
    return std::nullopt;
}

} // namespace qk7
