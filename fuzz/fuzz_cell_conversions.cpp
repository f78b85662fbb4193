#include <cstdint>
#include <string>

#include "link/UnitGeneration.h"
#include "model/CellConversions.h"

using namespace qk7;

// Every generation keeps every cell it reads within its field's range.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const int tenths = ParseTenths(text);
    if (tenths > 9999) __builtin_trap();
    ReadTenths(text);
    ReadWholeNumber(text);

    for (const UnitGeneration& generation : UnitGenerations())
        for (int column = ColumnLead; column <= ColumnRepetitions; ++column) {
            const std::optional<int> value = LineValue(generation, column, text);
            const ValueLimits range = generation.limits.at(column).range;
            if (value && (*value < range.low || *value > range.high)) __builtin_trap();
        }
    return 0;
}
