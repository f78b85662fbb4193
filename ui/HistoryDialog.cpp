/*
 * Builds and runs the modal list of past transfers. The constructor merges entries and series into
 * listed_, one element per row that can be chosen, and fills the table with those rows first and
 * the unreadable files after them. listedAt() turns a table row back into its element, so the
 * order of listed_ and of the table's first rows must stay the same. The buttons and a double
 * click lead to take(), which accepts the dialog or, for a series, opens its list and leaves this
 * window open. choose() runs the dialog and pairs the current row's entry with choice_.
 */
#include "ui/HistoryDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "messages/SeriesWords.h"
#include "platform/QtText.h"
#include "ui/SeriesDialog.h"
#include "ui/TraceDialog.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

// Stops at the first mode without a name, so names that stand after a gap are left out, and an
// unnamed first mode gives an empty cell.
QString FirstNames(const ModeTable& modes) {
    QStringList names;
    for (int entry = 0; entry < ModeCount && !modes[entry].ModeName.empty(); ++entry)
        names.append(ToQString(modes[entry].ModeName));
    return names.join(QStringLiteral(", "));
}

QString ShownTime(const HistoryEntry& entry) {
    return QDateTime::fromMSecsSinceEpoch(entry.time)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A port as long as a page (what an entry's file may hold), or a file's name, would widen
// its column past the screen; a line break in a name would forge a row.
QString Shown(QString shown) {
    // Counted in UTF-16 units: 64 are shown whole, while 65 become the first 64 and an ellipsis.
    // Control characters are replaced one for one, so that step does not change the length the cut
    // is measured by.
    constexpr qsizetype Most = 64;
    for (QChar& character : shown)
        if (character.category() == QChar::Other_Control) character = QChar::ReplacementCharacter;
    return shown.size() <= Most ? shown : shown.left(Most) + QChar(0x2026);
}

// The order of the five cells must match the header labels set in the constructor; SeriesCells()
// and UnreadableCells() keep the same order.
QStringList Cells(const HistoryEntry& entry, const TextTable& texts) {
    return {ShownTime(entry), ToQString(texts[KindText(entry.kind)]),
            Shown(QString::fromLocal8Bit(entry.port)), QString::fromStdString(entry.generation),
            FirstNames(entry.settings.modes)};
}

// Each once, in the order of the rows.
QString EachOnce(const SeriesEntry& series, std::string SeriesEntry::Row::*field) {
    // The field is a pointer to member, so one function serves both ports and generations. Rows
    // with COM3, COM4 and COM3 give "COM3, COM4". Duplicates are dropped after Shown() has
    // shortened the texts, so two long names that differ only past the cut appear once.
    QStringList shown;
    for (const SeriesEntry::Row& row : series.rows)
        shown.append(Shown(QString::fromLocal8Bit(row.*field)));
    shown.removeDuplicates();
    return shown.join(QStringLiteral(", "));
}

QStringList SeriesCells(const SeriesEntry& series, const TextTable& texts) {
    return {
        QDateTime::fromMSecsSinceEpoch(series.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        ToQString(texts[TextHistorySeries]), EachOnce(series, &SeriesEntry::Row::port),
        EachOnce(series, &SeriesEntry::Row::generation), ToQString(SeriesSummary(series, texts))};
}

// Five cells although two are filled: AddRow() makes an item for the empty ones too, and it is the
// item that carries the flags. A table cell without an item counts as enabled and selectable in
// Qt.
QStringList UnreadableCells(const std::string& path, const TextTable& texts) {
    QStringList cells(5);
    cells[0] = Shown(QFileInfo(QFile::decodeName(path.c_str())).fileName());
    cells[1] = ToQString(texts[TextEntryUnreadableMark]);
    return cells;
}

QString UnreadableTip(const std::string& path, const TextTable& texts) {
    return ToQString(
        FillIn(texts[TextEntryUnreadableTip], {FromQStringLossy(QFile::decodeName(path.c_str()))}));
}

// The table takes ownership of the items given to setItem(). The flags replace an item's defaults
// altogether, so editing is off unless the caller asks for it.
void AddRow(QTableWidget& table, int row, const QStringList& cells, const QString& tip,
            Qt::ItemFlags flags) {
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        item->setToolTip(tip);
        item->setFlags(flags);
        table.setItem(row, column, item);
    }
}

} // namespace

TextSlot KindText(EntryKind kind) {
    switch (kind) {
    case EntryKind::ReadOut:
        return TextHistoryRead;
    case EntryKind::Backup:
        return TextHistoryBackup;
    case EntryKind::ReadBack:
        return TextHistoryReadBack;
    case EntryKind::Comparison:
        return TextHistoryComparison;
    case EntryKind::Sending:
        return TextHistorySent;
    case EntryKind::FailedSending:
        return TextHistoryFailed;
    }
    // Reached only by a value that is none of the enumerators; the switch has no default label, so
    // a compiler can warn when a new kind is not handled.
    return TextHistoryRead;
}

std::string EntryName(const HistoryEntry& entry, const TextTable& texts) {
    return FromQStringLossy(ShownTime(entry)) + ", " + texts[KindText(entry.kind)];
}

HistoryDialog::HistoryDialog(std::vector<HistoryEntry> entries, std::vector<SeriesEntry> series,
                             const std::vector<std::string>& unreadable, const TextTable& texts,
                             QWidget* parent)
    : QDialog(parent), texts_(texts), entries_(std::move(entries)), series_(std::move(series)) {
    setWindowTitle(ToQString(texts[TextHistoryTitle]));
    // Both lists come newest first; a series stands among the entries of its units.
    for (std::size_t entry = 0, kept = 0; entry < entries_.size() || kept < series_.size();) {
        // A merge of two sorted lists. The end of the entries is tested before their time is read,
        // and on equal times the series goes first: entries at 700 and 500 with a series at 500
        // give entry 700, series 500, entry 500.
        if (kept < series_.size() &&
            (entry == entries_.size() || series_[kept].time >= entries_[entry].time))
            listed_.push_back({.series = kept++});
        else
            listed_.push_back({.entry = entry++});
    }
    auto* layout = new QVBoxLayout(this);
    // Rows from this number on hold the unreadable files. They have no element in listed_, which
    // is how listedAt() tells them apart.
    const int rows = static_cast<int>(listed_.size());
    table_ = new QTableWidget(rows + static_cast<int>(unreadable.size()), 5, this);
    table_->setObjectName(QStringLiteral("entries"));
    table_->setHorizontalHeaderLabels(
        {ToQString(texts[TextHistoryTime]), ToQString(texts[TextHistoryTransfer]),
         ToQString(texts[TextHistoryPort]), ToQString(texts[TextHistoryGeneration]),
         ToQString(texts[TextHistoryModes])});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < rows; ++row) {
        const Listed& listed = listed_[row];
        if (listed.entry)
            AddRow(*table_, row, Cells(entries_[*listed.entry], texts),
                   QFile::decodeName(entries_[*listed.entry].path.c_str()),
                   Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        else
            AddRow(*table_, row, SeriesCells(series_[*listed.series], texts),
                   QFile::decodeName(series_[*listed.series].path.c_str()),
                   Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // Greyed and out of reach of the selection, so neither the buttons nor a double
    // click can take them.
    for (std::size_t at = 0; at < unreadable.size(); ++at)
        AddRow(*table_, rows + static_cast<int>(at), UnreadableCells(unreadable[at], texts),
               UnreadableTip(unreadable[at], texts), Qt::NoItemFlags);
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* load =
        buttons->addButton(ToQString(texts[TextHistoryLoad]), QDialogButtonBox::AcceptRole);
    load->setObjectName(QStringLiteral("loadEntry"));
    QPushButton* compare =
        buttons->addButton(ToQString(texts[TextCompareCommand]), QDialogButtonBox::AcceptRole);
    compare->setObjectName(QStringLiteral("compareEntry"));
    // Shown over this window, which stays open.
    QPushButton* trace =
        buttons->addButton(ToQString(texts[TextHistoryTrace]), QDialogButtonBox::ActionRole);
    trace->setObjectName(QStringLiteral("showTrace"));
    buttons->addButton(ToQString(texts[TextHistoryClose]), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("close"));
    // Set once, as listed_ does not change after the merge; a table with nothing but unreadable
    // files leaves Load disabled.
    load->setEnabled(!listed_.empty());
    // A series shows its list, and is neither compared nor traced.
    const auto fitButtons = [this, load, compare, trace](int row) {
        // Null when there is no current row; Compare and Trace are then disabled and Load keeps
        // its ordinary caption.
        const Listed* listed = listedAt(row);
        load->setText(
            ToQString(texts_[listed && listed->series ? TextHistoryShowSeries : TextHistoryLoad]));
        for (QPushButton* button : {compare, trace})
            button->setEnabled(listed && listed->entry);
    };
    connect(table_, &QTableWidget::currentCellChanged, this, fitButtons);
    connect(trace, &QPushButton::clicked, this, [this, texts] {
        const Listed* listed = listedAt(table_->currentRow());
        if (!listed || !listed->entry) return;
        KeyboardBackAfterModal keyboard;
        TraceDialog(entries_[*listed->entry], texts, this).exec();
    });
    // Load and Compare both have the accept role, so the box's accepted signal does not tell them
    // apart. These slots note which one was pressed, and choose() reads the note after exec() has
    // returned, when the slots of the click have run.
    connect(load, &QPushButton::clicked, this, [this] { choice_ = Choice::Load; });
    connect(compare, &QPushButton::clicked, this, [this] { choice_ = Choice::Compare; });
    connect(buttons, &QDialogButtonBox::accepted, this, &HistoryDialog::take);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        choice_ = Choice::Load;
        take();
    });
    layout->addWidget(buttons);
    if (!listed_.empty()) table_->selectRow(0);
    // Called directly as well, because with nothing listed no row is selected and no
    // currentCellChanged comes to set the buttons.
    fitButtons(table_->currentRow());
    load->setDefault(true);
    table_->setFocus();
    resize(720, 360);
}

// Qt gives -1 as the current row when there is none, hence the lower bound. The pointer leads into
// listed_ and stays valid because nothing is added after the constructor.
const HistoryDialog::Listed* HistoryDialog::listedAt(int row) const {
    if (row < 0 || row >= static_cast<int>(listed_.size())) return nullptr;
    return &listed_[row];
}

// Without a listed row the dialog is still accepted, and choose() turns that into nullopt. For a
// series accept() is not called, so the user comes back to this list after closing the series'
// own.
void HistoryDialog::take() {
    const Listed* listed = listedAt(table_->currentRow());
    if (!listed || !listed->series) {
        accept();
        return;
    }
    if (choice_ != Choice::Load) return;
    const DisplayTexts noDisplayTexts{}; // a kept list holds its words
    SeriesDialog(texts_, noDisplayTexts, std::string(), this).showKept(series_[*listed->series]);
}

// The row is read after exec() has returned, which works because closing only hides the dialog and
// leaves the table's current cell alone. The entry is returned as a copy, so it outlives the
// dialog.
std::optional<std::pair<HistoryDialog::Choice, HistoryEntry>> HistoryDialog::choose() {
    KeyboardBackAfterModal keyboard;
    const Listed* listed = exec() == QDialog::Accepted ? listedAt(table_->currentRow()) : nullptr;
    if (!listed || !listed->entry) return std::nullopt;
    return std::pair{choice_, entries_[*listed->entry]};
}

} // namespace qk7
