// The solver against the game's own rules: hand-made dead ends, an
// exhaustive search over every position random play reaches on small
// boards, and the positions along the solutions of real deals.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <unordered_map>

#include "board_fixture.h"
#include "files/board_file.h"
#include "model/board_solver.h"
#include "model/solution.h"

namespace {

class BoardSolverTest : public BoardTest {
protected:
    // Tile values of the set by face, so a test can deal pairs of a face.
    std::vector<std::vector<int>> ValuesByFace() const
    {
        std::map<int, std::vector<int>> byFace;
        for (int v = 0; v < NumTiles; ++v) byFace[BoardSolver::FaceOf(m->tileSet[static_cast<size_t>(v)])].push_back(v);
        std::vector<std::vector<int>> values;
        for (auto& [face, list] : byFace) values.push_back(list);
        return values;
    }
    SolverAnswer SolveBoard(long limit = BoardSolver::kDefaultWorkLimit)
    {
        return BoardSolver(BoardSolver::TilesOf(m->TileValues(), m->tileSet)).Solve(limit);
    }

    struct Cell {
        int x, y, d;
    };
    std::vector<Cell> Standing() const
    {
        std::vector<Cell> cells;
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                for (int d = 0; d < BoardDepth; ++d)
                    if (m->board[x][y][d].tile >= 0) cells.push_back({x, y, d});
        return cells;
    }
    // The pairs the game lets the player take now.
    std::vector<std::pair<Cell, Cell>> Moves() const
    {
        std::vector<Cell> free;
        for (const Cell& c : Standing())
            if (m->CanTileBeMoved(c.x, c.y, c.d, 0) == 1) free.push_back(c);
        std::vector<std::pair<Cell, Cell>> moves;
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (m->areTilesIdentical(m->board[free[i].x][free[i].y][free[i].d].tile,
                                         m->board[free[j].x][free[j].y][free[j].d].tile) == 1)
                    moves.emplace_back(free[i], free[j]);
        return moves;
    }
    void Take(const Cell& a, const Cell& b)
    {
        m->board[a.x][a.y][a.d].tile = -1;
        m->board[b.x][b.y][b.d].tile = -1;
    }

    // Every order of the moves the game allows (the board as the test's
    // model, its own free-tile and matching rules), remembering the
    // positions that failed: whether the board can be cleared. For boards
    // of at most 64 tiles.
    bool ClearableByEveryOrder()
    {
        const std::vector<Cell> cells = Standing();
        std::vector<int> values;
        for (const Cell& c : cells) values.push_back(m->board[c.x][c.y][c.d].tile);
        std::unordered_map<uint64_t, bool> seen;
        const uint64_t all = cells.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << cells.size()) - 1;
        return ClearableByEveryOrder(cells, values, all, seen);
    }
    bool ClearableByEveryOrder(const std::vector<Cell>& cells, const std::vector<int>& values, uint64_t present,
                               std::unordered_map<uint64_t, bool>& seen)
    {
        if (present == 0) return true;
        if (const auto found = seen.find(present); found != seen.end()) return found->second;
        std::vector<size_t> free;
        for (size_t i = 0; i < cells.size(); ++i)
            if ((present >> i & 1u) != 0 && m->CanTileBeMoved(cells[i].x, cells[i].y, cells[i].d, 0) == 1) free.push_back(i);
        bool clearable = false;
        for (size_t p = 0; p < free.size() && !clearable; ++p)
            for (size_t q = p + 1; q < free.size() && !clearable; ++q) {
                const size_t i = free[p], j = free[q];
                if (m->areTilesIdentical(values[i], values[j]) == 0) continue;
                Take(cells[i], cells[j]);
                clearable = ClearableByEveryOrder(cells, values, present & ~(uint64_t{1} << i) & ~(uint64_t{1} << j), seen);
                m->board[cells[i].x][cells[i].y][cells[i].d].tile = values[i];
                m->board[cells[j].x][cells[j].y][cells[j].d].tile = values[j];
            }
        seen[present] = clearable;
        return clearable;
    }

