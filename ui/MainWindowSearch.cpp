// The main window's search for the unit among the ports.
#include "ui/MainWindow.h"
#include "ui/UnitSearchDialog.h"
#include "ui/WindowTransfers.h"

namespace qk7 {

// The list holds still meanwhile, and the window's own port is closed, so that the port
// it was left open on after a failure can be asked too.
void MainWindow::findUnit() {
    transfers_->asTransfer([this] {
        port_.SetConnected(false);
        UnitSearchDialog dialog(portChoice_->listed(), AskSystemPort, data_.texts, this);
        if (const std::optional<std::string> chosen = dialog.choose())
            portChoice_->choosePort(*chosen);
    });
}

} // namespace qk7
