#include <algorithm>
#include <iterator>
#include <sstream>

#include "i18n/LanguageFile.h"
#include "i18n/TextTable.h"

namespace qk7 {

namespace {

// The shipped German language file, as the build found it.
constexpr char GermanLanguageFile[] = {
#include "GermanLanguageFile.inc"
};

// Read once, by the reader of every language file.
const TextTable& GermanTexts() {
    static const TextTable texts = [] {
        TextTable read;
        std::istringstream file(
            std::string(std::begin(GermanLanguageFile), std::end(GermanLanguageFile)));
        ReadLanguageTexts(file, read);
        return read;
    }();
    return texts;
}

} // namespace

void LoadBuiltInTexts(TextTable& texts) {
    texts = GermanTexts();
}

// A language file that gives every text needs none of them, so the start reads no file
// twice.
void LoadBuiltInTextsFrom(int first, TextTable& texts) {
    if (first >= TextCount) return;
    std::copy(GermanTexts().begin() + first, GermanTexts().end(), texts.begin() + first);
}

} // namespace qk7
