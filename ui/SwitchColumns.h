#pragma once

#include <array>

#include <QFrame>

#include "model/Grid.h"

class QCheckBox;

namespace qk7 {

// The panel right of the grid with the two switch columns: box n (0..31) is switch A
// (n < 16) or B of grid row (n mod 16) + 1, placed level with that row.
class SwitchColumns : public QFrame {
    Q_OBJECT
public:
    explicit SwitchColumns(QWidget* parent);

    QCheckBox* Box(int n) const { return boxes_[n]; }
    enum Column { ColumnA, ColumnB };
    // The hint every box of the column shows, and its name for assistive technology.
    void setHint(Column column, const QString& hint);

private:
    std::array<QCheckBox*, SwitchCount> boxes_{};
};

} // namespace qk7
