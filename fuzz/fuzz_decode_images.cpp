#include <algorithm>
#include <cstdint>

#include "link/Images.h"

using namespace qk7;

// Any bytes, any count: the input fills the images from the start, the rest stays zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ModeTable modes;
    DisplayTexts displayTexts;

    BlockImage block{};
    std::copy_n(data, std::min(size, block.size()), block.begin());
    DecodeBlockImage(block, modes, displayTexts);
    for (int i = 0; i < ModeCount; ++i)
        if (modes[i].ModeName.size() > NameFieldSize || modes[i].RunOnTime() > 255)
            __builtin_trap();

    SettingsImage image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());
    const std::uint8_t count = size > 0 ? data[0] : 0;
    modes = ModeTable{};
    DecodeSettingsImage(image, count, modes, displayTexts);
    for (int i = 0; i < ModeCount; ++i)
        if (modes[i].ModeName.size() >= ModeRecordNameSize + 1u) __builtin_trap();
    return 0;
}
