/*
 * Lays out two captioned columns of check boxes and keeps a hint per column and a mark per box.
 * setHint() and setMarks() each store their part and call showTip(), which joins both, so they may
 * come in either order. Marks are painted on the panel around the boxes, and eventFilter() turns a
 * key press on a box into a signal for the grid.
 */
#include "ui/SwitchColumns.h"

#include <algorithm>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "platform/QtText.h"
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
            // Keys go to the focused box, not to the panel, so the panel listens here.
            box->installEventFilter(this);
            boxes_[n] = box;
        }
}

// The hint is also each box's name, after its mode's number: "3: Endlosbetrieb".
void SwitchColumns::setHint(Column column, const QString& hint) {
    hints_[column] = hint;
    const int first = column == ColumnA ? 0 : BoxesPerColumn;
    for (int n = first; n < first + BoxesPerColumn; ++n) {
        showTip(n);
        // Box 18 in column B gives 18 - 16 + 1 = 3.
        boxes_[n]->setAccessibleName(QStringLiteral("%1: %2").arg(n - first + 1).arg(hint));
    }
}

void SwitchColumns::setMarks(const std::vector<SwitchMark>& marks) {
    std::map<int, QString> tips;
    for (const SwitchMark& mark : marks)
        tips[mark.box] = ToQString(mark.tip);
    if (tips == marks_) return;
    marks_ = std::move(tips);
    // Goes over all boxes, since one that lost its mark must lose its tip too.
    for (int n = 0; n < SwitchCount; ++n)
        showTip(n);
    update();
}

QString SwitchColumns::markTip(int box) const {
    const auto mark = marks_.find(box);
    return mark == marks_.end() ? QString() : mark->second;
}

void SwitchColumns::showTip(int box) {
    const QString& hint = hints_[box < BoxesPerColumn ? ColumnA : ColumnB];
    const QString tip = markTip(box);
    boxes_[box]->setToolTip(tip.isEmpty() ? hint : hint + QLatin1Char('\n') + tip);
}

bool SwitchColumns::eventFilter(QObject* object, QEvent* event) {
    // The type is tested first, as the cast holds only for key events.
    if (event->type() != QEvent::KeyPress ||
        !GridWidget::setsSelectedRows(*static_cast<QKeyEvent*>(event)))
        return QFrame::eventFilter(object, event);
    const auto box = std::ranges::find(boxes_, object);
    if (box != boxes_.end()) emit setInSelectedRows(static_cast<int>(box - boxes_.begin()));
    // Swallowed, so the box itself doesn't act on the key.
    return true;
}

// A marked box gets a frame, thicker below, as a marked cell of the grid.
void SwitchColumns::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (marks_.empty()) return;
    QPainter painter(this);
    const QColor colour = MarkColour(palette().window().color());
    for (const auto& [box, tip] : marks_) {
        // Box 0 at (6, 20), 15 by 17, gives a frame at (4, 19), 18 by 19. drawRect() draws one
        // pixel beyond that size, to x 22 and y 38; the bar is therefore 19 wide and covers y 37
        // and 38.
        const QRect frame = boxes_[box]->geometry().adjusted(-2, -1, 1, 1);
        painter.setPen(colour);
        painter.drawRect(frame);
        painter.fillRect(frame.left(), frame.bottom(), frame.width() + 1, 2, colour);
    }
}

} // namespace qk7
