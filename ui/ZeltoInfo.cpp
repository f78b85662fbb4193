#include "ui/ZeltoInfo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/Resources.h"
#include "ui/WindowLook.h"

TZeltoInfoDlg::TZeltoInfoDlg(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(*this, QSize(331, 221));

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(9, 8, 313, 105);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette panelColours = panel->palette();
    panelColours.setColor(QPalette::Window, panelColours.color(QPalette::HighlightedText));
    panel->setPalette(panelColours);

    auto* image = new QLabel(panel);
    image->setObjectName("Image1");
    image->setGeometry(8, 8, 297, 89);
    image->setScaledContents(true);
    image->setPixmap(InfoPicture());

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(86, 128, 159, 41);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    auto* button = new QPushButton(QStringLiteral("&OK"), this);
    button->setObjectName("Button1");
    button->setGeometry(128, 184, 75, 25);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    button->setFocus();
}

void TZeltoInfoDlg::Execute() {
    Label1->setText(QStringLiteral("Version: 0614\n2026 Kelmirat\nsupport@kelmirat.example"));
    CentreOnScreen(*this);
    exec();
}
