#include "MainWindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTest>

ModalAnswerer::ModalAnswerer(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

void ModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    seen.push_back(
        {modal->metaObject()->className(), modal->windowTitle(), box ? box->text() : QString()});
    if (answer_)
        answer_(*modal);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

MainWindowTest::Windows::Windows(AppData& data, QtComPort& port, std::vector<std::string> ports,
                                 const QString& programDir)
    : form(data, port, std::move(ports), programDir), info(&form), displayTexts(&form) {
    form.AttachDialogs(info, displayTexts);
}

MainWindowTest::MainWindowTest() : previousDir_(QDir::currentPath()) {
    QApplication::setQuitOnLastWindowClosed(false);
    QDir::setCurrent(QString::fromStdString(workDir.Path().string()));
}

MainWindowTest::~MainWindowTest() {
    windows.reset();
    QDir::setCurrent(previousDir_);
}

void MainWindowTest::Start(std::vector<std::string> ports) {
    windows = std::make_unique<Windows>(data, port, std::move(ports),
                                        QString::fromStdString(programPath.string()));
    windows->form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->form));
}

QWidget* MainWindowTest::EditCell(int column, int row) {
    QTableWidget& grid = Grid();
    grid.setCurrentCell(row, column);
    grid.editItem(grid.item(row, column));
    QWidget* editor = QApplication::focusWidget();
    EXPECT_NE(editor, &grid);
    return editor;
}
