#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/ModeTable.h"
#include "model/StandardValues.h"

namespace qk7 {

// A value that is not kept as wanted: by a file (loading it gives `kept`) or by the unit
// (it holds `kept`). Values as the standard-values file writes them: times in tenths,
// switches 0 or 1.
struct ValueDifference {
    StandardValueField field;
    std::string wanted;
    std::string kept;
    bool operator==(const ValueDifference&) const = default;
};

// The modes with the switches of their flag byte (ModeFlags) in FlagBits, as the unit
// holds them.
ModeTable WithSwitchesOfFlags(ModeTable modes);

// The functions below pass over the columns given; a field names its column by its line.

// The display texts in the file's order, then each field of the modes (entries 0 to 15)
// that are taken.
std::vector<StandardValueField> FieldsOf(const std::function<bool(int entry)>& taken,
                                         ColumnTable columns = ModeColumns);

// A field's value, switches taken from FlagBits.
std::string ValueOf(const ModeTable& modes, const DisplayTexts& displayTexts,
                    StandardValueField field, ColumnTable columns = ModeColumns);

// A field's value as the window shows it: a time in seconds ("7.0"), anything else as it is.
std::string ShownFieldValue(StandardValueField field, const std::string& value);

// The fields whose values differ, in the given order.
std::vector<ValueDifference> DifferingFields(const std::vector<StandardValueField>& fields,
                                             const ModeTable& wanted,
                                             const DisplayTexts& wantedTexts, const ModeTable& kept,
                                             const DisplayTexts& keptTexts,
                                             ColumnTable columns = ModeColumns);

// What differs in use between two sets of a unit's settings, both with their switches in
// the flag byte: the display texts, and every field of modes 1 to 16 named in either. A
// mode unnamed in both is not in use.
std::vector<ValueDifference> DifferingValues(const ModeTable& wanted,
                                             const DisplayTexts& wantedTexts, const ModeTable& kept,
                                             const DisplayTexts& keptTexts);

} // namespace qk7
