#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

class QDialog;
class QWidget;

namespace qk7 {

// The look the tool's windows share.

// The classic Windows style: its group boxes draw their title on the frame line, which
// the windows' fixed layout counts on.
void UseWindowStyle();

// The windows' font: MS Sans Serif at 8 points where it exists, else the system's sans serif.
QFont WindowFont();

// A dialog of fixed client size with a close box only, in the windows' font.
void MakeFixedDialog(QDialog& dialog, QSize clientSize);

// The contrast of two colours as WCAG reckons it, from 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second);

// Of the two colours, the one that stands out more from the background.
QColor MoreLegible(const QColor& background, const QColor& first, const QColor& second);

// Centres the window on the screen it is on.
void CentreOnScreen(QWidget& window);

} // namespace qk7
