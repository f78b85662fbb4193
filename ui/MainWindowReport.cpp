// The main window's help menu: the bug report for support.
#include <QMenu>
#include <QMenuBar>

#include "platform/SupportReport.h"
#include "platform/ZipArchive.h"
#include "ui/MainWindow.h"
#include "ui/ReportDialog.h"

namespace qk7 {

void MainWindow::buildHelpMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("helpMenu"));
    menuBar()->addMenu(menu);
    captions_.bind(menu, TextHelpMenu);
    addCommand(menu, TextReportCommand, "reportCommand", {}, &MainWindow::saveSupportReport);
}

// What goes into the zip is shown before anything is written.
void MainWindow::saveSupportReport() {
    const std::vector<ReportFile> files = ThisProgramsSupportReport();
    if (!ReportDialog(files, data_.texts, this).goOn()) return;
    writeFileAs(TextReportCommand, TextZipFilter, TextStatusReportSaved, ZipArchive(files));
}

} // namespace qk7
