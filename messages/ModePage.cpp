#include "messages/ModePage.h"

#include "i18n/ColumnTexts.h"
#include "model/Grid.h"
#include "model/ModeColumns.h"

namespace qk7 {

namespace {

constexpr char SoftHyphen = '\xAD';

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ColumnHeader(const ModeColumn& column, const TextTable& texts) {
    return WordingOf(column, texts).heading;
}

std::string Seconds(int tenths, const TextTable& texts) {
    std::string shown = FormatTenths(tenths);
    shown[shown.size() - 2] = DecimalSign(texts);
    return FillIn(texts[TextSeconds], {shown});
}

std::string PageCell(const ModeEntry& mode, const ModeColumn& column, const TextTable& texts) {
    switch (column.kind) {
    case ColumnKind::Name:
        return mode.ModeName;
    case ColumnKind::Time:
        return Seconds(mode.values[column.value], texts);
    case ColumnKind::Count:
        return std::to_string(mode.values[column.value]);
    case ColumnKind::Switch:
        return texts[(mode.ModeFlags & column.flag) != 0 ? TextSwitchOn : TextSwitchOff];
    }
    return {};
}

} // namespace

ModePage MakeModePage(const std::string& source, const std::string& when, const ModeTable& modes,
                      const DisplayTexts& displayTexts, const TextTable& texts,
                      ColumnTable columns) {
    ModePage page;
    page.columns = columns;
    page.title = FillIn(texts[TextPageTitle], {source, when});
    page.header.push_back(Trimmed(texts[TextNumberHeader]));
    for (const ModeColumn& column : columns)
        page.header.push_back(ColumnHeader(column, texts));
    for (int entry = 0; entry < ModeCount; ++entry) {
        if (modes[entry].ModeName.empty()) continue;
        std::vector<std::string> row{std::to_string(entry + 1)};
        for (const ModeColumn& column : columns)
            row.push_back(PageCell(modes[entry], column, texts));
        page.rows.push_back(std::move(row));
    }
    page.lineOneHeading = texts[TextPageDisplayTexts];
    page.lineOneTexts = {{texts[TextPageLineOneReady], displayTexts[5]},
                         {texts[TextPageLineOneFirstStart], displayTexts[6]},
                         {texts[TextPageLineOneSecondStart], displayTexts[7]}};
    page.labelsHeading = texts[TextPageLabels];
    // A label heads its column in the grid, and the display names it as the column.
    for (const ModeColumn& column : columns)
        if (column.header >= 0)
            page.labels.emplace_back(ColumnHeader(column, texts), displayTexts[column.header]);
    page.labels.emplace_back(texts[TextHeaderCycleCounter], displayTexts[4]);
    return page;
}

std::vector<std::string> SheetHeader(const TextTable& texts, ColumnTable columns) {
    std::vector<std::string> header{Trimmed(texts[TextNumberHeader])};
    for (const ModeColumn& column : columns) {
        // Where the page may break a word is nothing a spreadsheet needs.
        std::string name = ColumnHeader(column, texts);
        std::erase(name, SoftHyphen);
        header.push_back(column.kind == ColumnKind::Time ? FillIn(texts[TextInSeconds], {name})
                                                         : name);
    }
    return header;
}

} // namespace qk7
