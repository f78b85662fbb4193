#pragma once

class QAbstractItemView;
class QModelIndex;

namespace qk7 {

// What assistive technology learns of the tool's own widgets beyond Qt's defaults: the grid
// is a table of the 16 modes whose column headers are its title row and whose row headers
// are its number column, and the connection lamp is a text that tells its state. Installed
// once; later calls do nothing.
void InstallAccessibility();

// The grid's cell (column, row) as its accessible table numbers its children: the cells in
// reading order, the title row and the number column included.
int AccessibleCellIndex(const QAbstractItemView& grid, int column, int row);

// Tells assistive technology that the cell has the focus, or that it joined or left the
// selection.
void NotifyCellFocus(QAbstractItemView& grid, const QModelIndex& cell);
void NotifyCellSelection(QAbstractItemView& grid, const QModelIndex& cell, bool selected);

} // namespace qk7
