// What making the page of the modes as a PDF costs: all 16 modes named with 16
// characters, the first run apart (it loads the fonts), then the median of the others.
//   page_bench [runs]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>

#include "paper/ModePagePainter.h"

using namespace qk7;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    TextTable texts;
    LoadBuiltInTexts(texts);
    ModeTable modes{};
    for (int entry = 0; entry < ModeCount; ++entry)
        modes[entry] = {.values = {999, 9999, 99, 10},
                        .ModeFlags = ModeFlagEndless,
                        .ModeName = "Mode \xC4\xD6\xDC " + std::to_string(100000 + entry)};
    const DisplayTexts displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

    std::vector<double> times;
    qsizetype bytes = 0;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ModePage page =
            MakeModePage("/dev/ttyUSB0", PageDate(QDateTime::currentDateTime(), texts), modes,
                         displayTexts, texts);
        bytes = ModePagePdf(page).size();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double first = times.front();
    times.erase(times.begin());
    std::sort(times.begin(), times.end());
    std::printf("page as PDF: first %.1f ms (fonts loaded), then median %.1f ms of %d "
                "(%.1f-%.1f ms), %lld bytes\n",
                first, times[times.size() / 2], runs, times.front(), times.back(),
                static_cast<long long>(bytes));
}
