#include "ui/ChangesDialog.h"

#include <QHeaderView>
#include <QLabel>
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

    AddGoOnButtons(*this, *layout, look.goOn ? ToQString(texts[*look.goOn]) : QString(),
                   look.goOnName, ToQString(texts[TextCancel]));
    resize(520, 320);
}

bool ChangesDialog::goOn() {
    return WentOn(*this);
}

} // namespace qk7
