#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "i18n/TextTable.h"
#include "platform/History.h"

class QTableWidget;

namespace qk7 {

// The text that names what an entry was.
TextSlot KindText(EntryKind kind);
// An entry as a comparison heads its values: when, and what it was.
std::string EntryName(const HistoryEntry& entry, const TextTable& texts);

// The history's entries, newest first: time, port, protocol, read or sent, the first
// mode names. An entry is loaded into the grid or compared with the unit. Below them the
// entries whose files cannot be read, by name, marked so, which cannot be chosen.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Load, Compare };

    HistoryDialog(std::vector<HistoryEntry> entries, const std::vector<std::string>& unreadable,
                  const TextTable& texts, QWidget* parent);

    // Shows the dialog modally; the entry chosen and what to do with it, nullopt when closed.
    std::optional<std::pair<Choice, HistoryEntry>> choose();

private:
    std::vector<HistoryEntry> entries_;
    QTableWidget* table_ = nullptr;
    Choice choice_ = Choice::Load;
};

} // namespace qk7
