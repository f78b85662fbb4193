#include "ui/ConnectionLamp.h"

#include <QPainter>

#include "ui/Accessibility.h"

namespace qk7 {

ConnectionLamp::ConnectionLamp(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
}

void ConnectionLamp::setLit(bool lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    // A transfer blocks the event loop; paint now so the lamp shows while it runs.
    repaint();
}

void ConnectionLamp::tellState(const QString& state) {
    setToolTip(state);
    setAccessibleName(state);
}

// Ringed in the text colour, so the lamp stands out from any background; lit it is yellow,
// dark it takes the palette's shadow halfway towards the window.
void ConnectionLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int diameter = qMin(width(), height()) - 4;
    QRectF lamp(0, 0, diameter, diameter);
    lamp.moveCenter(QRectF(rect()).center());
    const QPalette& colours = palette();
    const QColor window = colours.color(QPalette::Window);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor dark((window.red() + shadow.red()) / 2, (window.green() + shadow.green()) / 2,
                      (window.blue() + shadow.blue()) / 2);
    painter.setPen(QPen(colours.color(QPalette::WindowText), 1));
    painter.setBrush(lit_ ? QColor(255, 230, 0) : dark);
    painter.drawEllipse(lamp);
}

} // namespace qk7
