#include "i18n/TextTable.h"

#include <vector>

namespace qk7 {

// One pass, so that a word holding a mark stays as it is.
std::string FillIn(const std::string& text, std::initializer_list<std::string> words) {
    const std::vector<std::string> list(words);
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t word = at + 1 < text.size() && text[at] == '%'
                                     ? static_cast<std::size_t>(text[at + 1] - '1')
                                     : list.size();
        if (word < list.size()) {
            filled += list[word];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

char DecimalSign(const TextTable& texts) {
    return texts[TextDecimalSign] == "," ? ',' : '.';
}

} // namespace qk7
