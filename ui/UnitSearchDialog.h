#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "i18n/TextTable.h"
#include "link/PortList.h"
#include "link/UnitSearch.h"

class QPushButton;
class QTableWidget;

namespace qk7 {

// Asks the system's port of this name who is on it, over a port of its own.
UnitAnswer AskSystemPort(const std::string& name);

// "Bedienteil suchen": the ports listed, each with its adapter and a box to tick. Only
// the ticked ones are asked who is on them, and each hears nothing but the one
// identification request; every answer is shown beside its port. The port where a unit
// answered can be chosen.
class UnitSearchDialog : public QDialog {
    Q_OBJECT
public:
    // Asks the port of this name who is on it.
    using Asker = std::function<UnitAnswer(const std::string& port)>;

    UnitSearchDialog(std::vector<PortInfo> ports, Asker ask, const TextTable& texts,
                     QWidget* parent);

    // Shows the dialog modally; the port chosen, nullopt when closed.
    std::optional<std::string> choose();

private:
    void askTicked();
    void showChoice();
    QString answerText(const UnitAnswer& answer) const;

    const std::vector<PortInfo> ports_;
    const Asker ask_;
    const TextTable& texts_;
    std::vector<bool> unit_; // per row: a unit answered
    QTableWidget* table_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* choose_ = nullptr;
};

} // namespace qk7
