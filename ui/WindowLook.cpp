#include "ui/WindowLook.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QScreen>
#include <QStyleFactory>

namespace qk7 {

void UseWindowStyle() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

// Where MS Sans Serif is missing, Liberation Sans (Arial's widths) keeps the built-in
// texts inside their controls; fontconfig's usual stand-in, DejaVu Sans, is too wide.
QFont WindowFont() {
    const QString family = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                               ? QStringLiteral("MS Sans Serif")
                               : QStringLiteral("Liberation Sans");
    QFont font(family, 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void MakeFixedDialog(QDialog& dialog, QSize clientSize) {
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFont(WindowFont());
    dialog.setFixedSize(clientSize);
}

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen.center());
    window.move(frame.topLeft());
}

} // namespace qk7
