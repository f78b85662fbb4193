#include "cli/Check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/Console.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "model/StandardValues.h"

namespace qk7 {

namespace {

// Line numbers do not depend on the limit; only counted, the lines may be as long as they are.
constexpr int CountingLineLimit = 1 << 20;

std::string Count(std::size_t count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

struct Notes {
    void Info(std::string note) { items.push_back(std::move(note)); }
    void Change(std::string note) {
        items.push_back(std::move(note));
        changed = true;
    }

    std::vector<std::string> items;
    bool changed = false;
};

// "  12* mode 1 shot time in tenths = 10  [5 is below the lowest value 10]"
CheckLine ReportLine(const std::string& where, const std::string& what, const Notes& notes = {}) {
    std::string text = std::string(std::max<std::size_t>(4, where.size()) - where.size(), ' ') +
                       where + (notes.changed ? "* " : "  ") + what;
    for (std::size_t i = 0; i < notes.items.size(); ++i)
        text += (i == 0 ? "  [" : "; ") + notes.items[i];
    if (!notes.items.empty()) text += "]";
    return {text, notes.changed};
}

void NoteOverlong(const TextLine& line, Notes& notes) {
    if (line.dropped > 0)
        notes.Change(Count(line.dropped, "character") + " beyond the line's limit dropped");
}

void NoteDecoding(const DecodedLine& decoded, Notes& notes) {
    for (const std::string& escape : decoded.droppedEscapes)
        notes.Change("a backslash and " + Quoted(escape.substr(1)) +
                     " dropped: only \\\\, \\n and \\r are escapes");
    if (decoded.trailingBlanks > 0)
        notes.Info(Count(decoded.trailingBlanks, "trailing blank") + " removed");
    if (!decoded.comment.empty()) notes.Info("remark " + Quoted(decoded.comment));
}

// "12" or "12-30"
std::string LineRange(int first, int last) {
    std::string range = std::to_string(first);
    if (last > first) range.append("-").append(std::to_string(last));
    return range;
}

void AddSkippedLine(const TextLine& line, std::vector<CheckLine>& report) {
    if (line.skippedEmptyLine > 0)
        report.push_back(ReportLine(std::to_string(line.skippedEmptyLine), "empty line, skipped"));
}

// The number of the file's last line, an empty one that a read skips included.
int LastLineNumber(const std::string& path) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) return 0;
    TextReader reader(file);
    int last = 0;
    while (const std::optional<TextLine> line = reader.ReadLine(CountingLineLimit))
        last = std::max(line->number, line->skippedEmptyLine);
    return last;
}

// The lines that the loader stopped before.
void AddUnreadLines(const std::string& path, int lastRead, const std::string& why,
                    std::vector<CheckLine>& report) {
    const int last = LastLineNumber(path);
    if (last <= lastRead) return;
    Notes notes;
    notes.Change(why);
    report.push_back(ReportLine(LineRange(lastRead + 1, last), "not read", notes));
}

void NoteNumber(const StandardValuesLine& read, Notes& notes) {
    const ScannedInteger& number = *read.number;
    const std::string& text = read.taken;
    if (IsNoNumber(read))
        notes.Change(Quoted(text) + " is no number: 0");
    else if (number.length < text.size())
        notes.Change(Quoted(text.substr(number.length)) + " after the number is ignored");
    const bool isSwitch =
        read.field.value == StandardValue::SwitchA || read.field.value == StandardValue::SwitchB;
    if (read.inField != number.value)
        notes.Change(std::to_string(number.value) + " is " + std::to_string(read.inField) +
                     (isSwitch ? " as a signed byte" : " in 16 bits"));
    if (read.stored != read.inField)
        notes.Change(std::to_string(read.inField) +
                     (read.stored > read.inField ? " is below the lowest value "
                                                 : " is above the highest value ") +
                     std::to_string(read.stored));
}

// The value a line gives, noting what became of it on the way.
std::string NoteValue(const StandardValuesLine& read, Notes& notes) {
    if (read.line)
        NoteOverlong(*read.line, notes);
    else
        notes.Change("no line left: read as empty");
    NoteDecoding(read.decoded, notes);
    if (read.number) {
        NoteNumber(read, notes);
        return std::to_string(read.stored);
    }
    if (read.taken.size() < read.decoded.text.size())
        notes.Change("cut to " + Count(read.taken.size(), "character") + ", " +
                     Quoted(read.decoded.text.substr(read.taken.size())) + " dropped");
    return Quoted(read.taken);
}

class StandardValuesCheck {
public:
    void Add(const StandardValuesLine& read) {
        if (IsModeValue(read) && read.field.index == entryWithoutLines_) return;
        // The end of the file is checked before each group only, so a group whose name
        // has no line has none at all: it is what follows a last line end.
        if (read.field.value == StandardValue::ModeName && !read.line) {
            entryWithoutLines_ = read.field.index;
            report.push_back(ReportLine("end", "mode " + std::to_string(read.field.index + 1) +
                                                   ": no lines, no name, not in use"));
            return;
        }
        Notes notes;
        const std::string value = NoteValue(read, notes);
        NoteUse(read, notes);
        report.push_back(ReportLine(read.line ? std::to_string(read.line->number) : "end",
                                    StandardValueName(read.field) + " = " + value, notes));
        if (!read.line) return;
        lastLine = std::max({lastLine, read.line->number, read.line->skippedEmptyLine});
        AddSkippedLine(*read.line, report);
    }

