#include "ui/ZeltoSpaltenBez.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/QtText.h"
#include "ui/LimitedEdit.h"
#include "ui/WindowLook.h"

namespace {

struct FieldPlace {
    const char* label;
    TextTarget labelTarget;
    const char* edit;
    int displayIndex;
    int labelTop;
    int editTop;
};

struct GroupPlace {
    QRect rect;
    int labelWidth;
    int editLeft;
    int editWidth;
    int limit; // characters that can be typed
    int firstField;
    int fieldCount;
};

// Top to bottom. The cycle counter heads its group although it is the last label.
constexpr FieldPlace Fields[8] = {
    {"StaticText1", TextTarget::DialogStaticText1, "Edit5", 5, 18, 16},
    {"StaticText3", TextTarget::DialogStaticText3, "Edit6", 6, 40, 38},
    {"StaticText4", TextTarget::DialogStaticText4, "Edit7", 7, 62, 60},
    {"StaticText5", TextTarget::DialogStaticText5, "EditZk", 4, 17, 14},
    {"StaticText2", TextTarget::DialogStaticText2, "EditVz", 0, 39, 36},
    {"StaticText7", TextTarget::DialogStaticText7, "EditSz", 1, 61, 58},
    {"StaticText8", TextTarget::DialogStaticText8, "EditNz", 2, 83, 80},
    {"StaticText9", TextTarget::DialogStaticText9, "EditRp", 3, 105, 102},
};

constexpr int LabelLeft = 8;
constexpr int LabelHeight = 17;
constexpr int EditHeight = 21;

const GroupPlace Line1Group{QRect(6, 3, 323, 86), 225, 240, 75, 9, 0, 3};
const GroupPlace Lines34Group{QRect(6, 96, 323, 129), 265, 282, 33, 2, 3, 5};

} // namespace

TZeltoSpaltenBezDlg::TZeltoSpaltenBezDlg(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(*this, QSize(332, 270));

    // Created in tab order: the line-1 fields, the lines-3+4 fields, OK, Cancel.
    const auto makeGroup = [this](const char* name, const GroupPlace& place) {
        auto* group = new QGroupBox(this);
        group->setObjectName(name);
        group->setGeometry(place.rect);
        for (int i = place.firstField; i < place.firstField + place.fieldCount; ++i) {
            auto* label = new QLabel(group);
            label->setObjectName(Fields[i].label);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setGeometry(LabelLeft, Fields[i].labelTop, place.labelWidth, LabelHeight);
            auto* edit = new LimitedEdit(place.limit, group);
            edit->setObjectName(Fields[i].edit);
            edit->setGeometry(place.editLeft, Fields[i].editTop, place.editWidth, EditHeight);
            fields_[i] = {label, edit};
        }
        return group;
    };
    GroupBox2 = makeGroup("GroupBox2", Line1Group);
    GroupBox1 = makeGroup("GroupBox1", Lines34Group);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(88, 236, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Esc rejects through QDialog itself.
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(168, 236, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    fields_[0].edit->setFocus();
}

bool TZeltoSpaltenBezDlg::Execute(DisplayTexts& displayTexts) {
    LoadFields(displayTexts);
    CentreOnScreen(*this);
    if (exec() != Accepted) return false;
    StoreFields(displayTexts);
    return true;
}

void TZeltoSpaltenBezDlg::ApplyText(TextTarget target, const QString& text) {
    switch (target) {
    case TextTarget::DialogTitle:
        setWindowTitle(text);
        return;
    case TextTarget::DialogGroupBox2:
        GroupBox2->setTitle(text);
        return;
    case TextTarget::DialogGroupBox1:
        GroupBox1->setTitle(text);
        return;
    case TextTarget::DialogCancelBtn:
        CancelBtn->setText(text);
        return;
    default:
        for (int i = 0; i < 8; ++i)
            if (Fields[i].labelTarget == target) fields_[i].label->setText(text);
    }
}

void TZeltoSpaltenBezDlg::LoadFields(const DisplayTexts& displayTexts) {
    for (int i = 0; i < 8; ++i)
        fields_[i].edit->Load(ToQString(displayTexts[Fields[i].displayIndex]));
}

// Copied as they stand: no trimming, no filling. The fields only hold Windows-1252 text.
void TZeltoSpaltenBezDlg::StoreFields(DisplayTexts& displayTexts) const {
    for (int i = 0; i < 8; ++i)
        displayTexts[Fields[i].displayIndex] = FromQString(fields_[i].edit->text()).value();
}
