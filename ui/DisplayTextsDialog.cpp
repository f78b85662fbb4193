#include "ui/DisplayTextsDialog.h"

#include <string>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/QtText.h"
#include "ui/LimitedEdit.h"
#include "ui/WindowLook.h"

namespace qk7 {

namespace {

struct FieldPlace {
    const char* label;
    TextSlot labelSlot;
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
    {"lineOneReadyLabel", TextLineOneReady, "lineOneReady", 5, 18, 16},
    {"lineOneFirstStartLabel", TextLineOneFirstStart, "lineOneFirstStart", 6, 40, 38},
    {"lineOneSecondStartLabel", TextLineOneSecondStart, "lineOneSecondStart", 7, 62, 60},
    {"cycleCounterLabel", TextCycleCounterLabel, "cycleCounter", 4, 17, 14},
    {"leadTimeLabel", TextLeadTimeLabel, "leadTime", 0, 39, 36},
    {"shotTimeLabel", TextShotTimeLabel, "shotTime", 1, 61, 58},
    {"runOnTimeLabel", TextRunOnTimeLabel, "runOnTime", 2, 83, 80},
    {"repetitionsLabel", TextRepetitionsLabel, "repetitions", 3, 105, 102},
};

constexpr int LabelLeft = 8;
constexpr int LabelHeight = 17;
constexpr int EditHeight = 21;

const GroupPlace LineOneGroup{QRect(6, 3, 323, 86), 225, 240, 75, 9, 0, 3};
const GroupPlace LabelsGroup{QRect(6, 96, 323, 129), 265, 282, 33, 2, 3, 5};

} // namespace

DisplayTextsDialog::DisplayTextsDialog(QWidget* parent) : QDialog(parent) {
    MakeFixedDialog(*this, QSize(332, 270));
    captions_.bind(TextDisplayTextsCommand, [this](const QString& text) { setWindowTitle(text); });

    // Created in tab order: the line-1 fields, the lines-3+4 fields, OK, Cancel.
    const auto makeGroup = [this](const char* name, TextSlot title, const GroupPlace& place) {
        auto* group = new QGroupBox(this);
        group->setObjectName(name);
        group->setGeometry(place.rect);
        captions_.bind(group, title);
        for (int i = place.firstField; i < place.firstField + place.fieldCount; ++i) {
            auto* label = new QLabel(group);
            label->setObjectName(Fields[i].label);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setGeometry(LabelLeft, Fields[i].labelTop, place.labelWidth, LabelHeight);
            captions_.bind(label, Fields[i].labelSlot);
            auto* edit = new LimitedEdit(place.limit, group);
            edit->setObjectName(Fields[i].edit);
            edit->setGeometry(place.editLeft, Fields[i].editTop, place.editWidth, EditHeight);
            label->setBuddy(edit); // the field's name is its caption
            fields_[i] = {label, edit};
        }
    };
    makeGroup("lineOneGroup", TextLineOneGroup, LineOneGroup);
    makeGroup("labelsGroup", TextLabelsGroup, LabelsGroup);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName("okButton");
    okButton_->setGeometry(88, 236, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Esc rejects through QDialog itself.
    auto* cancelButton = new QPushButton(this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(168, 236, 75, 25);
    captions_.bind(cancelButton, TextCancel);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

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
    captions_.apply(texts);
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