    // The answer's pairs are moves the game allows, one after the other,
    // and clear the board. The board is left as it was.
    void ExpectPairsClear(const SolverAnswer& answer)
    {
        const BoardGrid<int> before = m->TileValues();
        for (const SolverPair& p : answer.pairs) {
            const SolverCell& a = p.first;
            const SolverCell& b = p.second;
            ASSERT_EQ(m->CanTileBeMoved(a.x, a.y, a.d, 0), 1) << a.x << "," << a.y << "," << a.d;
            ASSERT_EQ(m->CanTileBeMoved(b.x, b.y, b.d, 0), 1) << b.x << "," << b.y << "," << b.d;
            ASSERT_EQ(m->areTilesIdentical(m->board[a.x][a.y][a.d].tile, m->board[b.x][b.y][b.d].tile), 1);
            Take({a.x, a.y, a.d}, {b.x, b.y, b.d});
        }
        EXPECT_TRUE(Standing().empty());
        for (int x = 0; x < BoardWidth; ++x)
            for (int y = 0; y < BoardHeight; ++y)
                for (int d = 0; d < BoardDepth; ++d) m->board[x][y][d].tile = before[x][y][d];
    }
};

TEST_F(BoardSolverTest, HandMadePositionsAreJudgedAsTheyStand)
{
    const auto faces = ValuesByFace();
    // a, b: two faces of eight tiles; f: a flower with its one twin.
    const int a1 = faces[0][0], a2 = faces[0][1], a3 = faces[0][2], a4 = faces[0][3];
    const int b1 = faces[1][0], b2 = faces[1][1];
    // Flowers and seasons: faces of two tiles, each tile's only twin.
    std::vector<std::vector<int>> flowers;
    for (const auto& list : faces)
        if (list.size() == 2) flowers.push_back(list);
    ASSERT_EQ(flowers.size(), 8u);
    const int fa = flowers[0][0], fb = flowers[0][1], otherFlower = flowers[1][0];
    ASSERT_EQ(m->areTilesIdentical(fa, otherFlower), 0);

    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::vector<int> values;
        Solvability verdict;
    } cases[] = {
        {"a pair side by side", {"a.b"}, {a1, a2}, Solvability::Clearable},
        {"a tile lying on its only partner", {"a", "", "b"}, {a1, a2}, Solvability::Hopeless},
        {"a tile lying half over its only partner", {"a...", "", ".b.."}, {a1, a2}, Solvability::Hopeless},
        {"three of a kind stacked over the fourth", {"a", "", "b", "", "c", "", "d"}, {a1, a2, a3, a4},
         Solvability::Hopeless},
        {"two pairs stacked, each on its own partner", {"a", "", "b", "", "c", "", "d"}, {a1, a2, b1, b2},
         Solvability::Hopeless},
        {"two pairs stacked crosswise", {"a", "", "b", "", "c", "", "d"}, {a1, b1, a2, b2}, Solvability::Hopeless},
        {"a pair on a pair", {"a.b", "", "c.d"}, {a1, a2, b1, b2}, Solvability::Clearable},
        {"a row closed at both ends", {"a.b.c.d"}, {a1, b1, b2, a2}, Solvability::Clearable},
        {"a row whose middle pair must go first", {"a.b.c.d"}, {a1, b1, a2, b2}, Solvability::Hopeless},
        {"a flower and its twin", {"a.b"}, {fa, fb}, Solvability::Clearable},
        {"two flowers that are not twins", {"a.b"}, {fa, otherFlower}, Solvability::Hopeless},
        {"no tiles at all", {"."}, {}, Solvability::Clearable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m->ClearPuzzle();
        Draw(c.rows, c.values);
        const SolverAnswer answer = SolveBoard();
        EXPECT_EQ(answer.verdict, c.verdict);
        EXPECT_EQ(ClearableByEveryOrder(), c.verdict == Solvability::Clearable) << "the case itself is wrong";
        if (answer.verdict == Solvability::Clearable) ExpectPairsClear(answer);
    }
}

