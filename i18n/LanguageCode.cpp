#include "i18n/LanguageCode.h"

#include <algorithm>
#include <iterator>

namespace qk7 {

namespace {

struct KnownLanguage {
    const char* name;
    const char* code;
};

// The names the built-in texts and the shipped language files give.
constexpr KnownLanguage KnownLanguages[] = {{"Deutsch", "de"}, {"English", "en"}};

} // namespace

std::string LanguageCode(const TextTable& texts) {
    const auto known =
        std::ranges::find(KnownLanguages, texts[TextLanguageName],
                          [](const KnownLanguage& language) { return language.name; });
    return known != std::end(KnownLanguages) ? known->code : "";
}

} // namespace qk7
