// What following the system's port list costs: the enumeration itself, and the longest
// time the main window's event loop stood still while the list refreshed every 2 s and
// changed at every refresh.
//   port_refresh_bench [seconds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/SerialPort.h"
#include "platform/SystemPorts.h"
#include "ui/MainWindow.h"

using namespace qk7;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;

    std::vector<double> enumerations;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer timer;
        timer.start();
        SystemPorts();
        enumerations.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("SystemPorts(): median %.1f ms of 9\n", Median(enumerations));

    // Every listing adds a port, so every refresh rebuilds the list.
    int listings = 0;
    auto listPorts = [&listings] {
        std::vector<PortInfo> ports = SystemPorts();
        for (int extra = 0; extra < listings % 5; ++extra)
            ports.push_back({"/tmp/extra-" + std::to_string(extra), {}});
        ++listings;
        return ports;
    };
    AppData data;
    SerialPort port;
    MainWindow window(data, port, listPorts, QString());
    window.show();

    QElapsedTimer sinceTick;
    sinceTick.start();
    double longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    ticker.start(1);
    // The first paint is not a refresh.
    QTimer::singleShot(1000, [&] { longestStall = 0; });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    QApplication::exec();
    std::printf("event loop: longest stall %.1f ms over %d s with %d refreshes (a 1-ms timer)\n",
                longestStall, seconds, listings - 1);
    return 0;
}
