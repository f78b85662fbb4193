#pragma once

#include <string>

#include <QString>

namespace qk7 {

// Text in the console's encoding: UTF-8 on Windows, the locale's elsewhere.
std::string ConsoleText(const QString& text);
// The same of Windows-1252 bytes.
std::string ConsoleText(const std::string& text);
// Back from the console's encoding.
QString FromConsoleText(const std::string& text);

// A text in double quotes, written as a line of a text file writes it: backslash, LF,
// CR as \\, \n, \r; TAB as \t; other control characters as \xNN.
std::string Quoted(const std::string& text);
// The same without the quotes.
std::string Escaped(const std::string& text);
// A field of a listing for a terminal: escaped so, and cut after most bytes with "...".
std::string ShownField(const std::string& text, std::size_t most);

bool StandardErrorIsTerminal();

// Bytes to standard output as they are (no line-end conversion on Windows); false when
// not all of them could be written.
bool WriteToStandardOutput(const std::string& bytes);

} // namespace qk7
