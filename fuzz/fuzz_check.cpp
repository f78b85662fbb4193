// max_len: 4194304 (files of megabytes)
#include <cstdint>
#include <optional>

#include "FuzzFile.h"
#include "cli/Check.h"

using namespace qk7;

// Any file, read as a standard-values file or, named langu.*, as a language file, gets a
// report whose marks agree with its verdict.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool language = data[0] & 1;
    const std::string path = WriteFuzzFile(data + 1, size - 1, language ? "langu.f" : "K7Std.txt");
    static const TextTable texts = [] {
        TextTable builtIn;
        LoadBuiltInTexts(builtIn);
        return builtIn;
    }();
    const std::optional<CheckReport> report = CheckFile(path, texts);
    if (!report || report->languageFile != language) __builtin_trap();
    bool changed = false;
    for (const CheckLine& line : report->lines)
        changed = changed || line.changed;
    if (changed != report->Changed()) __builtin_trap();
    return 0;
}
