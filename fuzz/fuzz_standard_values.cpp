// max_len: 4194304 (files of megabytes)
#include <cstdint>

#include "FuzzFile.h"
#include "model/StandardValues.h"

using namespace qk7;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    ModeTable modes;
    DisplayTexts displayTexts;
    LoadStandardValuesFrom(path, modes, displayTexts);
    // The limits hold whatever the file says.
    for (int i = 0; i < ModeTableSize; ++i) {
        const ModeEntry& mode = modes[i];
        if (mode.ModeName.size() > 16 || mode.LeadTime() > 999 || mode.RunOnTime() > 99 ||
            mode.Repetitions() > 10 || mode.FlagBits[0] > 1 || mode.FlagBits[1] > 1)
            __builtin_trap();
        if (!mode.ModeName.empty() && (mode.ShotTime() < 10 || mode.ShotTime() > 9999))
            __builtin_trap();
    }
    for (int k = 0; k < 8; ++k)
        if (displayTexts[k].size() > (k < 5 ? 2u : 12u)) __builtin_trap();
    return 0;
}
