#include "ui/DisplayTextsDialog.h"

#include <string>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "i18n/ApplyTexts.h"
#include "platform/QtText.h"
#include "ui/LimitedEdit.h"
#include "ui/WindowLook.h"

namespace qk7 {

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
    {"lineOneReadyLabel", TextTarget::LineOneReady, "lineOneReady", 5, 18, 16},
    {"lineOneFirstStartLabel", TextTarget::LineOneFirstStart, "lineOneFirstStart", 6, 40, 38},
    {"lineOneSecondStartLabel", TextTarget::LineOneSecondStart, "lineOneSecondStart", 7, 62, 60},
    {"cycleCounterLabel", TextTarget::CycleCounterLabel, "cycleCounter", 4, 17, 14},
    {"leadTimeLabel", TextTarget::LeadTimeLabel, "leadTime", 0, 39, 36},
    {"shotTimeLabel", TextTarget::ShotTimeLabel, "shotTime", 1, 61, 58},
    {"runOnTimeLabel", TextTarget::RunOnTimeLabel, "runOnTime", 2, 83, 80},
    {"repetitionsLabel", TextTarget::RepetitionsLabel, "repetitions", 3, 105, 102},
};

constexpr int LabelLeft = 8;
constexpr int LabelHeight = 17;
constexpr int EditHeight = 21;

const GroupPlace LineOneGroup{QRect(6, 3, 323, 86), 225, 240, 75, 9, 0, 3};
const GroupPlace LabelsGroup{QRect(6, 96, 323, 129), 265, 282, 33, 2, 3, 5};

} // namespace

DisplayTextsDialog::DisplayTextsDialog(QWidget* parent) : QDialog(parent) {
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
            label->setBuddy(edit); // the field's name is its caption
            fields_[i] = {label, edit};
        }
        return group;
    };
    lineOneGroup_ = makeGroup("lineOneGroup", LineOneGroup);
    labelsGroup_ = makeGroup("labelsGroup", LabelsGroup);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName("okButton");
    okButton_->setGeometry(88, 236, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Esc rejects through QDialog itself.
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("cancelButton");
    cancelButton_->setGeometry(168, 236, 75, 25);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    fields_[0].edit->setFocus();
}

bool DisplayTextsDialog::execute(DisplayTexts& displayTexts) {
    loadFields(displayTexts);
    CentreOnScreen(*this);
    if (exec() != Accepted) return false;
    storeFields(displayTexts);
    return true;
}

void DisplayTextsDialog::applyTexts(const TextTable& texts) {
    for (const auto& [target, bytes] : DisplayTextsDialogTexts(texts)) {
        const QString text = ToQString(bytes);
        if (target == TextTarget::DisplayTextsTitle) {
            setWindowTitle(text);
        } else if (target == TextTarget::LineOneGroup) {
            lineOneGroup_->setTitle(text);
        } else if (target == TextTarget::LabelsGroup) {
            labelsGroup_->setTitle(text);
        } else if (target == TextTarget::CancelButton) {
            cancelButton_->setText(text);
        } else {
            for (int i = 0; i < 8; ++i)
                if (Fields[i].labelTarget == target) fields_[i].label->setText(text);
        }
    }
    // The caption may tell another limit than the field keeps (the unit's, with its end).
    for (const Field& field : fields_)
        field.edit->setAccessibleDescription(
            ToQString(FillIn(texts[TextFieldLimit], {std::to_string(field.edit->limit())})));
}

void DisplayTextsDialog::loadFields(const DisplayTexts& displayTexts) {
    for (int i = 0; i < 8; ++i)
        fields_[i].edit->load(ToQString(displayTexts[Fields[i].displayIndex]));
}

// Copied as they stand: no trimming, no filling. The fields only hold Windows-1252 text.
void DisplayTextsDialog::storeFields(DisplayTexts& displayTexts) const {
    for (int i = 0; i < 8; ++i)
        displayTexts[Fields[i].displayIndex] = FromQString(fields_[i].edit->text()).value();
}

} // namespace qk7
