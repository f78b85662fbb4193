#pragma once

#include <QDialog>

#include "i18n/TextTable.h"
#include "model/ModeTable.h"
#include "ui/Captions.h"

class QLabel;
class QPushButton;

namespace qk7 {

class LimitedEdit;

// The display-texts dialog: edits the eight display texts.
class DisplayTextsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisplayTextsDialog(QWidget* parent = nullptr);

    // Loads the fields from displayTexts and shows the dialog modally; on OK writes the
    // fields back. True on OK.
    bool execute(DisplayTexts& displayTexts);

    // Puts the dialog's captions from the text table in place.
    void applyTexts(const TextTable& texts);

private:
    struct Field {
        QLabel* label;
        LimitedEdit* edit;
    };

    void loadFields(const DisplayTexts& displayTexts);
    void storeFields(DisplayTexts& displayTexts) const;

    Captions captions_;
    Field fields_[8]; // in the order of the field table, top to bottom
    QPushButton* okButton_;
};

} // namespace qk7
