// Times the start of a program to its shown main window (the first MapNotify of a
// top-level window on an X server), and reads its CPU time then and its resident memory
// once shown. With a reference program, the two start in turn, so both meet the same
// machine, and the ratio of their medians is printed.
//   startup_bench <program> [reference] [runs]      (needs DISPLAY)

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Start {
    double shownMs;
    double cpuMs;
    long rssKb;
};

// User and system time of a process so far, from /proc.
double CpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    double ticks = 0;
    for (int index = 1; index <= 15 && stat >> field; ++index)
        if (index == 14 || index == 15) ticks += std::stod(field);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long RssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

Start StartOnce(Display* display, const char* program) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) break;
    }
    const std::chrono::duration<double, std::milli> shown =
        std::chrono::steady_clock::now() - begin;
    const double cpu = CpuMs(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long rss = RssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return {shown.count(), cpu, rss};
}

// The run with the median start-up time.
Start Median(std::vector<Start> starts) {
    std::sort(starts.begin(), starts.end(),
              [](const Start& a, const Start& b) { return a.shownMs < b.shownMs; });
    return starts[starts.size() / 2];
}

void PrintMedian(const char* program, const std::vector<Start>& starts) {
    const Start median = Median(starts);
    std::printf("%s: median shown after %.1f ms (CPU %.1f ms), resident %.1f MB\n", program,
                median.shownMs, median.cpuMs, median.rssKb / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <program> [reference] [runs]\n");
        return 2;
    }
    const char* reference = argc > 2 ? argv[2] : nullptr;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_bench: no X display (set DISPLAY)\n");
        return 2;
    }
    std::vector<Start> starts;
    std::vector<Start> referenceStarts;
    for (int run = 0; run < runs; ++run) {
        starts.push_back(StartOnce(display, argv[1]));
        if (reference) referenceStarts.push_back(StartOnce(display, reference));
        std::printf("run %d: shown after %6.1f ms (CPU %5.1f ms), resident %5.1f MB", run + 1,
                    starts.back().shownMs, starts.back().cpuMs, starts.back().rssKb / 1024.0);
        if (reference)
            std::printf("; reference %6.1f ms, %5.1f MB", referenceStarts.back().shownMs,
                        referenceStarts.back().rssKb / 1024.0);
        std::printf("\n");
    }
    PrintMedian(argv[1], starts);
    if (reference) {
        PrintMedian(reference, referenceStarts);
        const Start program = Median(starts);
        const Start yardstick = Median(referenceStarts);
        std::printf("ratio %.2f, resident %+.1f MB against the reference\n",
                    program.shownMs / yardstick.shownMs,
                    (program.rssKb - yardstick.rssKb) / 1024.0);
    }
    XCloseDisplay(display);
}
