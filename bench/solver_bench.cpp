// Times the solver on the positions players meet: every built-in board is
// dealt and played at random (any free pair, as a player who does not look
// ahead) until no pair is left, and every position on the way is judged.
// Reports the median and 99th percentile processor time per position, the
// unknown answers, the full deals on their own, the share of positions that
// had become hopeless, and how many moves before the end of such a game
// the position first became hopeless. Positions that took over 100 ms are
// listed as they come.
//
//   solver_bench [boards folder] [games per board]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <time.h>

#include "board_model.h"
#include "model/board_solver.h"
#include "model/mahjong.h"

namespace {

double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

struct Cell {
    int x, y, d;
};

}  // namespace

int main(int argc, char** argv)
{
    // Line by line, so the slow positions show while the run goes on.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto boards = BenchBoardModel::BoardsOfArguments(argc, argv);
    if (!boards) return 1;
    const int games = argc > 2 ? std::atoi(argv[2]) : 10;
    const std::string& folder = boards->folder;
    BenchBoardModel model;
    platform::ManualClock& clock = model.clock;
    TState& state = model.state;
    TMahjong& mahjong = model.mahjong;
    std::mt19937 random(20261213);

    std::vector<double> all, full;
    long unknown = 0, hopeless = 0;
    long stuckGames = 0, movesBeforeEndSum = 0;
    for (const std::string& name : boards->names) {
        mahjong.filename = folder + "/" + name;
        for (int game = 0; game < games; ++game) {
            clock.Set(static_cast<int32_t>(1 + game * 7919));
            state.Clear();
            state.isReShuffling = 0;
            if (mahjong.MakeBoard() != 1) continue;
            int moves = 0, hopelessAt = -1;
            for (bool first = true;; first = false) {
                const double start = ThreadMs();
                const SolverAnswer answer = BoardSolver(BoardSolver::TilesOf(mahjong.TileValues(), mahjong.tileSet)).Solve();
                const double ms = ThreadMs() - start;
                all.push_back(ms);
                if (first) full.push_back(ms);
                if (answer.verdict == Solvability::Unknown) ++unknown;
                // The positions that hold the tail up, for whoever tunes the search.
                if (ms > 100)
                    std::printf("slow: %s, %zu tiles left, %.0f ms, %ld positions, %s\n", name.c_str(),
                                BoardSolver::TilesOf(mahjong.TileValues(), mahjong.tileSet).size(), ms, answer.work,
                                answer.verdict == Solvability::Clearable  ? "clearable"
                                : answer.verdict == Solvability::Hopeless ? "hopeless"
                                                                          : "unknown");
                if (answer.verdict == Solvability::Hopeless) {
                    ++hopeless;
                    if (hopelessAt < 0) hopelessAt = moves;
                }
                std::vector<Cell> free;
                for (int x = 0; x < BoardWidth; ++x)
                    for (int y = 0; y < BoardHeight; ++y)
                        for (int d = 0; d < BoardDepth; ++d)
                            if (mahjong.CanTileBeMoved(x, y, d, 0) == 1) free.push_back({x, y, d});
                std::vector<std::pair<Cell, Cell>> pairs;
                for (size_t i = 0; i < free.size(); ++i)
                    for (size_t j = i + 1; j < free.size(); ++j)
                        if (mahjong.areTilesIdentical(mahjong.board[free[i].x][free[i].y][free[i].d].tile,
                                                      mahjong.board[free[j].x][free[j].y][free[j].d].tile) == 1)
                            pairs.emplace_back(free[i], free[j]);
                if (pairs.empty()) break;
                const auto& [a, b] = pairs[random() % pairs.size()];
                mahjong.board[a.x][a.y][a.d].tile = -1;
                mahjong.board[b.x][b.y][b.d].tile = -1;
                ++moves;
            }
            if (hopelessAt >= 0) {
                ++stuckGames;
                movesBeforeEndSum += moves - hopelessAt;
            }
        }
    }
    std::printf("positions %zu: median %.3f ms, 99%% %.3f ms, max %.3f ms, unknown %ld\n", all.size(),
                Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 1.0), unknown);
    std::printf("full deals %zu: median %.3f ms, 99%% %.3f ms\n", full.size(), Percentile(full, 0.5),
                Percentile(full, 0.99));
    std::printf("hopeless positions: %.1f %%; games stuck: %ld, hopeless on average %.1f moves before no pair was left\n",
                all.empty() ? 0.0 : 100.0 * static_cast<double>(hopeless) / static_cast<double>(all.size()), stuckGames,
                stuckGames ? static_cast<double>(movesBeforeEndSum) / static_cast<double>(stuckGames) : 0.0);
    return 0;
}
