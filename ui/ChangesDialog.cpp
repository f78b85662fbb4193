#include "ui/ChangesDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

QTableWidget* ChangesTable(const std::vector<ChangeRow>& rows, const QStringList& headers,
                           QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 4, parent);
    table->setObjectName(QStringLiteral("changes"));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        const ChangeRow& row = rows[at];
        const QStringList cells = {ToQString(row.mode), ToQString(row.place), ToQString(row.typed),
                                   ToQString(row.result)};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(at, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

ChangesDialog::ChangesDialog(const ChangesLook& look, const std::vector<ChangeRow>& rows,
                             const TextTable& texts, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQString(texts[look.title]));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(ToQString(texts[look.intro]), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(
        ChangesTable(rows,
                     {ToQString(texts[TextNumberHeader]).trimmed(), QString(),
                      ToQString(texts[look.typedHeader]), ToQString(texts[look.resultHeader])},
                     this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* goOn = nullptr;
    if (!look.goOn) {
        goOn = buttons->addButton(QDialogButtonBox::Ok);
        goOn->setObjectName(QStringLiteral("ok"));
    } else {
        goOn = buttons->addButton(ToQString(texts[*look.goOn]), QDialogButtonBox::AcceptRole);
        goOn->setObjectName(QLatin1String(look.goOnName));
        buttons->addButton(ToQString(texts[TextCancel]), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancel"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    goOn->setDefault(true);
    goOn->setFocus();
    resize(520, 320);
}

bool ChangesDialog::goOn() {
    KeyboardBackAfterModal keyboard;
    return exec() == QDialog::Accepted;
}

} // namespace qk7
