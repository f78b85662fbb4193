// Times keeping a transfer in the history: into an empty folder, and into one that holds
// the most it keeps, where every new entry removes the oldest.
//   history_bench [entries]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/History.h"

using namespace qk7;

namespace {

constexpr std::int64_t Start = 1765900000000;

HistoryEntry Entry(std::int64_t time) {
    HistoryEntry entry{.time = time, .port = "/dev/ttyUSB0", .generation = "record"};
    for (int mode = 0; mode < ModeCount; ++mode)
        entry.settings.modes[mode] = {.values = {70, 30, 20, 5},
                                      .ModeFlags = ModeFlagBuilt,
                                      .ModeName = "Mode " + std::to_string(mode + 1)};
    return entry;
}

// The median of `runs` keeps, from the given time on, one second apart.
double MedianKeepMs(const std::string& folder, std::int64_t from, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!KeepInHistory(folder, Entry(from + run * 1000)).empty()) std::exit(1);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::printf("keeping an entry, the median of %d; goal: <= 5 ms\n", runs);
    std::printf("into an empty history     %6.2f ms\n", MedianKeepMs(folder, Start, runs));
    MedianKeepMs(folder, Start + runs * 1000, 1000 - runs); // filled up to the most kept
    std::printf("into a full history       %6.2f ms\n",
                MedianKeepMs(folder, Start + 1000 * 1000, runs));
}
