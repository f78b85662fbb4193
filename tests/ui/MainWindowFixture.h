#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "platform/SerialPort.h"
#include "support/TempDir.h"
#include "ui/DisplayTextsDialog.h"
#include "ui/GridWidget.h"
#include "ui/InfoDialog.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"

namespace qk7 {

// The title as the window system shows it: Qt's "[*]" mark is a "*" while the window is
// modified, and nothing otherwise.
inline QString ShownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window.isWindowModified() ? QStringLiteral("*") : QString());
}

// The three windows as the program builds them, over a fresh working directory (no
// standard-values file unless a test writes one) and a program directory for language
// files. The port names lead nowhere, so opening the port fails.
class MainWindowTest : public ::testing::Test {
protected:
    // The main window; it builds its dialogs once it has been shown.
    struct Windows {
        Windows(AppData& data, SerialPort& port, std::vector<std::string> ports,
                const QString& programDir);
        MainWindow main;
        InfoDialog& Info() const { return *main.findChild<InfoDialog*>(); }
        DisplayTextsDialog& DisplayTexts() const { return *main.findChild<DisplayTextsDialog*>(); }
    };

    MainWindowTest();
    ~MainWindowTest() override;

    // Builds the windows with the given port list and shows the main window; returns once
    // it is active and its dialogs are built.
    void Start(std::vector<std::string> ports = {"/nonexistent/qk7-a", "/nonexistent/qk7-b"});

    template <typename T> T* Find(const char* name) const {
        return windows->main.template findChild<T*>(QLatin1String(name));
    }
    GridWidget& Grid() const { return *Find<GridWidget>("grid"); }
    QString Cell(int column, int row) const { return Grid().item(row, column)->text(); }
    // Whether the cell shows the text within a few seconds: a commit with Return lands
    // queued, one with Tab at once.
    ::testing::AssertionResult CellBecomes(int column, int row, const QString& expected) const;
    // Opens the cell editor at (column, row); returns it, focused.
    QWidget* EditCell(int column, int row);

    TempDir workDir;
    TempDir programDir;
    std::filesystem::path programPath = programDir.Path(); // where the program seems to lie
    AppData data;
    SerialPort port;
    std::unique_ptr<Windows> windows;

private:
    QString previousDir_;
};

} // namespace qk7
