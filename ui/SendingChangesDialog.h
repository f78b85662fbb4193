#pragma once

#include <vector>

#include <QDialog>

#include "i18n/TextTable.h"
#include "link/SendingChanges.h"
#include "model/ModeTable.h"

namespace qk7 {

// The look before a sending: every cell the unit would get other than the grid shows it,
// with the mode, the column (headed as in the grid), what was typed and what is sent.
// "Send anyway" is the default button; Escape cancels.
class SendingChangesDialog : public QDialog {
    Q_OBJECT
public:
    SendingChangesDialog(const std::vector<CellChange>& changes, const TextTable& texts,
                         const DisplayTexts& displayTexts, QWidget* parent);

    // Shows the dialog modally; true when the user sends anyway.
    bool sendAnyway();
};

} // namespace qk7
