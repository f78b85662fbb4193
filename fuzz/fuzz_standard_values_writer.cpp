#include <cstdint>
#include <sstream>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "model/StandardValues.h"
#include "model/StandardValuesWriter.h"

using namespace qk7;

namespace {

bool IsLost(const StandardValuesText& file, StandardValueField field) {
    for (const ValueDifference& loss : file.losses)
        if (loss.field == field) return true;
    return false;
}

} // namespace

// Whatever a unit holds, the file written for it reads back to the same display texts and
// the same values of every named mode, but for the losses the writer tells.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    ModeTable modes{};
    DisplayTexts displayTexts;
    for (std::string& text : displayTexts)
        text = input.ConsumeRandomLengthString(16);
    for (int entry = 0; entry < ModeCount; ++entry) {
        ModeEntry& mode = modes[entry];
        mode.ModeName = input.ConsumeRandomLengthString(20);
        mode.LeadTime() = input.ConsumeIntegral<std::uint16_t>();
        mode.ShotTime() = input.ConsumeIntegral<std::uint16_t>();
        mode.RunOnTime() = input.ConsumeIntegral<std::uint8_t>();
        mode.Repetitions() = input.ConsumeIntegral<std::uint8_t>();
        mode.ModeFlags = input.ConsumeIntegral<std::uint8_t>();
    }
    const StandardValuesText file = WriteStandardValues(modes, displayTexts);
    std::istringstream in(file.bytes);
    ModeTable loaded{};
    DisplayTexts loadedTexts;
    ReadStandardValues(in, loaded, loadedTexts);

    for (int k = 0; k < static_cast<int>(displayTexts.size()); ++k)
        if (loadedTexts[k] != displayTexts[k] && !IsLost(file, {StandardValue::DisplayText, k}))
            __builtin_trap();
    for (int entry = 0; entry < ModeCount; ++entry) {
        if (modes[entry].ModeName.empty()) continue;
        const ModeEntry& wanted = modes[entry];
        const ModeEntry& got = loaded[entry];
        if (got.ModeName != wanted.ModeName && !IsLost(file, {StandardValue::ModeName, entry}))
            __builtin_trap();
        if (got.LeadTime() != wanted.LeadTime() && !IsLost(file, {StandardValue::LeadTime, entry}))
            __builtin_trap();
        if (got.ShotTime() != wanted.ShotTime() && !IsLost(file, {StandardValue::ShotTime, entry}))
            __builtin_trap();
        if (got.RunOnTime() != wanted.RunOnTime() &&
            !IsLost(file, {StandardValue::RunOnTime, entry}))
            __builtin_trap();
        if (got.Repetitions() != wanted.Repetitions() &&
            !IsLost(file, {StandardValue::Repetitions, entry}))
            __builtin_trap();
        if (got.FlagBits[0] != ((wanted.ModeFlags & ModeFlagEndless) != 0) ||
            got.FlagBits[1] != ((wanted.ModeFlags & ModeFlagTurningTarget) != 0))
            __builtin_trap();
    }
    return 0;
}
