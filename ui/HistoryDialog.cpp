#include "ui/HistoryDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/QtText.h"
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

// A port as long as a page (what an entry's file may hold) would widen its column past
// the screen.
QString ShownPort(const std::string& port) {
    constexpr qsizetype Most = 64;
    const QString shown = QString::fromLocal8Bit(port);
    return shown.size() <= Most ? shown : shown.left(Most) + QChar(0x2026);
}

QStringList Cells(const HistoryEntry& entry, const TextTable& texts) {
    return {ShownTime(entry), ToQString(texts[KindText(entry.kind)]), ShownPort(entry.port),
            QString::fromStdString(entry.generation), FirstNames(entry.settings.modes)};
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

HistoryDialog::HistoryDialog(std::vector<HistoryEntry> entries, const TextTable& texts,
                             QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)) {
    setWindowTitle(ToQString(texts[TextHistoryTitle]));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(static_cast<int>(entries_.size()), 5, this);
    table_->setObjectName(QStringLiteral("entries"));
    table_->setHorizontalHeaderLabels(
        {ToQString(texts[TextHistoryTime]), ToQString(texts[TextHistoryTransfer]),
         ToQString(texts[TextHistoryPort]), ToQString(texts[TextHistoryGeneration]),
         ToQString(texts[TextHistoryModes])});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        const QStringList cells = Cells(entries_[row], texts);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setToolTip(QString::fromLocal8Bit(entries_[row].path));
            table_->setItem(row, column, item);
        }
    }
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
    buttons->addButton(ToQString(texts[TextHistoryClose]), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("close"));
    for (QPushButton* button : {load, compare})
        button->setEnabled(!entries_.empty());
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
