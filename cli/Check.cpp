#include "cli/Check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/Console.h"
#include "i18n/LanguageFile.h"
#include "i18n/LanguageMenu.h"
#include "messages/TransferMessages.h"
#include "model/StandardValues.h"

namespace qk7 {

namespace {

// Line numbers do not depend on the limit; only counted, the lines may be as long as they are.
constexpr int CountingLineLimit = 1 << 20;

// "1 character", "3 characters"
std::string Count(std::size_t count, int one, int many, const TextTable& texts) {
    return count == 1 ? texts[one] : FillIn(texts[many], {std::to_string(count)});
}

std::string Characters(std::size_t count, const TextTable& texts) {
    return Count(count, TextOneCharacter, TextCharacters, texts);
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

// "12" or "12-30"
std::string LineRange(int first, int last) {
    std::string range = std::to_string(first);
    if (last > first) range.append("-").append(std::to_string(last));
    return range;
}

// "  12* mode 1 shot time in tenths = 10  [5 is below the lowest value 10]"; lines from
// first to last, or the end of the file for 0.
CheckLine ReportLine(int first, int last, const std::string& what, const TextTable& texts,
                     const Notes& notes = {}) {
    const std::string where = first == 0 ? texts[TextCheckEnd] : LineRange(first, last);
    std::string text = std::string(std::max<std::size_t>(4, where.size()) - where.size(), ' ') +
                       where + (notes.changed ? "* " : "  ") + what;
    for (std::size_t i = 0; i < notes.items.size(); ++i)
        text += (i == 0 ? "  [" : "; ") + notes.items[i];
    if (!notes.items.empty()) text += "]";
    return {.text = text, .changed = notes.changed, .firstLine = first, .lastLine = last};
}

void NoteOverlong(const TextLine& line, const TextTable& texts, Notes& notes) {
    if (line.dropped > 0)
        notes.Change(FillIn(texts[TextCheckOverlong], {Characters(line.dropped, texts)}));
}

void NoteDecoding(const DecodedLine& decoded, const TextTable& texts, Notes& notes) {
    for (const std::string& escape : decoded.droppedEscapes)
        notes.Change(FillIn(texts[TextCheckEscape], {Quoted(escape.substr(1))}));
    if (decoded.trailingBlanks > 0)
        notes.Info(FillIn(
            texts[TextCheckRemoved],
            {Count(decoded.trailingBlanks, TextOneTrailingBlank, TextTrailingBlanks, texts)}));
    if (!decoded.comment.empty())
        notes.Info(FillIn(texts[TextCheckRemark], {Quoted(decoded.comment)}));
}

void AddSkippedLine(const TextLine& line, const TextTable& texts, std::vector<CheckLine>& report) {
    if (line.skippedEmptyLine > 0)
        report.push_back(ReportLine(line.skippedEmptyLine, line.skippedEmptyLine,
                                    texts[TextCheckEmptyLine], texts));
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
                    const TextTable& texts, std::vector<CheckLine>& report) {
    const int last = LastLineNumber(path);
    if (last <= lastRead) return;
    Notes notes;
    notes.Change(why);
    report.push_back(ReportLine(lastRead + 1, last, texts[TextCheckNotRead], texts, notes));
}

void NoteNumber(const StandardValuesLine& read, const TextTable& texts, Notes& notes) {
    const ScannedInteger& number = *read.number;
    const std::string& text = read.taken;
    if (IsNoNumber(read))
        notes.Change(FillIn(texts[TextCheckNoNumber], {Quoted(text)}));
    else if (number.length < text.size())
        notes.Change(FillIn(texts[TextCheckAfterNumber], {Quoted(text.substr(number.length))}));
    const bool isSwitch = read.field.value != StandardValue::DisplayText &&
                          ColumnOf(read.field.value).kind == ColumnKind::Switch;
    if (read.inField != number.value)
        notes.Change(FillIn(texts[isSwitch ? TextCheckSignedByte : TextCheckSixteenBits],
                            {std::to_string(number.value), std::to_string(read.inField)}));
    if (read.stored != read.inField)
        notes.Change(
            FillIn(texts[read.stored > read.inField ? TextCheckBelowLowest : TextCheckAboveHighest],
                   {std::to_string(read.inField), std::to_string(read.stored)}));
}

// The value a line gives, noting what became of it on the way.
std::string NoteValue(const StandardValuesLine& read, const TextTable& texts, Notes& notes) {
    if (read.line)
        NoteOverlong(*read.line, texts, notes);
    else
        notes.Change(texts[TextCheckNoLineLeft]);
    NoteDecoding(read.decoded, texts, notes);
    if (read.number) {
        NoteNumber(read, texts, notes);
        return std::to_string(read.stored);
    }
    if (read.taken.size() < read.decoded.text.size())
        notes.Change(
            FillIn(texts[TextCheckCut], {Characters(read.taken.size(), texts),
                                         Quoted(read.decoded.text.substr(read.taken.size()))}));
    return Quoted(read.taken);
}

class StandardValuesCheck {
public:
    explicit StandardValuesCheck(const TextTable& texts) : texts_(texts) {}

    void Add(const StandardValuesLine& read) {
        if (IsModeValue(read) && read.field.index == entryWithoutLines_) return;
        // The end of the file is checked before each group only, so a group whose name
        // has no line has none at all: it is what follows a last line end.
        if (read.field.value == StandardValue::ModeName && !read.line) {
            entryWithoutLines_ = read.field.index;
            report.push_back(ReportLine(
                0, 0,
                FillIn(texts_[TextCheckModeWithoutLines], {std::to_string(read.field.index + 1)}),
                texts_));
            return;
        }
        Notes notes;
        const std::string value = NoteValue(read, texts_, notes);
        NoteUse(read, notes);
        const int number = read.line ? read.line->number : 0;
        CheckLine reported = ReportLine(
            number, number, FieldName(read.field, texts_) + " = " + value, texts_, notes);
        reported.field = read.field;
        reported.read = read.number ? std::to_string(read.stored) : read.taken;
        if (read.line) reported.meant = read.decoded.text;
        report.push_back(reported);
        if (!read.line) return;
        lastLine = std::max({lastLine, read.line->number, read.line->skippedEmptyLine});
        AddSkippedLine(*read.line, texts_, report);
    }

    std::vector<CheckLine> report;
    int lastLine = 0;

private:
    static bool IsModeValue(const StandardValuesLine& read) {
        return read.field.value != StandardValue::DisplayText;
    }

    void NoteUse(const StandardValuesLine& read, Notes& notes) {
        if (read.field.value == StandardValue::ModeName && read.taken.empty()) {
            notes.Info(texts_[TextCheckNoName]);
            unnamedEntry_ = read.field.index;
        }
        if (IsModeValue(read) && read.field.index >= ModeCount)
            notes.Change(texts_[TextCheckBeyondModes]);
        // Nothing of a mode without a name is shown or sent, so nothing of it changes.
        if (IsModeValue(read) && read.field.index == unnamedEntry_) notes.changed = false;
    }

    const TextTable& texts_;
    int entryWithoutLines_ = -1;
    int unnamedEntry_ = -1;
};

class LanguageFileCheck {
public:
    explicit LanguageFileCheck(const TextTable& texts) : texts_(texts) {}

    void Add(const LanguageFileText& text) {
        const std::string slot = std::to_string(text.slot);
        for (std::size_t i = 0; i < text.lines.size(); ++i) {
            const TextLine& line = text.lines[i];
            Notes notes;
            NoteOverlong(line, texts_, notes);
            std::string what = FillIn(texts_[TextCheckContinues], {slot});
            if (i == 0) {
                what = FillIn(texts_[TextCheckText], {slot, Quoted(text.decoded.text)});
                NoteDecoding(text.decoded, texts_, notes);
                NoteCut(text, notes);
            }
            CheckLine reported = ReportLine(line.number, line.number, what, texts_, notes);
            if (i == 0) {
                reported.slot = text.slot;
                reported.read = text.decoded.text;
            }
            report.push_back(reported);
            lastLine = std::max({lastLine, line.number, line.skippedEmptyLine});
            AddSkippedLine(line, texts_, report);
        }
        AddCutLines(text, slot);
    }

    std::vector<CheckLine> report;
    int lastLine = 0;

private:
    void NoteCut(const LanguageFileText& text, Notes& notes) const {
        if (text.cut > 0)
            notes.Change(FillIn(texts_[TextCheckTextCut],
                                {Characters(text.cut, texts_), std::to_string(LanguageTextLimit)}));
    }

    void AddCutLines(const LanguageFileText& text, const std::string& slot) {
        if (text.firstCutLine == 0) return;
        Notes notes;
        notes.Change(texts_[TextCheckReadOver]);
        report.push_back(ReportLine(text.firstCutLine, text.lastCutLine,
                                    FillIn(texts_[TextCheckContinues], {slot}), texts_, notes));
        lastLine = std::max(lastLine, text.lastCutLine);
    }

    const TextTable& texts_;
};

CheckReport CheckStandardValuesFile(const std::string& path, const TextTable& texts) {
    StandardValuesCheck check(texts);
    ModeTable modes{};
    DisplayTexts displayTexts;
    LoadStandardValuesFrom(path, modes, displayTexts,
                           [&check](const StandardValuesLine& read) { check.Add(read); });
    AddUnreadLines(path, check.lastLine,
                   FillIn(texts[TextCheckOnlyModeGroups], {std::to_string(ModeTableSize)}), texts,
                   check.report);
    return {false, std::move(check.report)};
}

CheckReport CheckLanguageFile(const std::string& path, const TextTable& texts) {
    LanguageFileCheck check(texts);
    TextTable read{};
    std::string current;
    LoadLanguageFile(path, read, current,
                     [&check](const LanguageFileText& text) { check.Add(text); });
    AddUnreadLines(path, check.lastLine,
                   FillIn(texts[TextCheckOnlyTexts], {std::to_string(TextCount)}), texts,
                   check.report);
    return {true, std::move(check.report)};
}

} // namespace

bool CheckReport::Changed() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const CheckLine& line) { return line.changed; });
}

std::optional<CheckReport> CheckFile(const std::string& path, const TextTable& texts) {
    std::ifstream file;
    if (!OpenTextFile(path, file)) return std::nullopt;
    if (IsLanguageFileName(std::filesystem::path(path).filename().string()))
        return CheckLanguageFile(path, texts);
    return CheckStandardValuesFile(path, texts);
}

} // namespace qk7
