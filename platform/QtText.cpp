#include "platform/QtText.h"

#include "text/Cp1252.h"

namespace qk7 {

namespace {

std::optional<char> ToByte(QChar character) {
    const auto byte = UnicodeToCp1252(character.unicode());
    if (!byte) return std::nullopt;
    return static_cast<char>(*byte);
}

} // namespace

QString ToQString(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes)
        text.append(QChar(Cp1252ToUnicode(static_cast<std::uint8_t>(byte))));
    return text;
}

std::optional<std::string> FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text) {
        const auto byte = ToByte(character);
        if (!byte) return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string FromQStringLossy(const QString& text) {
    std::string bytes;
    for (const QChar character : text)
        bytes.push_back(ToByte(character).value_or('?'));
    return bytes;
}

bool IsCp1252(QChar character) {
    return ToByte(character).has_value();
}

std::string TypeableText(const QString& text) {
    std::string bytes;
    for (const QChar character : text)
        if (const std::optional<char> byte = ToByte(character)) bytes.push_back(*byte);
    return bytes;
}

} // namespace qk7
