#pragma once

#include <string>

#include "i18n/TextTable.h"

namespace qk7 {

// The two-letter code of the language the texts are in, by the name they give it
// ("Deutsch": "de", "English": "en"); empty for a language not known by its name.
std::string LanguageCode(const TextTable& texts);

} // namespace qk7
