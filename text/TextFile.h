#pragma once

#include <fstream>
#include <istream>
#include <optional>
#include <string>

// Reads physical lines of a text file: LF or CR LF ends a line, and one empty line
// that directly follows a line is skipped. Bytes are passed through unchanged.
class TextReader {
public:
    explicit TextReader(std::istream& in) : in_(in) {}

    // The next line, at most limit - 1 characters (the rest of a longer line is
    // skipped); nullopt when nothing is left.
    std::optional<std::string> ReadTextLine(int limit);

    // True once a read ran into the end of the file: it found nothing left, or its
    // line was ended by the end of the file instead of a line end.
    bool AtEnd() const { return atEnd_; }

private:
    bool ConsumeLineEnd();

    std::istream& in_;
    bool atEnd_ = false;
};

// Opens the file at path for reading, in binary mode (line ends are TextReader's
// business); false when it cannot be opened or is no ordinary file.
bool OpenTextFile(const std::string& path, std::ifstream& file);

// The escapes \\ \n \r (a backslash before anything else is dropped with it) and the
// comment from "#" (or TAB when tabIsComment) with the blanks before it.
std::string DecodeLine(const std::string& text, bool tabIsComment);

// A line of a text file as the menu and the standard values read it: trailing blanks
// removed, then DecodeLine with TAB as a comment.
std::string DecodeTextLine(const std::string& line);

// Removes trailing blanks (the space character only).
std::string TrimTrailingBlanks(std::string text);
