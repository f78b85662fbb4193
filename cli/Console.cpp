/*
 * Converts text between the program's strings and the console's encoding, makes control characters
 * visible and writes bytes out. Byte strings become a QString first, so both forms of ConsoleText
 * end in the same encoding step, which FromConsoleText reverses. Quoted and ShownField build on
 * Escaped.
 */
#include "cli/Console.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/QtText.h"

namespace qk7 {

// Windows' console is told at start to take UTF-8 (cli/main.cpp); elsewhere the locale
// says.
std::string ConsoleText(const QString& text) {
#ifdef _WIN32
    return text.toUtf8().toStdString();
#else
    return text.toLocal8Bit().toStdString();
#endif
}

std::string ConsoleText(const std::string& text) {
    return ConsoleText(ToQString(text));
}

QString FromConsoleText(const std::string& text) {
#ifdef _WIN32
    return QString::fromUtf8(text);
#else
    return QString::fromLocal8Bit(text);
#endif
}

std::string Quoted(const std::string& text) {
    return "\"" + Escaped(text) + "\"";
}

std::string Escaped(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string quoted;
    for (const char c : text) {
        // Plain char may be signed: a byte such as 0xE9 would then be negative, pass the test
        // below 0x20 and index hex out of range.
        const auto code = static_cast<unsigned char>(c);
        if (c == '\\')
            quoted += "\\\\";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\r')
            quoted += "\\r";
        else if (c == '\t')
            quoted += "\\t";
        else if (code < 0x20 || code == 0x7F)
            quoted += std::string("\\x") + hex[code >> 4] + hex[code & 0xF];
        else
            quoted += c;
    }
    return quoted;
}

std::string ShownField(const std::string& text, std::size_t most) {
    const std::string shown = Escaped(text);
    // The limit counts bytes after escaping, so a line feed takes two; with most at 5, abcdef
    // gives abcde...
    return shown.size() <= most ? shown : shown.substr(0, most) + "...";
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

bool WriteToStandardOutput(const std::string& bytes) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // fwrite may only fill the buffer, so the flush is needed to notice a failed write.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

} // namespace qk7
