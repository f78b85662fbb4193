#include "ui/WindowLook.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>

namespace qk7 {

void UseWindowStyle() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

// The original's MS Sans Serif 8. That is a bitmap font, which Qt may not offer on
// Windows (under Wine it does not): there its TrueType twin, Microsoft Sans Serif, on
// every Windows since 2000. Where MS Sans Serif
// is missing elsewhere (and under Wine), Liberation Sans (Arial's widths) keeps the
// built-in texts inside their controls; fontconfig's usual stand-in, DejaVu Sans, is too
// wide.
QFont WindowFont() {
#ifdef Q_OS_WIN
    const QStringList families = {QStringLiteral("Microsoft Sans Serif"),
                                  QStringLiteral("Liberation Sans")};
#else
    const QStringList families = {QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans")};
#endif
    const auto found = std::find_if(families.begin(), families.end(), &QFontDatabase::hasFamily);
    QFont font(found != families.end() ? *found : families.back(), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void MakeFixedDialog(QDialog& dialog, QSize clientSize) {
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setFont(WindowFont());
    dialog.setFixedSize(clientSize);
}

namespace {

double RelativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor MoreLegible(const QColor& background, const QColor& first, const QColor& second) {
    return ContrastRatio(background, second) > ContrastRatio(background, first) ? second : first;
}

void CentreOnScreen(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen.center());
    window.move(frame.topLeft());
}

} // namespace qk7
