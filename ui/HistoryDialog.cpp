#include "ui/HistoryDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "ui/TraceDialog.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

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
    constexpr qsizetype Most = 64;
    for (QChar& character : shown)
        if (character.category() == QChar::Other_Control) character = QChar::ReplacementCharacter;
    return shown.size() <= Most ? shown : shown.left(Most) + QChar(0x2026);
}

QStringList Cells(const HistoryEntry& entry, const TextTable& texts) {
    return {ShownTime(entry), ToQString(texts[KindText(entry.kind)]),
            Shown(QString::fromLocal8Bit(entry.port)), QString::fromStdString(entry.generation),
            FirstNames(entry.settings.modes)};
}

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
    return TextHistoryRead;
}

std::string EntryName(const HistoryEntry& entry, const TextTable& texts) {
    return FromQStringLossy(ShownTime(entry)) + ", " + texts[KindText(entry.kind)];
}

HistoryDialog::HistoryDialog(std::vector<HistoryEntry> entries,
                             const std::vector<std::string>& unreadable, const TextTable& texts,
                             QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)) {
    setWindowTitle(ToQString(texts[TextHistoryTitle]));
    auto* layout = new QVBoxLayout(this);
    const int rows = static_cast<int>(entries_.size());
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
    for (int row = 0; row < rows; ++row)
        AddRow(*table_, row, Cells(entries_[row], texts),
               QFile::decodeName(entries_[row].path.c_str()),
               Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Greyed and out of reach of the selection, so neither the buttons nor a double
    // click can take them.
    for (std::size_t at = 0; at < unreadable.size(); ++at)
        AddRow(*table_, rows + static_cast<int>(at), UnreadableCells(unreadable[at], texts),
               UnreadableTip(unreadable[at], texts), Qt::NoItemFlags);
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    if (!entries_.empty()) table_->selectRow(0);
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
    for (QPushButton* button : {load, compare, trace})
        button->setEnabled(!entries_.empty());
    connect(trace, &QPushButton::clicked, this, [this, texts] {
        const int row = table_->currentRow();
        if (row < 0 || row >= static_cast<int>(entries_.size())) return;
        KeyboardBackAfterModal keyboard;
        TraceDialog(entries_[row], texts, this).exec();
    });
    connect(load, &QPushButton::clicked, this, [this] { choice_ = Choice::Load; });
    connect(compare, &QPushButton::clicked, this, [this] { choice_ = Choice::Compare; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        choice_ = Choice::Load;
        accept();
    });
    layout->addWidget(buttons);
    load->setDefault(true);
    table_->setFocus();
    resize(720, 360);
}

std::optional<std::pair<HistoryDialog::Choice, HistoryEntry>> HistoryDialog::choose() {
    KeyboardBackAfterModal keyboard;
    const int row = exec() == QDialog::Accepted ? table_->currentRow() : -1;
    if (row < 0 || row >= static_cast<int>(entries_.size())) return std::nullopt;
    return std::pair{choice_, entries_[row]};
}

} // namespace qk7