// Small random boards: tiles scattered over four layers (half a tile off
// one another, so they close sides and lie partly on each other), dealt in
// pairs of a face at random, so some deals can be cleared and some cannot;
// then played at random to the end. Every position on the way is judged
// as the exhaustive search judges it.
TEST_F(BoardSolverTest, AgreesWithAnExhaustiveSearchOnEveryPositionOfRandomPlay)
{
    std::mt19937 random(20261213);
    const auto faces = ValuesByFace();
    int positions = 0, clearable = 0, hopeless = 0;
    for (int deal = 0; deal < 1000; ++deal) {
        m->ClearPuzzle();
        const int wanted = 2 * static_cast<int>(3 + random() % 18);  // 6 ... 40 tiles
        std::vector<Cell> cells;
        for (int tries = 0; static_cast<int>(cells.size()) < wanted && tries < 2000; ++tries) {
            const Cell c{static_cast<int>(random() % 14), static_cast<int>(random() % 8), static_cast<int>(random() % 4)};
            bool overlaps = false;
            for (const Cell& o : cells) overlaps |= o.d == c.d && std::abs(o.x - c.x) < 2 && std::abs(o.y - c.y) < 2;
            if (!overlaps) cells.push_back(c);
        }
        if (cells.size() % 2 != 0) cells.pop_back();
        std::vector<size_t> used(faces.size(), 0);
        for (size_t i = 0; i + 1 < cells.size(); i += 2) {
            size_t f = random() % faces.size();
            while (used[f] + 2 > faces[f].size()) f = (f + 1) % faces.size();
            Put(cells[i].x, cells[i].y, cells[i].d, faces[f][used[f]++]);
            Put(cells[i + 1].x, cells[i + 1].y, cells[i + 1].d, faces[f][used[f]++]);
        }
        for (;;) {
            const SolverAnswer answer = SolveBoard();
            const bool expected = ClearableByEveryOrder();
            ++positions;
            ASSERT_NE(answer.verdict, Solvability::Unknown) << "deal " << deal;
            ASSERT_EQ(answer.verdict == Solvability::Clearable, expected) << "deal " << deal << ", position " << positions;
            if (expected) {
                ++clearable;
                ExpectPairsClear(answer);
            } else {
                ++hopeless;
            }
            const auto moves = Moves();
            if (moves.empty()) break;
            const auto& [a, b] = moves[random() % moves.size()];
            Take(a, b);
        }
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(clearable, 1000);
    EXPECT_GT(hopeless, 1000);
}

// The deal of each shipped board checked here, and every position its
// recorded solution passes through, can be cleared.
TEST_F(BoardSolverTest, EveryPositionAlongARecordedSolutionCanBeCleared)
{
    for (const char* number : {"001", "002", "005", "011"}) {
        SCOPED_TRACE(number);
        const std::filesystem::path path = std::filesystem::path(ORIELWYN_SOURCE_ROOT) / "boards" / (std::string(number) + ".board");
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        BoardLayout layout;
        std::string error;
        ASSERT_TRUE(ReadBoardFile(bytes, layout, error)) << error;
        m->ClearPuzzle();
        m->filename = path.string();
        m->layoutReader = [&layout](TMahjong& board, const std::string&) {
            for (int x = 0; x < BoardWidth; ++x)
                for (int y = 0; y < BoardHeight; ++y)
                    for (int d = 0; d < BoardDepth; ++d)
                        if (layout.At(x, y, d)) {
                            board.board[x][y][d].tile = 1;
                            ++board.numActiveTiles;
                        }
        };
        state.Clear();
        ASSERT_EQ(m->MakeBoard(), 1);
        const TSolution& solution = *m->solution;
        for (int step = 0; step < solution.numSteps; step += 2) {
            const SolverAnswer answer = SolveBoard();
            ASSERT_EQ(answer.verdict, Solvability::Clearable) << "after " << step / 2 << " pairs";
            const TUndo& a = solution.history[static_cast<size_t>(step)];
            const TUndo& b = solution.history[static_cast<size_t>(step) + 1];
            Take({a.x, a.y, a.d}, {b.x, b.y, b.d});
        }
        EXPECT_TRUE(Standing().empty());
    }
}

TEST_F(BoardSolverTest, AWorkLimitReachedIsUnknownNeverAGuess)
{
    const auto faces = ValuesByFace();
    // The ends pair up, then the middle: two positions to look at.
    Draw({"a.b.c.d"}, {faces[0][0], faces[1][0], faces[1][1], faces[0][1]});
    EXPECT_EQ(SolveBoard(1).verdict, Solvability::Unknown);
    const SolverAnswer answer = SolveBoard(2);
    EXPECT_EQ(answer.verdict, Solvability::Clearable);
    EXPECT_EQ(answer.work, 2);
}

}  // namespace
