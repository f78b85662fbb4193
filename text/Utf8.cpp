#include "text/Utf8.h"

#include <cstdint>

#include "text/Cp1252.h"

namespace qk7 {

namespace {

// The next code point from at, which moves past it; nullopt on a malformed sequence.
std::optional<char32_t> NextCodePoint(const std::string& bytes, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(bytes[at++]);
    if (lead < 0x80) return lead;
    int follow = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        follow = 1, code = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2, code = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3, code = lead & 0x07, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    for (; follow > 0; --follow) {
        if (at == bytes.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(bytes[at++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and numbers beyond Unicode are no characters.
    if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
    return code;
}

void AppendUtf8(std::string& utf8, char32_t code) {
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string Utf8FromCp1252(const std::string& text) {
    std::string utf8;
    for (const char c : text)
        AppendUtf8(utf8, Cp1252ToUnicode(static_cast<std::uint8_t>(c)));
    return utf8;
}

std::optional<std::string> Utf8FromUtf16(const std::string& bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<std::uint8_t>(bytes[at]);
        const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const char16_t code = unit(at);
        if (code < 0xD800 || code > 0xDFFF) {
            AppendUtf8(utf8, code);
            continue;
        }
        if (code > 0xDBFF || at + 2 >= bytes.size()) return std::nullopt;
        const char16_t low = unit(at += 2);
        if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
        AppendUtf8(utf8, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
    }
    return utf8;
}

std::optional<std::string> Cp1252FromUtf8(const std::string& utf8) {
    std::string text;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> code = NextCodePoint(utf8, at);
        if (!code || *code > 0xFFFF) return std::nullopt;
        const std::optional<std::uint8_t> byte = UnicodeToCp1252(static_cast<char16_t>(*code));
        if (!byte) return std::nullopt;
        text += static_cast<char>(*byte);
    }
    return text;
}

bool IsValidUtf8(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();)
        if (!NextCodePoint(bytes, at)) return false;
    return true;
}

} // namespace qk7
