#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// What the text of a grid cell means when it is sent: a time in tenths of a second or a
// number of repetitions, read and limited as each protocol needs it.

// A time cell of the record protocol in tenths: "12,5" and "12.5" -> 125, "12" -> 120.
int ParseTenths(const std::string& text);

// A time cell that is not a number in the block protocol.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TimeField { Lead, Shot, RunOn };
// A time cell of the block protocol, converted and limited; throws EConvertError
// "'<text>' ist kein gültiger Gleitkommawert" when it is not a number.
std::uint16_t ConvertBlockTime(const std::string& text, TimeField field);
// A repetitions cell of the block protocol, converted and limited (1..10).
std::uint16_t ConvertBlockRepetitions(const std::string& text);
// A repetitions cell of the record protocol, converted and limited (1..99).
std::uint8_t ConvertRecordRepetitions(const std::string& text);
