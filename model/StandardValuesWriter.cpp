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
std::string Line(const std::string& text, StandardValueField field, ColumnTable columns) {
    const std::string line = EncodeText(text);
    if (line.empty() || line.back() == ' ') return line + "\\" + LineEnd;
    return line + "\t# " + StandardValueName(field, columns) + LineEnd;
}

// Modes after the last named one are left out: loading resets them to unnamed.
int GroupCount(const ModeTable& modes) {
    int count = 0;
    for (int entry = 0; entry < ModeCount; ++entry)
        if (!modes[entry].ModeName.empty()) count = entry + 1;
    return count;
}

} // namespace

StandardValuesText WriteStandardValues(const ModeTable& modes, const DisplayTexts& displayTexts,
                                       ColumnTable columns) {
    const ModeTable written = WithSwitchesOfFlags(modes);
    const int groups = GroupCount(modes);
    const std::vector<StandardValueField> fields =
        FieldsOf([groups](int entry) { return entry < groups; }, columns);
    StandardValuesText file;
    for (const StandardValueField field : fields)
        file.bytes += Line(ValueOf(written, displayTexts, field, columns), field, columns);

    // What the file cannot hold is found by loading it, so no rule of the loader is
    // written here a second time. A mode without a name is not in use: nothing of it
    // is shown or sent.
    std::istringstream in(file.bytes);
    ModeTable loaded{};
    DisplayTexts loadedTexts;
    ReadStandardValues(in, loaded, loadedTexts, {}, columns);
    const std::vector<StandardValueField> inUse =
        FieldsOf([&modes](int entry) { return !modes[entry].ModeName.empty(); }, columns);
    file.losses = DifferingFields(inUse, written, displayTexts, loaded, loadedTexts, columns);
    return file;
}

} // namespace qk7
