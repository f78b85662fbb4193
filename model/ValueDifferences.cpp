#include "model/ValueDifferences.h"

namespace qk7 {

ModeTable WithSwitchesOfFlags(ModeTable modes) {
    for (ModeEntry& mode : modes)
        for (const ModeColumn& column : ModeColumns)
            if (column.kind == ColumnKind::Switch)
                mode.FlagBits[column.switchColumn] = (mode.ModeFlags & column.flag) != 0;
    return modes;
}

std::vector<StandardValueField> FieldsOf(const std::function<bool(int entry)>& taken,
                                         ColumnTable columns) {
    std::vector<StandardValueField> fields;
    for (const int k : DisplayTextFileOrder)
        fields.push_back({StandardValue::DisplayText, k});
    for (int entry = 0; entry < ModeCount; ++entry)
        if (taken(entry))
            for (const ModeColumn& column : columns)
                fields.push_back({column.line, entry});
    return fields;
}

std::string ValueOf(const ModeTable& modes, const DisplayTexts& displayTexts,
                    StandardValueField field, ColumnTable columns) {
    if (field.value == StandardValue::DisplayText) return displayTexts[field.index];
    const ModeEntry& mode = modes[field.index];
    const ModeColumn& column = ColumnOf(field.value, columns);
    switch (column.kind) {
    case ColumnKind::Name:
        return mode.ModeName;
    case ColumnKind::Time:
    case ColumnKind::Count:
        return std::to_string(mode.values[column.value]);
    case ColumnKind::Switch:
        return std::to_string(mode.FlagBits[column.switchColumn]);
    }
    return {};
}

std::string ShownFieldValue(StandardValueField field, const std::string& value) {
    if (field.value == StandardValue::DisplayText) return value;
    const ColumnKind kind = ColumnOf(field.value).kind;
    if (kind != ColumnKind::Time) return value;
    const ScannedInteger number = ScanInteger(value);
    return number.length == value.size() ? ShownValue(kind, number.value) : value;
}

std::vector<ValueDifference> DifferingFields(const std::vector<StandardValueField>& fields,
                                             const ModeTable& wanted,
                                             const DisplayTexts& wantedTexts, const ModeTable& kept,
                                             const DisplayTexts& keptTexts, ColumnTable columns) {
    std::vector<ValueDifference> differences;
    for (const StandardValueField field : fields) {
        std::string want = ValueOf(wanted, wantedTexts, field, columns);
        std::string keep = ValueOf(kept, keptTexts, field, columns);
        if (want != keep) differences.push_back({field, std::move(want), std::move(keep)});
    }
    return differences;
}

std::vector<ValueDifference> DifferingValues(const ModeTable& wanted,
                                             const DisplayTexts& wantedTexts, const ModeTable& kept,
                                             const DisplayTexts& keptTexts) {
    const std::vector<StandardValueField> fields = FieldsOf([&](int entry) {
        return !wanted[entry].ModeName.empty() || !kept[entry].ModeName.empty();
    });
    return DifferingFields(fields, WithSwitchesOfFlags(wanted), wantedTexts,
                           WithSwitchesOfFlags(kept), keptTexts);
}

} // namespace qk7
