#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTableWidget>
#include <QValidator>

#include "messages/CellMarks.h"
#include "model/Grid.h"

class QKeyEvent;
class QMouseEvent;

namespace qk7 {

class SwitchColumns;

// Grid sizes at 96 dpi; each section also holds its grid line.
constexpr int GridLineWidth = 1;
constexpr int GridRowHeight = 18;
constexpr int GridRowPitch = GridRowHeight + GridLineWidth;
constexpr int GridDefaultColumnWidth = 32;
constexpr int GridNameColumnWidth = 120;

// The red of a mark, standing out from the background it is drawn on, light or dark.
QColor MarkColour(const QColor& background);

// The grid of modes: a column per grid column of the table given (6) x 17 cells, row 0 and
// column 0 fixed, the others edited in place.
// A click on a row number selects the row; Ctrl+Return sets the value of the cell typed
// into (or of the current cell) in the same column of every selected row, Delete and
// Backspace empty the selected cells.
class GridWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent, ColumnTable columns = ModeColumns);

    ColumnTable columns() const { return columns_; }

    QString text(int column, int row) const { return item(row, column)->text(); }
    void setText(int column, int row, const QString& text) { item(row, column)->setText(text); }
    void setContentWidth(int column, int width) { setColumnWidth(column, width + GridLineWidth); }

    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Writes an open cell editor's text into its cell and closes the editor.
    void commitEdit();

    // Marks these cells, and only these; a marked cell shows its tip when the mouse rests
    // on it. The cells' texts stay as they are.
    void setMarks(const std::vector<CellMark>& marks);
    // The tip of a marked cell; empty when the cell is not marked.
    QString markTip(int column, int row) const;

    // The mode rows (1..16) that hold a selected cell, in order.
    std::vector<int> selectedRows() const;

    // Tab moves from cell to cell; Ctrl+Tab and Ctrl+Shift+Tab leave the grid for the next
    // or previous control, from an open cell editor too.
    static std::optional<bool> leavesForward(const QKeyEvent& key);
    void leave(bool forward);
    // Ctrl+Return: the value goes into the selected rows.
    static bool setsSelectedRows(const QKeyEvent& key);
    // The open editor's text, else the current cell's, into the current column of the
    // current row and of every selected row, if the column takes it as typed; refused, it
    // changes nothing and an open editor stays open.
    void setInSelectedRows();

signals:
    // The user's text for all these cells, as one edit.
    void cellsEdited(const std::vector<GridPlace>& cells, const std::string& text);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void selectRows(int row, Qt::KeyboardModifiers modifiers);
    void clearSelectedCells();

    ColumnTable columns_;
    std::map<std::pair<int, int>, QString> marks_; // tips by (column, row)
    int rowAnchor_ = 0; // the row number clicked last, while the current cell stays; else 0
    bool selectingRows_ = false; // the mouse went down on a row number and is held
};

// What may be typed or pasted into a cell of the given column: times turn "," into
// ".", repetitions take digits only, and no column takes what Windows-1252 cannot hold.
class CellValidator : public QValidator {
    Q_OBJECT
public:
    CellValidator(int column, ColumnTable columns, QObject* parent)
        : QValidator(parent), column_(column), columns_(columns) {}
    State validate(QString& input, int& position) const override;
    // The text as the column takes it when it is typed; nullopt when it would drop some.
    std::optional<std::string> taken(const QString& input) const;
    // Whether the column keeps this character when it is typed.
    bool takes(char typed) const { return FilterGridKey(column_, typed, columns_).has_value(); }

private:
    int column_;
    ColumnTable columns_;
};

// The grid seam over the widgets: the grid's cells and the switch boxes.
class WidgetGrid : public Grid {
public:
    WidgetGrid(GridWidget& cells, SwitchColumns& switches) : cells_(cells), switches_(switches) {}

    std::string Cell(int column, int row) const override;
    void SetCell(int column, int row, const std::string& text) override;
    bool Switch(int box) const override;
    void SetSwitch(int box, bool ticked) override;

private:
    GridWidget& cells_;
    SwitchColumns& switches_;
};

} // namespace qk7
