#pragma once

#include <string>

#include <QDialog>

#include "i18n/TextTable.h"

class QLabel;

namespace qk7 {

// The Info dialog: a picture and the program's version.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget* parent = nullptr);

    // Shows the dialog modally; the result does not matter.
    void execute();

    // Puts the dialog's title from the text table in place.
    void applyTexts(const TextTable& texts, const std::string& programFileName);

private:
    QLabel* picture_;
    QLabel* version_;
};

} // namespace qk7
