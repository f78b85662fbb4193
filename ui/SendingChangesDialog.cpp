#include "ui/SendingChangesDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/ModeColumns.h"
#include "platform/QtText.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

// The column as the grid heads it.
QString ColumnTitle(int column, const TextTable& texts, const DisplayTexts& displayTexts) {
    const ModeColumn* modeColumn = ColumnAt(column);
    if (modeColumn && modeColumn->header >= 0) return ToQString(displayTexts[modeColumn->header]);
    return ToQString(texts[TextNameHeader]);
}

QTableWidget* ChangesTable(const std::vector<CellChange>& changes, const TextTable& texts,
                           const DisplayTexts& displayTexts, QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(changes.size()), 4, parent);
    table->setObjectName(QStringLiteral("changes"));
    table->setHorizontalHeaderLabels(
        {ToQString(texts[TextNumberHeader]).trimmed(), ToQString(texts[TextNameHeader]),
         ToQString(texts[TextChangesTyped]), ToQString(texts[TextChangesSent])});
    table->horizontalHeaderItem(1)->setText(QString());
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int at = 0; at < static_cast<int>(changes.size()); ++at) {
        const CellChange& change = changes[at];
        const QStringList cells = {QString::number(change.row),
                                   ColumnTitle(change.column, texts, displayTexts),
                                   ToQString(change.typed), ToQString(change.sent)};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(at, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

SendingChangesDialog::SendingChangesDialog(const std::vector<CellChange>& changes,
                                           const TextTable& texts, const DisplayTexts& displayTexts,
                                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQString(texts[TextChangesTitle]));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(ToQString(texts[TextChangesIntro]), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(ChangesTable(changes, texts, displayTexts, this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* send =
        buttons->addButton(ToQString(texts[TextSendAnyway]), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("sendAnyway"));
    buttons->addButton(ToQString(texts[TextCancel]), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    send->setDefault(true);
    send->setFocus();
    resize(460, 300);
}

bool SendingChangesDialog::sendAnyway() {
    KeyboardBackAfterModal keyboard;
    return exec() == QDialog::Accepted;
}

} // namespace qk7
