#include "ui/PortButton.h"

#include <QHelpEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

namespace qk7 {

namespace {

// A name may hold '&', which a button's text would take for a shortcut key.
QString Literally(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

PortButton::PortButton(QWidget* parent) : QRadioButton(parent) {
    // The name is elided to the width the list gives, never widening it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void PortButton::showPort(const QString& name, const QString& adapter, const QString& details,
                          const std::optional<QString>& absentMark) {
    name_ = name;
    adapter_ = adapter;
    absentMark_ = absentMark;
    tip_ = name;
    if (!details.isEmpty()) tip_ += QLatin1Char('\n') + details;
    if (absentMark) tip_ += QLatin1Char('\n') + *absentMark;
    QString spoken = name;
    for (const QString& more : {adapter, absentMark.value_or(QString())})
        if (!more.isEmpty()) spoken += QLatin1Char(' ') + more;
    setAccessibleName(spoken);
    setAccessibleDescription(details);

    // Only what marks an absent port is set here; the rest comes from the window.
    QFont look;
    QPalette colours;
    if (isMarkedAbsent()) {
        look.setItalic(true);
        // A third of the way from the text to the background: plainly greyed, yet readable
        // in the small italic. From the list's colours: the button's own hold the grey.
        const QPalette list = parentWidget() ? parentWidget()->palette() : QPalette();
        const QColor text = list.color(QPalette::Active, QPalette::WindowText);
        const QColor background = list.color(QPalette::Active, QPalette::Window);
        const auto towardsBackground = [](int from, int to) { return from + (to - from) / 3; };
        const QColor grey(towardsBackground(text.red(), background.red()),
                          towardsBackground(text.green(), background.green()),
                          towardsBackground(text.blue(), background.blue()));
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            colours.setColor(group, QPalette::WindowText, grey);
    }
    setFont(look);
    setPalette(colours);
    showElidedName();
}

// The style leaves two pixels above and below the text for the focus frame; one each is
// enough, and so three ports fit the box without a scroll bar.
QSize PortButton::sizeHint() const {
    const QSize hint = QRadioButton::sizeHint();
    return {hint.width(), hint.height() - 2};
}

void PortButton::resizeEvent(QResizeEvent* event) {
    QRadioButton::resizeEvent(event);
    showElidedName();
}

void PortButton::showElidedName() {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
    const QFontMetrics metrics = fontMetrics();
    QString text = Literally(metrics.elidedText(name_, Qt::ElideMiddle, room));
    for (const QString& line : {adapter_, absentMark_.value_or(QString())})
        if (!line.isEmpty())
            text += QLatin1Char('\n') + Literally(metrics.elidedText(line, Qt::ElideRight, room));
    setText(text);
}

// However the focus came, the port it is on comes into sight in the list.
void PortButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* list = qobject_cast<QScrollArea*>(above)) {
            list->ensureWidgetVisible(this, 0, 0);
            return;
        }
}

// Shown here rather than set as the button's tooltip, which assistive technology would
// take for its description, repeating the name.
bool PortButton::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QRadioButton::event(event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip_, this);
    return true;
}

} // namespace qk7