    std::vector<CheckLine> report;
    int lastLine = 0;

private:
    static bool IsModeValue(const StandardValuesLine& read) {
        return read.field.value != StandardValue::DisplayText;
    }

    void NoteUse(const StandardValuesLine& read, Notes& notes) {
        if (read.field.value == StandardValue::ModeName && read.taken.empty()) {
            notes.Info("no name: the mode is not in use");
            unnamedEntry_ = read.field.index;
        }
        if (IsModeValue(read) && read.field.index >= ModeCount)
            notes.Change("never shown or sent: the unit has 16 modes");
        // Nothing of a mode without a name is shown or sent, so nothing of it changes.
        if (IsModeValue(read) && read.field.index == unnamedEntry_) notes.changed = false;
    }

    int entryWithoutLines_ = -1;
    int unnamedEntry_ = -1;
};

class LanguageFileCheck {
public:
    void Add(const LanguageFileText& text) {
        const std::string slot = std::to_string(text.slot);
        for (std::size_t i = 0; i < text.lines.size(); ++i) {
            const TextLine& line = text.lines[i];
            Notes notes;
            NoteOverlong(line, notes);
            std::string what = "continues text " + slot;
            if (i == 0) {
                what = "text " + slot + " = " + Quoted(text.decoded.text);
                NoteDecoding(text.decoded, notes);
                NoteCut(text, notes);
            }
            report.push_back(ReportLine(std::to_string(line.number), what, notes));
            lastLine = std::max({lastLine, line.number, line.skippedEmptyLine});
            AddSkippedLine(line, report);
        }
        AddCutLines(text, slot);
    }

    std::vector<CheckLine> report;
    int lastLine = 0;

private:
    static void NoteCut(const LanguageFileText& text, Notes& notes) {
        if (text.cut > 0)
            notes.Change(Count(text.cut, "character") + " beyond the text's limit of " +
                         std::to_string(LanguageTextLimit) + " dropped");
    }

    void AddCutLines(const LanguageFileText& text, const std::string& slot) {
        if (text.firstCutLine == 0) return;
        Notes notes;
        notes.Change("beyond the text's limit: read over");
        report.push_back(ReportLine(LineRange(text.firstCutLine, text.lastCutLine),
                                    "continues text " + slot, notes));
        lastLine = std::max(lastLine, text.lastCutLine);
    }
};

CheckReport CheckStandardValuesFile(const std::string& path) {
    StandardValuesCheck check;
    ModeTable modes{};
    DisplayTexts displayTexts;
    LoadStandardValuesFrom(path, modes, displayTexts,
                           [&check](const StandardValuesLine& read) { check.Add(read); });
    AddUnreadLines(path, check.lastLine,
                   "only " + std::to_string(ModeTableSize) + " mode groups are read", check.report);
    return {false, std::move(check.report)};
}

CheckReport CheckLanguageFile(const std::string& path) {
    LanguageFileCheck check;
    TextTable texts{};
    std::string current;
    LoadLanguageFile(path, texts, current,
                     [&check](const LanguageFileText& text) { check.Add(text); });
    AddUnreadLines(path, check.lastLine, "only " + std::to_string(TextCount) + " texts are read",
                   check.report);
    return {true, std::move(check.report)};
}

} // namespace

bool CheckReport::Changed() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const CheckLine& line) { return line.changed; });
}

std::optional<CheckReport> CheckFile(const std::string& path) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) return std::nullopt;
    if (IsLanguageFileName(std::filesystem::path(path).filename().string()))
        return CheckLanguageFile(path);
    return CheckStandardValuesFile(path);
}

} // namespace qk7
