#include "ui/Accessibility.h"

#include <vector>

#include <QAccessibleWidget>
#include <QPointer>

#include "ui/ConnectionLamp.h"
#include "ui/GridWidget.h"

namespace qk7 {

namespace {

bool IsHeader(int column, int row) {
    return row == 0 || column == ColumnNumber;
}

// A cell of the grid: a table cell that can be edited, or a header, of a column (the title
// row) or of a row (the number column).
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(GridWidget* grid, int column, int row) : grid_(grid), column_(column), row_(row) {}

    int column() const { return column_; }
    int row() const { return row_; }

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? grid_->text(column_, row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect cell = grid_->visualItemRect(grid_->item(row_, column_));
        return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override {
        if (row_ == 0) return QAccessible::ColumnHeader;
        if (column_ == ColumnNumber) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (IsHeader(column_, row_)) return state;
        state.focusable = true;
        state.selectable = true;
        state.extSelectable = true;
        state.editable = (grid_->item(row_, column_)->flags() & Qt::ItemIsEditable) != 0;
        state.selected = isSelected();
        state.focused = grid_->hasFocus() && grid_->currentIndex() == index();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && !IsHeader(column_, row_))
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return grid_->selectionModel()->isSelected(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {table()->child(AccessibleCellIndex(*grid_, column_, 0))};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {table()->child(AccessibleCellIndex(*grid_, ColumnNumber, row_))};
    }
    // Counted without the headers, as the table counts its rows and columns.
    int columnIndex() const override { return column_ - 1; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return grid_->model()->index(row_, column_); }

    QPointer<GridWidget> grid_;
    int column_;
    int row_;
};

// The grid as a table of the modes: rows 1 to 16 and columns 1 to 5 of the widget, headed by
// its title row and its number column. Every cell is a child, headers included, in
// reading order.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTable(GridWidget* grid)
        : QAccessibleWidget(grid, QAccessible::Table),
          cells_(static_cast<std::size_t>(GridRows * grid->columnCount())) {}
    ~GridTable() override {
        for (const QAccessible::Id id : cells_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return GridRows * grid()->columnCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        QAccessible::Id& id = cells_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new GridCell(grid(), index % grid()->columnCount(), index / grid()->columnCount()));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const GridCell*>(child);
        if (!cell || cell->parent() != this) return -1;
        return AccessibleCellIndex(*grid(), cell->column(), cell->row());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(AccessibleCellIndex(*grid(), index.column(), index.row()))
                               : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return GridRows - 1; }
    int columnCount() const override { return grid()->columnCount() - 1; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return child(AccessibleCellIndex(*grid(), column + 1, row + 1));
    }
    QString columnDescription(int column) const override { return grid()->text(column + 1, 0); }
    QString rowDescription(int row) const override { return grid()->text(ColumnNumber, row + 1); }

    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        const QModelIndexList selected = grid()->selectionModel()->selectedIndexes();
        for (const QModelIndex& index : selected)
            cells.append(child(AccessibleCellIndex(*grid(), index.column(), index.row())));
        return cells;
    }
    int selectedCellCount() const override {
        return static_cast<int>(grid()->selectionModel()->selectedIndexes().size());
    }
    bool isRowSelected(int row) const override {
        for (int column = 0; column < columnCount(); ++column)
            if (!cellSelected(column, row)) return false;
        return true;
    }
    bool isColumnSelected(int column) const override {
        for (int row = 0; row < rowCount(); ++row)
            if (!cellSelected(column, row)) return false;
        return true;
    }
    QList<int> selectedRows() const override {
        return whole(rowCount(), &GridTable::isRowSelected);
    }
    QList<int> selectedColumns() const override {
        return whole(columnCount(), &GridTable::isColumnSelected);
    }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    // Selecting is the user's, by keys and mouse.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells stay the same 17 x 6 (a column per grid column); only their texts change, and those
    // are read anew.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    GridWidget* grid() const { return static_cast<GridWidget*>(widget()); }
    bool cellSelected(int column, int row) const {
        return grid()->selectionModel()->isSelected(grid()->model()->index(row + 1, column + 1));
    }
    QList<int> whole(int count, bool (GridTable::*selected)(int) const) const {
        QList<int> numbers;
        for (int number = 0; number < count; ++number)
            if ((this->*selected)(number)) numbers.append(number);
        return numbers;
    }

    mutable std::vector<QAccessible::Id> cells_;
};

// The lamp is read as a text, its state, which its tooltip only repeats.
class LampAccessible : public QAccessibleWidget {
public:
    explicit LampAccessible(QWidget* lamp) : QAccessibleWidget(lamp, QAccessible::StaticText) {}
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Description ? QString() : QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(GridWidget::staticMetaObject.className()))
        return new GridTable(static_cast<GridWidget*>(object));
    if (className == QLatin1String(ConnectionLamp::staticMetaObject.className()))
        return new LampAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    (void)installed;
}

int AccessibleCellIndex(const QAbstractItemView& grid, int column, int row) {
    return row * grid.model()->columnCount() + column;
}

// Sent whether or not assistive technology listens: Qt passes them on only if it does.
void NotifyCellFocus(QAbstractItemView& grid, const QModelIndex& cell) {
    QAccessibleEvent event(&grid, QAccessible::Focus);
    event.setChild(AccessibleCellIndex(grid, cell.column(), cell.row()));
    QAccessible::updateAccessibility(&event);
}

void NotifyCellSelection(QAbstractItemView& grid, const QModelIndex& cell, bool selected) {
    QAccessibleEvent event(&grid,
                           selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    event.setChild(AccessibleCellIndex(grid, cell.column(), cell.row()));
    QAccessible::updateAccessibility(&event);
}

} // namespace qk7
