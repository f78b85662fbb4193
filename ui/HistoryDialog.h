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

// The history's entries and series, newest first: time, what it was, port, protocol, the
// first mode names (a series: its ports, protocols, units and their results in short). An
// entry is loaded into the grid or compared with the unit; a series shows its list again,
// over this window. Below them the entries whose files cannot be read, by name, marked so,
// which cannot be chosen.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Load, Compare };

    HistoryDialog(std::vector<HistoryEntry> entries, std::vector<SeriesEntry> series,
                  const std::vector<std::string>& unreadable, const TextTable& texts,
                  QWidget* parent);

    // Shows the dialog modally; the entry chosen and what to do with it, nullopt when closed.
    std::optional<std::pair<Choice, HistoryEntry>> choose();

private:
    // What a row of the list shows: an entry or a series, by its place in their lists.
    struct Listed {
        std::optional<std::size_t> entry{};
        std::optional<std::size_t> series{};
    };
    const Listed* listedAt(int row) const;
    // Load on a series shows its list; anything else ends the dialog.
    void take();

    const TextTable& texts_;
    std::vector<HistoryEntry> entries_;
    std::vector<SeriesEntry> series_;
    std::vector<Listed> listed_;
    QTableWidget* table_ = nullptr;
    Choice choice_ = Choice::Load;
};

} // namespace qk7
