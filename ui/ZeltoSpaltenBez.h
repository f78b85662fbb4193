#pragma once

#include <QDialog>

#include "i18n/ApplyTexts.h"
#include "model/ModeTable.h"

class QGroupBox;
class QLabel;
class QPushButton;
class LimitedEdit;

// The display-texts dialog: edits the eight display texts.
class TZeltoSpaltenBezDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeltoSpaltenBezDlg(QWidget* parent = nullptr);

    // Loads the fields from displayTexts and shows the dialog modally; on OK writes the
    // fields back. True on OK.
    bool Execute(DisplayTexts& displayTexts);

    // Puts one of the dialog's texts (the Dialog* targets) in place.
    void ApplyText(TextTarget target, const QString& text);

private:
    struct Field {
        QLabel* label;
        LimitedEdit* edit;
    };

    void LoadFields(const DisplayTexts& displayTexts);
    void StoreFields(DisplayTexts& displayTexts) const;

    QGroupBox* GroupBox2;
    QGroupBox* GroupBox1;
    Field fields_[8]; // in the order of the field table, top to bottom
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
