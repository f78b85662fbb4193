#include "text/TextFile.h"

#include <filesystem>

#include "text/PathText.h"

namespace qk7 {

bool OpenTextFile(const std::string& path, std::ifstream& file) {
    // Only ordinary files: a directory gives nothing to read, and a pipe or a device
    // could block the open or never end.
    const std::filesystem::path native = PathFromText(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return false;
    file.open(native, std::ios::binary);
    return file.is_open();
}

// A read that fails ends the file: the line read so far, if any, is the last one.
std::optional<TextLine> TextReader::ReadLine(int limit) {
    TextLine line; // number 0 until a line begins
    try {
        ReadInto(line, limit);
    } catch (const std::ios_base::failure&) {
        atEnd_ = true;
    }
    if (line.number == 0) return std::nullopt;
    return line;
}

// Byte by byte from the stream's buffer, whose failure throws: the stream's own get and
// peek cost more than the rest of the reading, and the built-in texts are read so at
// each start.
void TextReader::ReadInto(TextLine& line, int limit) {
    std::streambuf& in = *in_.rdbuf();
    if (in.sgetc() == Traits::eof()) {
        atEnd_ = true;
        return;
    }
    line.number = nextNumber_;
    for (int c = in.sbumpc();; c = in.sbumpc()) {
        if (c == Traits::eof()) {
            atEnd_ = true;
            return;
        }
        if (c == '\n') break;
        if (c == '\r' && in.sgetc() == '\n') { // a lone CR is an ordinary character
            in.sbumpc();
            break;
        }
        // The rest of an overlong line is dropped, so the next read starts at the next line.
        if (static_cast<int>(line.text.size()) < limit - 1)
            line.text.push_back(static_cast<char>(c));
        else
            ++line.dropped;
    }
    ++nextNumber_;
    if (ConsumeLineEnd())
        line.skippedEmptyLine = nextNumber_++; // one empty line right after a line
}

std::optional<std::string> TextReader::ReadTextLine(int limit) {
    std::optional<TextLine> line = ReadLine(limit);
    if (!line) return std::nullopt;
    return std::move(line->text);
}

// "\n" or "\r\n"; a lone CR is an ordinary character and stays in the stream.
bool TextReader::ConsumeLineEnd() {
    std::streambuf& in = *in_.rdbuf();
    const int c = in.sgetc();
    if (c == '\n') {
        in.sbumpc();
        return true;
    }
    if (c != '\r') return false;
    in.sbumpc();
    if (in.sgetc() == '\n') {
        in.sbumpc();
        return true;
    }
    in.sungetc();
    return false;
}

std::string TrimTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

DecodedLine DecodeLineInDetail(const std::string& text, bool tabIsComment) {
    DecodedLine line;
    std::string& decoded = line.text;
    for (std::size_t j = 0; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '\\') {
            if (++j == text.size()) break;
            switch (text[j]) {
            case '\\':
                decoded.push_back('\\');
                break;
            case 'n':
                decoded.push_back('\n');
                break;
            case 'r':
                decoded.push_back('\r');
                break;
            default: // any other escaped character is dropped with its backslash
                line.droppedEscapes.push_back(text.substr(j - 1, 2));
                break;
            }
            continue;
        }
        if (c == '#' || (tabIsComment && c == '\t')) {
            line.comment = text.substr(j);
            decoded = TrimTrailingBlanks(decoded);
            return line;
        }
        decoded.push_back(c);
    }
    return line;
}

DecodedLine DecodeTextLineInDetail(const std::string& line) {
    const std::string trimmed = TrimTrailingBlanks(line);
    DecodedLine decoded = DecodeLineInDetail(trimmed, true);
    // Blanks at the end of a comment belong to the comment.
    if (decoded.comment.empty()) decoded.trailingBlanks = line.size() - trimmed.size();
    return decoded;
}

std::string DecodeTextLine(const std::string& line) {
    return DecodeTextLineInDetail(line).text;
}

} // namespace qk7
