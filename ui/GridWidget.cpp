#include "ui/GridWidget.h"

#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "platform/QtText.h"
#include "ui/Accessibility.h"
#include "ui/SwitchColumns.h"
#include "ui/WindowLook.h"

namespace qk7 {

namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool IsClearKey(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) &&
           !(key.modifiers() & ~Qt::KeypadModifier);
}

bool DiscardsEnter(const QObject* editor) {
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    const auto* validator = line ? qobject_cast<const CellValidator*>(line->validator()) : nullptr;
    return validator && !validator->takes(KeyEnter);
}

// A frame round the cell, thicker below, and a triangle in its top right corner, so that
// the mark does not rest on colour alone. The frame keeps to the cell's edge, clear of
// its text.
void PaintMark(QPainter& painter, const QStyleOptionViewItem& option) {
    const QColor background = option.state & QStyle::State_Selected
                                  ? option.palette.highlight().color()
                                  : option.palette.base().color();
    const QColor colour = MarkColour(background);
    const QRect cell = option.rect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.fillRect(cell.left(), cell.bottom() - 1, cell.width(), 2, colour);
    constexpr int Corner = 8;
    const QPoint corner = cell.topRight() + QPoint(1, 0);
    const QPoint triangle[] = {corner, corner - QPoint(Corner, 0), corner + QPoint(0, Corner)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

// Gives every cell editor the validator of its column, and paints the marks.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridWidget* grid) : QStyledItemDelegate(grid), grid_(*grid) {}

    // Named after its column, as the title row heads it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new CellValidator(index.column(), grid_.columns(), line));
        editor->setAccessibleName(grid_.text(index.column(), 0));
        return editor;
    }

    // Enter is a typed character too: where the column discards it, it neither commits nor
    // closes the editor. This filter sees the key before the editor and would do both, and
    // would take Ctrl+Tab for Tab. Ctrl+Return is no typed character but a command, in
    // every column.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (GridWidget::setsSelectedRows(key)) {
                grid_.setInSelectedRows();
                return true;
            }
            if (IsEnter(key) && DiscardsEnter(object)) return true;
            if (const std::optional<bool> forward = GridWidget::leavesForward(key)) {
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                grid_.leave(*forward);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The style keeps 3 pixels clear on either side of a cell's text, which would cut
    // "999.9" in a 32-pixel column; one pixel is enough beside the grid lines. The wider
    // background stays within the cell: a neighbour that is not repainted when the cell
    // leaves the selection would keep a strip of it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem wider(option);
        wider.rect.adjust(-2, 0, 2, 0);
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        QStyledItemDelegate::paint(painter, wider, index);
        painter->restore();
        if (!grid_.markTip(index.column(), index.row()).isEmpty()) PaintMark(*painter, option);
    }

protected:
    // The fixed cells in the colours of buttons, as the palette in force has them; their
    // text as that of an enabled button, although the cells are not enabled. A selected
    // cell's text in the palette's text colour where that stands out more from the
    // selection than its own.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        QPalette& colours = option->palette;
        if (option->state & QStyle::State_Selected)
            colours.setColor(QPalette::HighlightedText,
                             MoreLegible(colours.color(QPalette::Highlight),
                                         colours.color(QPalette::HighlightedText),
                                         colours.color(QPalette::Text)));
        if (index.row() != 0 && index.column() != ColumnNumber) return;
        option->backgroundBrush = colours.brush(QPalette::Active, QPalette::Button);
        colours.setBrush(QPalette::Text, colours.brush(QPalette::Active, QPalette::ButtonText));
    }

private:
    GridWidget& grid_;
};

QTableWidgetItem* MakeCell(bool fixed) {
    auto* cell = new QTableWidgetItem;
    // Not even enabled: the view then never makes a fixed cell current, neither by keys nor
    // by clicks.
    if (fixed) cell->setFlags(Qt::NoItemFlags);
    return cell;
}

} // namespace

QColor MarkColour(const QColor& background) {
    return background.lightness() < 128 ? QColor(255, 110, 90) : QColor(204, 0, 0);
}

GridWidget::GridWidget(QWidget* parent, ColumnTable columns)
    : QTableWidget(parent), columns_(columns) {
    InstallAccessibility();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(GridDefaultColumnWidth + GridLineWidth);
    verticalHeader()->setDefaultSectionSize(GridRowPitch);
    // Sized only now: sections made earlier would measure the font for a minimum size
    // that the grid does not use.
    setRowCount(GridRows);
    setColumnCount(GridColumnCount(columns));
    setShowGrid(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // F2 is the program's exit key, so it must not open the cell editor here.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new CellDelegate(this));
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, MakeCell(row == 0 || column == 0));
    setCurrentCell(1, ColumnName);
}

void GridWidget::commitEdit() {
    if (!isEditing()) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// A key that the column discards opens no editor either: it is dropped, as in an open one.
bool GridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        QString typed = static_cast<QKeyEvent*>(event)->text();
        int position = 0;
        if (!typed.isEmpty() &&
            CellValidator(index.column(), columns_, nullptr).validate(typed, position) ==
                QValidator::Invalid)
            return false;
    }
    return QTableWidget::edit(index, trigger, event);
}

