// Times a read-out and a sending of all 16 modes against qk7-sim, with the real port
// and real pauses, and compares them with the fastest the line allows: directly, and
// through an adapter whose latency timer holds every answer back by 16 ms.
//   transfer_bench [runs]                    both generations, each on a qk7-sim of its own
//   transfer_bench runs PORT block|record [LATENCY]
//                                            the unit on PORT (on Windows, the only form),
//                                            answering LATENCY ms late

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <QCoreApplication>

#ifndef _WIN32
#include "e2e/SimProcess.h"
#endif
#include "e2e/Station.h"
#include "link/Comparison.h"
#include "tools/sim/Unit.h"

using namespace qk7;

namespace {

constexpr double ByteMs = 10 * 1000.0 / 19200; // 8N1 at 19200 baud
constexpr int AdapterLatencyMs = 16;           // an FTDI adapter's default latency timer

// The floors: the mandated pauses plus the wire time of every byte that cannot travel
// during a pause. The identification always travels during the pause after "T".
// Block read-out: three pauses, then "u" and the dump.
constexpr double BlockReadOutFloorMs = 3 * RequestPauseMs + (1 + DumpSize) * ByteMs;
// Record read-out: two pauses; the third one runs while the dump arrives.
constexpr double RecordReadOutFloorMs = 2 * RequestPauseMs + (1 + DumpSize) * ByteMs;
// Sendings: one pause, then every piece and its acknowledgement in turn, then the quiet
// the generation keeps after the last. Block: ">" goes with the first piece of the image;
// record: ">" is a piece of its own, acknowledged like the image's.
// An adapter's latency holds back the dump and every acknowledgement once.
UnitSettings AllNamed() {
    UnitSettings settings;
    for (int entry = 0; entry < ModeCount; ++entry)
        settings.modes[entry].ModeName = "Mode " + std::to_string(entry + 1);
    return settings;
}

double SendingFloorMs(const UnitGeneration& generation, int imageSize, int latencyMs) {
    const std::vector<SendingPiece> pieces =
        generation.piecesOf(generation.encodeImage(AllNamed()));
    // The unit's own time to get ready for a sending that it acknowledges on its own is
    // not the tool's to save.
    const int readyMs = pieces.front().size == 0 ? SendingReadyMs : 0;
    return RequestPauseMs + readyMs + (1 + imageSize + pieces.size()) * ByteMs +
           pieces.size() * latencyMs + generation.quietAfterSendingMs;
}

struct Figures {
    double wallMs = 0;
    double cpuMs = 0;
};

double CpuMs() {
#ifdef _WIN32
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return ((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

Figures Measure(const std::function<void()>& transfer) {
    const double cpuBefore = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    transfer();
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), CpuMs() - cpuBefore};
}

// Sixteen named modes with varied values, ready to send.
void FillGrid(Grid& grid) {
    for (int row = 1; row <= ModeCount; ++row) {
        grid.SetCell(ColumnName, row, "Mode " + std::to_string(row));
        grid.SetCell(ColumnLead, row, FormatTenths(10 * row));
        grid.SetCell(ColumnShot, row, FormatTenths(20 + row));
        grid.SetCell(ColumnRunOn, row, FormatTenths(row));
        grid.SetCell(ColumnRepetitions, row, std::to_string(1 + row % 10));
        grid.SetSwitch(row - 1, row % 2);
    }
}

// The median run's wall time: one run that the machine held up says nothing of the tool.
// The CPU time is the runs' average.
void Print(const std::string& what, std::vector<Figures> runs, double floorMs) {
    std::sort(runs.begin(), runs.end(),
              [](const Figures& a, const Figures& b) { return a.wallMs < b.wallMs; });
    const double wall = runs[runs.size() / 2].wallMs;
    double cpu = 0;
    for (const Figures& run : runs)
        cpu += run.cpuMs / runs.size();
    std::printf("%-21s wall %7.1f ms  floor %7.1f ms  ratio %5.3f  cpu %6.1f ms (%4.1f %%)\n",
                what.c_str(), wall, floorMs, wall / floorMs, cpu, 100 * cpu / wall);
}

// Only successful transfers count.
void ExpectDone(const TransferOutcome& outcome, const char* protocol) {
    if (outcome.result == TransferResult::Done) return;
    std::fprintf(stderr, "%s: a transfer failed\n", protocol);
    std::exit(1);
}

void RunGeneration(const std::string& port, const std::string& protocol, int runs, int latencyMs) {
    const bool block = protocol == "block";
    const double readOutFloorMs = (block ? BlockReadOutFloorMs : RecordReadOutFloorMs) + latencyMs;
    const double sendingFloorMs =
        block ? SendingFloorMs(BlockGeneration(), BlockImageSize, latencyMs)
              : SendingFloorMs(RecordGeneration(), SettingsImageSize, latencyMs);
    const std::string name =
        latencyMs > 0 ? protocol + " " + std::to_string(latencyMs) + " ms" : protocol;
    Station tool(port);
    std::vector<Figures> sending, verify, readOut;
    for (int run = 0; run < runs; ++run) {
        FillGrid(tool.grid);
        sending.push_back(Measure([&] { ExpectDone(tool.Send(), protocol.c_str()); }));
        // The check after a sending: a read-out and the comparison with the grid.
        verify.push_back(Measure([&] {
            TransferContext context = tool.ContextWith(tool.port, tool.pause);
            const Comparison check = CompareWithUnit(context);
            ExpectDone(check.outcome, protocol.c_str());
            if (!check.Same()) ExpectDone({.result = TransferResult::Cancelled}, protocol.c_str());
        }));
        readOut.push_back(Measure([&] { ExpectDone(tool.ReadOut(), protocol.c_str()); }));
    }
    Print(name + " read-out", readOut, readOutFloorMs);
    Print(name + " verify", verify, readOutFloorMs);
    Print(name + " sending", sending, sendingFloorMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("%d runs each, the median run; goals: ratio <= 1.02, cpu <= 5 %%\n", runs);
    if (argc > 3) {
        RunGeneration(argv[2], argv[3], runs, argc > 4 ? std::atoi(argv[4]) : 0);
        return 0;
    }
#ifndef _WIN32
    for (const int latencyMs : {0, AdapterLatencyMs}) {
        for (const char* protocol : {"block", "record"}) {
            SimProcess sim({"--protocol", protocol, "--latency", QString::number(latencyMs)});
            RunGeneration(sim.LinePath(), protocol, runs, latencyMs);
        }
    }
#endif
}
