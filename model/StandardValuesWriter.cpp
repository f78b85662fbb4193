#include "model/StandardValuesWriter.h"

#include <sstream>

namespace qk7 {

namespace {

// The file is also edited on Windows, where old editors know no other line end.
constexpr char LineEnd[] = "\r\n";

// A text as a line that DecodeTextLine gives back: backslash, LF and CR escaped. A TAB
// there begins a comment, so it becomes a blank; a "#" always begins one and has no
// escape, so it is left out.
std::string EncodeText(const std::string& text) {
    std::string line;
    for (const char c : text) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += ' ';
            break;
        case '#':
            break;
        default:
            line += c;
        }
    }
    return line;
}

// A backslash at the end decodes to nothing: it keeps the blanks before it, and an empty
// text from being an empty line, which the reader skips after a line. A remark would
// cost those blanks, so such a line has none.
std::string Line(const std::string& text, StandardValueField field) {
    const std::string line = EncodeText(text);
    if (line.empty() || line.back() == ' ') return line + "\\" + LineEnd;
    return line + "\t# " + StandardValueName(field) + LineEnd;
}

std::string ValueOf(const ModeTable& modes, const DisplayTexts& displayTexts,
                    StandardValueField field) {
    if (field.value == StandardValue::DisplayText) return displayTexts[field.index];
    const ModeEntry& mode = modes[field.index];
    const ModeColumn& column = ColumnOf(field.value);
    switch (column.kind) {
    case ColumnKind::Name:
        return mode.ModeName;
    case ColumnKind::Time:
    case ColumnKind::Count:
        return std::to_string(mode.*column.value);
    case ColumnKind::Switch:
        return std::to_string(mode.FlagBits[column.switchColumn]);
    }
    return {};
}

// Modes after the last named one are left out: loading resets them to unnamed.
int GroupCount(const ModeTable& modes) {
    int count = 0;
    for (int entry = 0; entry < ModeCount; ++entry)
        if (!modes[entry].ModeName.empty()) count = entry + 1;
    return count;
}

std::vector<StandardValueField> FileFields(int groups) {
    std::vector<StandardValueField> fields;
    for (const int k : DisplayTextFileOrder)
        fields.push_back({StandardValue::DisplayText, k});
    for (int entry = 0; entry < groups; ++entry)
        for (std::size_t column = 0; column < ModeColumns.size(); ++column)
            fields.push_back({ModeGroupLine(column), entry});
    return fields;
}

bool InUse(const ModeTable& modes, StandardValueField field) {
    return field.value == StandardValue::DisplayText || !modes[field.index].ModeName.empty();
}

} // namespace

StandardValuesText WriteStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts) {
    ModeTable written = modes;
    for (ModeEntry& mode : written)
        for (const ModeColumn& column : ModeColumns)
            if (column.kind == ColumnKind::Switch)
                mode.FlagBits[column.switchColumn] = (mode.ModeFlags & column.flag) != 0;
    const std::vector<StandardValueField> fields = FileFields(GroupCount(modes));
    StandardValuesText file;
    for (const StandardValueField field : fields)
        file.bytes += Line(ValueOf(written, displayTexts, field), field);

    // What the file cannot hold is found by loading it, so no rule of the loader is
    // written here a second time. A mode without a name is not in use: nothing of it
    // is shown or sent.
    std::istringstream in(file.bytes);
    ModeTable loaded{};
    DisplayTexts loadedTexts;
    ReadStandardValues(in, loaded, loadedTexts);
    for (const StandardValueField field : fields) {
        if (!InUse(modes, field)) continue;
        std::string wanted = ValueOf(written, displayTexts, field);
        std::string kept = ValueOf(loaded, loadedTexts, field);
        if (wanted != kept) file.losses.push_back({field, std::move(wanted), std::move(kept)});
    }
    return file;
}

} // namespace qk7
