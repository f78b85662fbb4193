#pragma once

#include <array>
#include <map>
#include <vector>

#include <QFrame>

#include "messages/CellMarks.h"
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
    // Frames these boxes, and only these, and adds each one's tip to its hint.
    void setMarks(const std::vector<SwitchMark>& marks);
    QString markTip(int box) const;

signals:
    // Ctrl+Return on a box: its state for the same switch of the grid's selected rows.
    void setInSelectedRows(int box);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void showTip(int box);

    std::array<QCheckBox*, SwitchCount> boxes_{};
    std::array<QString, 2> hints_{};
    std::map<int, QString> marks_;
};

} // namespace qk7
