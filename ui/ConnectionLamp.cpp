#include "ui/ConnectionLamp.h"

#include <QPainter>

namespace qk7 {

ConnectionLamp::ConnectionLamp(QWidget* parent) : QWidget(parent) {}

void ConnectionLamp::setLit(bool lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    // A transfer blocks the event loop; paint now so the lamp shows while it runs.
    repaint();
}

void ConnectionLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int diameter = qMin(width(), height()) - 4;
    QRectF lamp(0, 0, diameter, diameter);
    lamp.moveCenter(QRectF(rect()).center());
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(lit_ ? QColor(255, 230, 0) : QColor(110, 100, 20));
    painter.drawEllipse(lamp);
}

} // namespace qk7
