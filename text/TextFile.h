#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace qk7 {

// One physical line as read, with what the reading did around it.
struct TextLine {
    std::string text;         // at most limit - 1 characters
    int number = 0;           // its number in the file, counted from 1
    std::size_t dropped = 0;  // characters of an overlong line left out
    int skippedEmptyLine = 0; // number of the empty line skipped after it; 0: none
};

// Reads physical lines of a text file: LF or CR LF ends a line, and one empty line
// that directly follows a line is skipped. Bytes are passed through unchanged.
class TextReader {
public:
    explicit TextReader(std::istream& in) : in_(in) {}

    // The next line (the rest of a longer line than limit - 1 characters is skipped);
    // nullopt when nothing is left.
    std::optional<TextLine> ReadLine(int limit);
    // The same, the line's text only.
    std::optional<std::string> ReadTextLine(int limit);

    // True once a read ran into the end of the file: it found nothing left, or its
    // line was ended by the end of the file instead of a line end.
    bool AtEnd() const { return atEnd_; }

private:
    using Traits = std::istream::traits_type;
    void ReadInto(TextLine& line, int limit);
    bool ConsumeLineEnd();

    std::istream& in_;
    bool atEnd_ = false;
    int nextNumber_ = 1;
};

// Opens the file at path for reading, in binary mode (line ends are TextReader's
// business); false when it cannot be opened or is no ordinary file.
bool OpenTextFile(const std::string& path, std::ifstream& file);

// A line decoded, with what the decoding took out of it.
struct DecodedLine {
    std::string text;
    std::string comment;                     // from its "#" or TAB on; empty: none
    std::size_t trailingBlanks = 0;          // removed at the end of a line without a comment
    std::vector<std::string> droppedEscapes; // backslash pairs that stand for nothing ("\t")
};

// The escapes \\ \n \r (a backslash before anything else is dropped with it) and the
// comment from "#" (or TAB when tabIsComment) with the blanks before it.
DecodedLine DecodeLineInDetail(const std::string& text, bool tabIsComment);

// A line of a text file as the menu and the standard values read it: trailing blanks
// removed, then decoded with TAB as a comment.
DecodedLine DecodeTextLineInDetail(const std::string& line);
std::string DecodeTextLine(const std::string& line);

// Removes trailing blanks (the space character only).
std::string TrimTrailingBlanks(std::string text);

} // namespace qk7
