// Times the start of a program to its shown main window (the first MapNotify of a
// top-level window on an X server), and reads its CPU time then and its resident memory
// once shown. With a reference program, the two start in turn, so both meet the same
// machine, and the ratio of their medians is printed.
// With --instructions, each program runs under callgrind instead and the figure is the
// instructions it executed until it was shown and told to end: a count that does not move
// with the machine's load, as times do.
//   startup_bench [--instructions] <program> [reference] [runs]      (needs DISPLAY)

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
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

// Starts the command and returns once it has shown a top-level window.
pid_t StartUntilShown(Display* display, const std::vector<const char*>& command) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<const char*> arguments = command;
        arguments.push_back(nullptr);
        execvp(arguments[0], const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) break;
    }
    return pid;
}

Start StartOnce(Display* display, const char* program) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = StartUntilShown(display, {program});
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

// The instructions the program executes under callgrind until it is shown and has ended.
long long InstructionsOnce(Display* display, const char* program) {
    char file[] = "/tmp/startup_bench.XXXXXX";
    const int descriptor = mkstemp(file);
    if (descriptor < 0) return 0;
    close(descriptor);
    const std::string output = std::string("--callgrind-out-file=") + file;
    const pid_t pid = StartUntilShown(
        display, {"valgrind", "--tool=callgrind", "--quiet", output.c_str(), program});
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    long long instructions = 0;
    std::ifstream counts(file);
    for (std::string line; std::getline(counts, line);)
        if (line.rfind("summary:", 0) == 0) instructions = std::stoll(line.substr(8));
    unlink(file);
    return instructions;
}

int CountInstructions(Display* display, const char* program, const char* reference, int runs) {
    std::vector<long long> counts;
    std::vector<long long> referenceCounts;
    for (int run = 0; run < runs; ++run) {
        counts.push_back(InstructionsOnce(display, program));
        if (reference) referenceCounts.push_back(InstructionsOnce(display, reference));
        std::printf("run %d: %.2f M instructions", run + 1, counts.back() / 1e6);
        if (reference) std::printf("; reference %.2f M", referenceCounts.back() / 1e6);
        std::printf("\n");
    }
    if (std::find(counts.begin(), counts.end(), 0) != counts.end()) {
        std::fprintf(stderr, "startup_bench: callgrind gave no count (is valgrind installed?)\n");
        return 1;
    }
    std::sort(counts.begin(), counts.end());
    const long long median = counts[counts.size() / 2];
    std::printf("%s: median %.2f M instructions to the shown window\n", program, median / 1e6);
    if (reference) {
        std::sort(referenceCounts.begin(), referenceCounts.end());
        const long long yardstick = referenceCounts[referenceCounts.size() / 2];
        std::printf("%s: median %.2f M instructions\n", reference, yardstick / 1e6);
        std::printf("instruction ratio %.2f against the reference\n",
                    static_cast<double>(median) / static_cast<double>(yardstick));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool instructions = argc > 1 && std::string_view(argv[1]) == "--instructions";
    if (instructions) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: startup_bench [--instructions] <program> [reference] [runs]\n");
        return 2;
    }
    const char* reference = argc > 2 ? argv[2] : nullptr;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_bench: no X display (set DISPLAY)\n");
        return 2;
    }
    if (instructions) {
        const int status = CountInstructions(display, argv[1], reference, runs);
        XCloseDisplay(display);
        return status;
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
