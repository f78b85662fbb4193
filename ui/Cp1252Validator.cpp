#include "ui/Cp1252Validator.h"

#include <algorithm>

#include "platform/QtText.h"

namespace qk7 {

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
    return std::all_of(input.begin(), input.end(), IsCp1252) ? Acceptable : Invalid;
}

} // namespace qk7
