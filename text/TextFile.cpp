#include "text/TextFile.h"

#include <filesystem>

#include "text/PathText.h"

bool OpenTextFile(const std::string& path, std::ifstream& file) {
    // Only ordinary files: a directory gives nothing to read, and a pipe or a device
    // could block the open or never end.
    const std::filesystem::path native = PathFromText(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return false;
    file.open(native, std::ios::binary);
    return file.is_open();
}

std::optional<std::string> TextReader::ReadTextLine(int limit) {
    if (in_.peek() == std::istream::traits_type::eof()) {
        atEnd_ = true;
        return std::nullopt;
    }
    std::string line;
    while (!ConsumeLineEnd()) {
        const int c = in_.get();
        if (c == std::istream::traits_type::eof()) {
            atEnd_ = true;
            return line;
        }
        // The rest of an overlong line is dropped, so the next read starts at the next line.
        if (static_cast<int>(line.size()) < limit - 1) line.push_back(static_cast<char>(c));
    }
    ConsumeLineEnd(); // one empty line right after a line is skipped
    return line;
}

// "\n" or "\r\n"; a lone CR is an ordinary character and stays in the stream.
bool TextReader::ConsumeLineEnd() {
    const int c = in_.peek();
    if (c == '\n') {
        in_.get();
        return true;
    }
    if (c != '\r') return false;
    in_.get();
    if (in_.peek() == '\n') {
        in_.get();
        return true;
    }
    in_.clear();
    in_.unget();
    return false;
}

std::string TrimTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string DecodeLine(const std::string& text, bool tabIsComment) {
    std::string decoded;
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
            default:
                break; // any other escaped character is dropped with its backslash
            }
            continue;
        }
        if (c == '#' || (tabIsComment && c == '\t')) return TrimTrailingBlanks(decoded);
        decoded.push_back(c);
    }
    return decoded;
}

std::string DecodeTextLine(const std::string& line) {
    return DecodeLine(TrimTrailingBlanks(line), true);
}
