/*
 * Builds a fixed-size window with a sunken picture panel, a version text and an OK button, placed
 * by pixel coordinates. The constructor leaves the picture and the version empty; execute() fills
 * them before it runs the dialog, and applyTexts() sets the title and the picture's accessible
 * name.
 */
#include "ui/InfoDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/QtText.h"
#include "ui/Resources.h"
#include "ui/WindowLook.h"

namespace qk7 {

InfoDialog::InfoDialog(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(*this, QSize(331, 221));

    auto* panel = new QFrame(this);
    panel->setObjectName("picturePanel");
    panel->setGeometry(9, 8, 313, 105);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::HighlightedText); // by role: it follows the palette

    // Leaves a margin of 8 pixels on each side of the panel: 8 + 297 + 8 = 313 across and 8 + 89 +
    // 8 = 105 down. The picture is scaled to this size.
    picture_ = new QLabel(panel);
    picture_->setObjectName("picture");
    picture_->setGeometry(8, 8, 297, 89);
    picture_->setScaledContents(true);

    version_ = new QLabel(this);
    version_->setObjectName("version");
    version_->setGeometry(86, 128, 159, 41);
    version_->setAlignment(Qt::AlignCenter);
    version_->setWordWrap(true);

    auto* button = new QPushButton(QStringLiteral("&OK"), this);
    button->setObjectName("okButton");
    button->setGeometry(128, 184, 75, 25);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    button->setFocus();
}

// The null test limits the decoding to the first call, after which the label keeps the pixmap.
void InfoDialog::execute() {
    // Decoded when first shown: the picture costs start-up time and memory otherwise.
    if (picture_->pixmap().isNull()) picture_->setPixmap(InfoPicture());
    version_->setText(
        QStringLiteral("Version: " QK7_VERSION_DIGITS "\n2026 Kelmirat\nsupport@kelmirat.example"));
    CentreOnScreen(*this);
    exec();
}

void InfoDialog::applyTexts(const TextTable& texts, const std::string& programFileName) {
    setWindowTitle(ToQString(texts[TextInfoCommand] + " " + programFileName));
    picture_->setAccessibleName(ToQString(texts[TextInfoPicture]));
}

} // namespace qk7
