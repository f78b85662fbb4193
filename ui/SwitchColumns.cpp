#include "ui/SwitchColumns.h"

#include <QCheckBox>
#include <QLabel>

#include "ui/GridWidget.h"

namespace qk7 {

namespace {

constexpr int BoxesPerColumn = SwitchCount / 2;

QLabel* MakeColumnCaption(const QString& text, int left, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    caption->setFrameStyle(QFrame::Box | QFrame::Plain);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setGeometry(left, 3, 20, 323);
    return caption;
}

} // namespace

SwitchColumns::SwitchColumns(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* captionA = MakeColumnCaption(QStringLiteral("  A"), 3, this);
    auto* captionB = MakeColumnCaption(QStringLiteral("  B"), 25, this);
    captionA->setObjectName(QStringLiteral("captionA"));
    captionB->setObjectName(QStringLiteral("captionB"));
    // Created row by row, so Tab goes from a mode's switch A to its switch B, and on to
    // the next mode, as it goes through the grid's rows.
    for (int row = 0; row < BoxesPerColumn; ++row)
        for (const int n : {row, BoxesPerColumn + row}) {
            auto* box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("switchBox%1").arg(n));
            box->setGeometry(n < BoxesPerColumn ? 6 : 28, 20 + GridRowPitch * row, 15, 17);
            boxes_[n] = box;
        }
}

// The hint is also each box's name, after its mode's number: "3: Endlosbetrieb".
void SwitchColumns::setHint(Column column, const QString& hint) {
    const int first = column == ColumnA ? 0 : BoxesPerColumn;
    for (int n = first; n < first + BoxesPerColumn; ++n) {
        boxes_[n]->setToolTip(hint);
        boxes_[n]->setAccessibleName(QStringLiteral("%1: %2").arg(n - first + 1).arg(hint));
    }
}

} // namespace qk7
