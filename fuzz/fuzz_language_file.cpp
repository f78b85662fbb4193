// max_len: 4194304 (files of megabytes)
#include <cstdint>

#include "FuzzFile.h"
#include "i18n/LanguageFile.h"

using namespace qk7;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    TextTable texts;
    std::string current;
    LoadLanguageFile(path, texts, current);
    if (current != path) __builtin_trap();
    return 0;
}
