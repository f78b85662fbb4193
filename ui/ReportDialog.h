#pragma once

#include <vector>

#include <QDialog>

#include "i18n/TextTable.h"
#include "platform/SupportReport.h"

namespace qk7 {

// What the bug report will hold, before it is saved: each file with its size, those in
// which a path was replaced marked, and nothing else. Return goes on to save; Escape
// saves nothing.
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(const std::vector<ReportFile>& files, const TextTable& texts, QWidget* parent);

    // Shows the dialog modally; true when the user goes on to save.
    bool goOn();
};

} // namespace qk7
