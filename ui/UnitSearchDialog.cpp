/*
 * Lists ports in a table, asks the ticked ones in turn who is on them, and returns the name of a
 * port where a unit answered. Table rows, ports_ and unit_ share one index, so the rows must keep
 * the order they were built in. askTicked calls ask_ for each ticked row and records the result in
 * unit_ and the answer column. showChoice then sets the buttons from the current row's entry in
 * unit_, and choose checks that same entry once the dialog has closed.
 */
#include "ui/UnitSearchDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "messages/TransferMessages.h"
#include "platform/QtText.h"
#include "platform/SerialPort.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

// The header labels in the constructor follow this order; ColumnCount stays last, as it gives the
// number of columns.
enum Column { ColumnPort, ColumnAdapter, ColumnAnswer, ColumnCount };

// What a device that is no unit sent may hold anything: control bytes are shown as dots.
std::string Printable(std::string answer) {
    // Without the cast, a signed char such as 0xE4 would be negative and count as a control byte.
    // "A\r\n" becomes "A..", while bytes from 0x80 up stay as they are.
    for (char& byte : answer)
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) byte = '.';
    return answer;
}

// Setting the flags afresh drops Qt's defaults for editing and ticking; the port column adds its
// tick box back.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

UnitAnswer AskSystemPort(const std::string& name) {
    SerialPort port;
    port.SetPortName(name);
    RealPause pause;
    return AskWhoIsOn(port, pause, UnitGenerations());
}

// ports_ must stay declared before unit_: members are initialised in declaration order, and unit_
// takes its size from ports_ because the parameter has been moved from by then. texts is kept by
// reference and must outlive the dialog.
UnitSearchDialog::UnitSearchDialog(std::vector<PortInfo> ports, Asker ask, const TextTable& texts,
                                   QWidget* parent)
    : QDialog(parent), ports_(std::move(ports)), ask_(std::move(ask)), texts_(texts),
      unit_(ports_.size(), false) {
    QString title = ToQString(texts[TextFindUnitCommand]);
    // The title reuses the menu command's text without its trailing dots.
    title.remove(QStringLiteral(" ..."));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(ToQString(texts[TextFindUnitIntro]), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    const int rows = static_cast<int>(ports_.size());
    table_ = new QTableWidget(rows, ColumnCount, this);
    table_->setObjectName(QStringLiteral("ports"));
    table_->setHorizontalHeaderLabels({ToQString(texts[TextHistoryPort]), QStringLiteral("USB"),
                                       ToQString(texts[TextFindUnitAnswer])});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < rows; ++row) {
        // Nothing is asked unless the user ticks it.
        QTableWidgetItem* port = Cell(ShownPath(ports_[row].name));
        port->setFlags(port->flags() | Qt::ItemIsUserCheckable);
        port->setCheckState(Qt::Unchecked);
        port->setToolTip(ToQString(ports_[row].details));
        table_->setItem(row, ColumnPort, port);
        table_->setItem(row, ColumnAdapter, Cell(QString::fromStdString(AdapterText(ports_[row]))));
        table_->setItem(row, ColumnAnswer, Cell(QString()));
    }
    // The answers are still empty here, so the last column is stretched to give them the remaining
    // width.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Done before currentCellChanged is connected, because showChoice uses choose_ and search_,
    // which are still null here.
    if (rows > 0) table_->selectRow(0);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole neither accepts nor rejects, so the dialog stays open while searching.
    search_ = buttons->addButton(ToQString(texts[TextFindUnitStart]), QDialogButtonBox::ActionRole);
    search_->setObjectName(QStringLiteral("search"));
    choose_ =
        buttons->addButton(ToQString(texts[TextFindUnitChoose]), QDialogButtonBox::AcceptRole);
    choose_->setObjectName(QStringLiteral("choose"));
    buttons->addButton(ToQString(texts[TextHistoryClose]), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("close"));
    connect(search_, &QPushButton::clicked, this, &UnitSearchDialog::askTicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::currentCellChanged, this, &UnitSearchDialog::showChoice);
    layout->addWidget(buttons);
    search_->setDefault(true);
    // The row selected above sent no signal to showChoice, so the buttons get their first state
    // here.
    showChoice();
    table_->setFocus();
    resize(560, 300);
}

std::optional<std::string> UnitSearchDialog::choose() {
    KeyboardBackAfterModal keyboard;
    // -1 stands for a closed dialog and is also the current row when none is selected, so one test
    // covers both.
    const int row = exec() == QDialog::Accepted ? table_->currentRow() : -1;
    if (row < 0 || !unit_[row]) return std::nullopt;
    return ports_[row].name;
}

// One port after the other, each answer shown as it comes; the first unit found is then
// selected, so that Return chooses it.
void UnitSearchDialog::askTicked() {
    std::optional<int> found;
    for (int row = 0; row < table_->rowCount(); ++row) {
        QTableWidgetItem* answerCell = table_->item(row, ColumnAnswer);
        // Unticked rows are cleared too, so a new search leaves no unit or answer text from an
        // earlier one.
        unit_[row] = false;
        answerCell->setText(QString());
        if (table_->item(row, ColumnPort)->checkState() != Qt::Checked) continue;
        answerCell->setText(QStringLiteral("..."));
        // Paints the dots before ask_ holds up the loop. User input is left out, so no tick or
        // click can change the table or start a second search here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const UnitAnswer answer = ask_(ports_[row].name);
        answerCell->setText(answerText(answer));
        answerCell->setToolTip(answerCell->text());
        unit_[row] = answer.kind == UnitAnswer::Kind::Unit;
        // Keeps the first hit: with units on rows 1 and 3, row 1 is selected.
        if (unit_[row] && !found) found = row;
    }
    if (found) table_->selectRow(*found);
    // selectRow sends no signal if that cell is already current, and none is sent when nothing was
    // found, yet unit_ may have changed either way.
    showChoice();
}

void UnitSearchDialog::showChoice() {
    const int row = table_->currentRow();
    // The row is tested first, as an empty table gives -1, which must not index unit_.
    const bool unit = row >= 0 && unit_[row];
    choose_->setEnabled(unit);
    (unit ? choose_ : search_)->setDefault(true);
}

QString UnitSearchDialog::answerText(const UnitAnswer& answer) const {
    switch (answer.kind) {
    case UnitAnswer::Kind::Unit:
        // generation is followed only for this kind, so an answer of kind Unit must carry one.
        return ToQString(FillIn(texts_[TextFoundUnit], {std::string(answer.generation->name)}));
    case UnitAnswer::Kind::NoAnswer:
        return ToQString(texts_[TextNoAnswer]);
    case UnitAnswer::Kind::OtherAnswer:
        return ToQString(FillIn(texts_[TextOtherAnswer], {Printable(answer.answer)}));
    case UnitAnswer::Kind::PortFailed:
        // Leaves the switch for the return below, which gives every path a value without a default
        // label.
        break;
    }
    return ToQString(PortFailureText(answer.failure, texts_));
}

} // namespace qk7