std::vector<int> GridWidget::selectedRows() const {
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (index.row() > 0) rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

bool GridWidget::setsSelectedRows(const QKeyEvent& key) {
    return IsEnter(key) && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The editor closes without a commit of its own: its cell is one of those set, in the
// same undo step.
void GridWidget::setInSelectedRows() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    QWidget* editor = isEditing() ? indexWidget(current) : nullptr;
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    const QString text = line ? line->text() : current.data().toString();
    const std::optional<std::string> taken =
        CellValidator(current.column(), columns_, nullptr).taken(text);
    if (!taken) return;
    if (editor) closeEditor(editor, QAbstractItemDelegate::NoHint);
    std::set<int> rows{current.row()};
    for (const int row : selectedRows())
        rows.insert(row);
    std::vector<GridPlace> cells;
    for (const int row : rows)
        cells.push_back({current.column(), row});
    emit cellsEdited(cells, *taken);
}

void GridWidget::clearSelectedCells() {
    std::vector<GridPlace> cells;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        cells.push_back({index.column(), index.row()});
    if (!cells.empty()) emit cellsEdited(cells, {});
}

// A row number: Shift extends from the row number clicked last (or the current row) to
// this one, Ctrl adds the row or takes it away. The current cell stays, so that what is
// typed next goes into its column.
void GridWidget::selectRows(int row, Qt::KeyboardModifiers modifiers) {
    const bool extend = modifiers & Qt::ShiftModifier;
    const bool add = modifiers & Qt::ControlModifier;
    if (!extend)
        rowAnchor_ = row;
    else if (rowAnchor_ == 0)
        rowAnchor_ = std::max(currentRow(), 1);
    const QItemSelection rows(model()->index(std::min(rowAnchor_, row), ColumnName),
                              model()->index(std::max(rowAnchor_, row), columnCount() - 1));
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (add)
        command = extend || !selectionModel()->isRowSelected(row) ? QItemSelectionModel::Select
                                                                  : QItemSelectionModel::Deselect;
    selectionModel()->select(rows, command);
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    selectingRows_ =
        event->button() == Qt::LeftButton && index.column() == ColumnNumber && index.row() > 0;
    if (selectingRows_)
        selectRows(index.row(), event->modifiers());
    else
        QTableWidget::mousePressEvent(event);
}

// Dragging over the row numbers selects the rows passed over.
void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingRows_) {
        QTableWidget::mouseMoveEvent(event);
        return;
    }
    const int row = rowAt(event->position().toPoint().y());
    if (row > 0) selectRows(row, event->modifiers() | Qt::ShiftModifier);
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (selectingRows_)
        selectingRows_ = false;
    else
        QTableWidget::mouseReleaseEvent(event);
}

void GridWidget::setMarks(const std::vector<CellMark>& marks) {
    std::map<std::pair<int, int>, QString> tips;
    for (const CellMark& mark : marks)
        tips[{mark.column, mark.row}] = ToQString(mark.tip);
    if (tips == marks_) return;
    marks_ = std::move(tips);
    viewport()->update();
}

QString GridWidget::markTip(int column, int row) const {
    const auto mark = marks_.find({column, row});
    return mark == marks_.end() ? QString() : mark->second;
}

// Only a marked cell has a tip.
bool GridWidget::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = index.isValid() ? markTip(index.column(), index.row()) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    return true;
}

// With the fixed cells disabled, Qt stops Tab at the last cell; it wraps round to the
// first editable one, as Backtab does the other way.
QModelIndex GridWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveNext && currentIndex() == model()->index(GridRows - 1, columnCount() - 1))
        return model()->index(1, ColumnName);
    return QTableWidget::moveCursor(action, modifiers);
}

std::optional<bool> GridWidget::leavesForward(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier)) return std::nullopt;
    if (key.key() == Qt::Key_Backtab) return false;
    if (key.key() == Qt::Key_Tab) return !(key.modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

void GridWidget::leave(bool forward) {
    // QWidget's own step along the focus chain; the view's would move the current cell.
    QWidget::focusNextPrevChild(forward);
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<bool> forward = leavesForward(*event))
        leave(*forward);
    else if (setsSelectedRows(*event))
        setInSelectedRows();
    else if (IsClearKey(*event))
        clearSelectedCells();
    else
        QTableWidget::keyPressEvent(event);
}

// QTableView's own notices number the cells as if its hidden headers were there; these
// number them as the grid's accessible table does.
void GridWidget::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    if (currentIndex().isValid()) NotifyCellFocus(*this, currentIndex());
}

void GridWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    rowAnchor_ = 0;
    if (current.isValid() && hasFocus()) NotifyCellFocus(*this, current);
}

void GridWidget::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!selected.isEmpty()) NotifyCellSelection(*this, selected.indexes().first(), true);
    if (!deselected.isEmpty()) NotifyCellSelection(*this, deselected.indexes().first(), false);
}

QValidator::State CellValidator::validate(QString& input, int&) const {
    const std::optional<std::string> typed = taken(input);
    if (!typed) return Invalid;
    input = ToQString(*typed);
    return Acceptable;
}

std::optional<std::string> CellValidator::taken(const QString& input) const {
    const auto bytes = FromQString(input);
    if (!bytes) return std::nullopt;
    std::string filtered;
    for (const char typed : *bytes) {
        const auto passed = FilterGridKey(column_, typed, columns_);
        if (!passed) return std::nullopt;
        filtered.push_back(*passed);
    }
    return filtered;
}

std::string WidgetGrid::Cell(int column, int row) const {
    return FromQStringLossy(cells_.text(column, row));
}

void WidgetGrid::SetCell(int column, int row, const std::string& text) {
    cells_.setText(column, row, ToQString(text));
}

bool WidgetGrid::Switch(int box) const {
    return switches_.Box(box)->isChecked();
}

void WidgetGrid::SetSwitch(int box, bool ticked) {
    switches_.Box(box)->setChecked(ticked);
}

} // namespace qk7
