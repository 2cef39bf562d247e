// Deals every built-in board many times and reports, per board, the tile
// count, how many deals succeeded and the median and longest deal time.
// A deal runs inside one drawn frame of the deal overlay, so it must stay
// well inside 16 ms.
//
//   deal_bench [boards folder] [deals per board]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

#include "board_model.h"
#include "files/board_file.h"
#include "model/mahjong.h"

namespace {

// Processor time of this thread: on a busy machine the wall time of a deal
// also holds the time other programs ran, which says nothing of the deal.
double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto boards = BenchBoardModel::BoardsOfArguments(argc, argv);
    if (!boards) return 1;
    const int deals = argc > 2 ? std::atoi(argv[2]) : 1000;
    const std::string& folder = boards->folder;
    BenchBoardModel model;
    platform::ManualClock& clock = model.clock;
    TState& state = model.state;
    TMahjong& mahjong = model.mahjong;

    std::printf("%-10s %6s %9s %11s %11s %11s %11s\n", "board", "tiles", "dealt", "median ms", "99% ms", "max ms",
                "max cpu ms");
    int failedBoards = 0;
    for (const std::string& name : boards->names) {
        mahjong.filename = folder + "/" + name;
        std::vector<double> times;
        double longestCpu = 0;
        int successes = 0, tiles = 0;
        for (int i = 0; i < deals; ++i) {
            clock.Set(static_cast<int32_t>(1 + i * 7919));
            state.isReShuffling = 0;
            const double cpuStart = ThreadMs();
            const auto start = std::chrono::steady_clock::now();
            const int ok = mahjong.MakeBoard();
            const auto end = std::chrono::steady_clock::now();
            longestCpu = std::max(longestCpu, ThreadMs() - cpuStart);
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            if (ok == 1 && mahjong.numActiveTiles == mahjong.numActiveTilesCopy && mahjong.numActiveTiles > 0) ++successes;
            tiles = mahjong.numActiveTilesCopy;
        }
        std::sort(times.begin(), times.end());
        const double median = times.empty() ? 0 : times[times.size() / 2];
        const double longest = times.empty() ? 0 : times.back();
        const double p99 = times.empty() ? 0 : times[times.size() * 99 / 100];
        std::printf("%-10s %6d %4d/%-4d %11.3f %11.3f %11.3f %11.3f\n", name.c_str(), tiles, successes, deals, median,
                    p99, longest, longestCpu);
        if (successes * 1000 < deals * 999) ++failedBoards;
    }
    platform::Get().clock = nullptr;
    return failedBoards == 0 ? 0 : 1;
}
