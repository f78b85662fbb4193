// max_len: 4194304 (files of megabytes)
#include <cstdint>
#include <filesystem>

#include "FuzzFile.h"
#include "i18n/LanguageMenu.h"

using namespace qk7;

// Whatever a language file begins with, the menu lists it with a caption of one line
// within the reader's limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = WriteFuzzFile(data, size, "langu.f");
    const LanguageMenu menu = BuildLanguageMenu(path.parent_path(), path.string());
    if (menu.captions.size() != 1 || menu.checked != 0) __builtin_trap();
    if (menu.captions[0].size() >= static_cast<std::size_t>(CaptionLineLimit)) __builtin_trap();
    return 0;
}
