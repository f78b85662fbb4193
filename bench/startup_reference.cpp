// The yardstick for qk7's start-up: an empty main window of the same size, in the same
// style and font, started the same way.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "ui/WindowLook.h"

using namespace qk7;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseWindowStyle();
    QMainWindow window;
    window.setFont(WindowFont());
    auto* client = new QWidget(&window);
    client->setFixedSize(593, 470);
    window.setCentralWidget(client);
    window.menuBar()->addAction(QStringLiteral("Ende F2"));
    window.show();
    return QApplication::exec();
}
