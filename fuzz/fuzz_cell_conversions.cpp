#include <cstdint>
#include <string>

#include "model/CellConversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const int tenths = ParseTenths(text);
    if (tenths > 9999) __builtin_trap();

    for (const TimeField field : {TimeField::Lead, TimeField::Shot, TimeField::RunOn}) {
        try {
            const int value = ConvertBlockTime(text, field);
            const int maximum = field == TimeField::Lead ? 999 : field == TimeField::Shot ? 9999 : 99;
            if (value > maximum || (field == TimeField::Shot && value < 10)) __builtin_trap();
        } catch (const EConvertError&) {
        }
    }
    const int blockRepetitions = ConvertBlockRepetitions(text);
    if (blockRepetitions < 1 || blockRepetitions > 10) __builtin_trap();
    const int recordRepetitions = ConvertRecordRepetitions(text);
    if (recordRepetitions < 1 || recordRepetitions > 99) __builtin_trap();
    return 0;
}
