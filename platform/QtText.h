#pragma once

#include <optional>
#include <string>

#include <QString>

namespace qk7 {

// The one place where the core's Windows-1252 bytes cross into Qt's UTF-16 and back.
// The five bytes Windows-1252 leaves undefined map to the C1 controls of the same
// value, so every byte survives a round trip.
QString ToQString(const std::string& bytes);

// nullopt when the text holds a character that Windows-1252 cannot hold.
std::optional<std::string> FromQString(const QString& text);

// For messages from the platform: characters Windows-1252 cannot hold become "?".
std::string FromQStringLossy(const QString& text);

// Whether Windows-1252 can hold the character.
bool IsCp1252(QChar character);

// Pasted text without what Windows-1252 cannot hold, as typing would leave it out.
std::string TypeableText(const QString& text);

} // namespace qk7
