#pragma once

#include <QDialog>

#include "i18n/TextTable.h"
#include "platform/History.h"

namespace qk7 {

// The trace of the line of an entry's transfer, read-only, with the file it lies in; or
// that it is no longer kept.
class TraceDialog : public QDialog {
    Q_OBJECT
public:
    TraceDialog(const HistoryEntry& entry, const TextTable& texts, QWidget* parent);
};

} // namespace qk7
