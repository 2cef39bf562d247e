#include "model/board_solver.h"

#include <algorithm>
#include <map>

namespace {

// splitmix64: the same numbers on every machine and build.
uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

}  // namespace

size_t BoardSolver::BitsHash::operator()(const Bits& bits) const
{
    uint64_t hash = 0;
    for (const uint64_t word : bits) hash = Mix(hash ^ word);
    return static_cast<size_t>(hash);
}

BoardSolver::BoardSolver(const std::vector<SolverTile>& tiles) : tiles_(tiles)
{
    if (tiles_.size() > static_cast<size_t>(NumTiles)) tiles_.resize(NumTiles);
    BoardGrid<int> at{};
    for (auto& column : at)
        for (auto& row : column) row.fill(-1);
    const int n = static_cast<int>(tiles_.size());
    for (int i = 0; i < n; ++i) {
        const SolverTile& t = tiles_[static_cast<size_t>(i)];
        if (t.x >= 0 && t.x < BoardWidth && t.y >= 0 && t.y < BoardHeight && t.d >= 0 && t.d < BoardDepth)
            at[t.x][t.y][t.d] = i;
    }
    auto anchor = [&at](int x, int y, int d) {
        if (x < 0 || x >= BoardWidth || y < 0 || y >= BoardHeight || d < 0 || d >= BoardDepth) return -1;
        return at[x][y][d];
    };
    leftOf_.resize(static_cast<size_t>(n));
    rightOf_.resize(static_cast<size_t>(n));
    above_.resize(static_cast<size_t>(n));
    below_.resize(static_cast<size_t>(n));
    // The same neighbourhoods as the game's free-tile rule: a side is closed
    // by a tile two cells over on the same layer, up to a row above or
    // below; a tile of the next layer within a cell either way lies on it.
    for (int i = 0; i < n; ++i) {
        const SolverTile& t = tiles_[static_cast<size_t>(i)];
        const size_t k = static_cast<size_t>(i);
        for (int dy = -1; dy <= 1; ++dy) {
            if (t.x > 1)
                if (const int j = anchor(t.x - 2, t.y + dy, t.d); j >= 0) leftOf_[k].push_back(j);
            if (t.x < 33)
                if (const int j = anchor(t.x + 2, t.y + dy, t.d); j >= 0) rightOf_[k].push_back(j);
            if (t.d < BoardDepth - 1) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx < 0 && t.x == 0) || (dx > 0 && t.x >= 34)) continue;
                    if (const int j = anchor(t.x + dx, t.y + dy, t.d + 1); j >= 0) {
                        above_[k].push_back(j);
                        below_[static_cast<size_t>(j)].push_back(i);
                    }
                }
            }
        }
    }
    // How many tiles lie under each, directly or through others.
    cone_.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        std::vector<int> stack = {i};
        std::vector<bool> seen(static_cast<size_t>(n), false);
        while (!stack.empty()) {
            const int j = stack.back();
            stack.pop_back();
            for (const int k : below_[static_cast<size_t>(j)])
                if (!seen[static_cast<size_t>(k)]) {
                    seen[static_cast<size_t>(k)] = true;
                    ++cone_[static_cast<size_t>(i)];
                    stack.push_back(k);
                }
        }
    }
    std::map<int, int> dense;
    for (const SolverTile& t : tiles_) {
        const auto [it, added] = dense.emplace(t.face, static_cast<int>(dense.size()));
        if (added) byFace_.emplace_back();
        faceOf_.push_back(it->second);
        byFace_[static_cast<size_t>(it->second)].push_back(static_cast<int>(faceOf_.size()) - 1);
    }
}

std::vector<SolverTile> BoardSolver::TilesOf(const BoardGrid<int>& values, const std::array<TTile, NumTiles>& tileSet)
{
    std::vector<SolverTile> tiles;
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                const int value = values[x][y][d];
                if (value >= 0 && value < NumTiles) tiles.push_back({x, y, d, FaceOf(tileSet[static_cast<size_t>(value)])});
            }
    return tiles;
}

bool BoardSolver::Free(const Bits& present, int i) const
{
    const size_t k = static_cast<size_t>(i);
    for (const int j : above_[k])
        if (Present(present, j)) return false;
    const auto closed = [&](const std::vector<int>& side) {
        return std::any_of(side.begin(), side.end(), [&](int j) { return Present(present, j); });
    };
    return !closed(leftOf_[k]) || !closed(rightOf_[k]);
}

bool BoardSolver::LiesOn(const Bits& present, int top, int bottom) const
{
    // Upwards from the bottom tile through the tiles lying on it.
    std::vector<int> stack = {bottom};
    Bits seen{};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        for (const int j : above_[static_cast<size_t>(i)]) {
            if (!Present(present, j) || Present(seen, j)) continue;
            if (j == top) return true;
            seen[static_cast<size_t>(j) / 64] |= uint64_t{1} << (j % 64);
            stack.push_back(j);
        }
    }
    return false;
}

bool BoardSolver::PartnerlessTile(const Bits& present) const
{
    std::vector<int> left;
    for (const auto& face : byFace_) {
        left.clear();
        for (const int i : face)
            if (Present(present, i)) left.push_back(i);
        for (const int bottom : left) {
            // Only a tile something lies on can be cut off from its partners.
            const auto& above = above_[static_cast<size_t>(bottom)];
            if (std::none_of(above.begin(), above.end(), [&](int j) { return Present(present, j); })) continue;
            const auto partners = std::count_if(left.begin(), left.end(),
                                                [&](int top) { return top != bottom && !LiesOn(present, top, bottom); });
            if (partners == 0) return true;
        }
    }
    return false;
}

bool BoardSolver::ForcedPairsLocked(const Bits& present) const
{
    const int n = static_cast<int>(tiles_.size());
    group_.assign(static_cast<size_t>(n), -1);
    int groups = 0;
    for (const auto& face : byFace_) {
        int first = -1, count = 0;
        for (const int i : face) {
            if (!Present(present, i)) continue;
            if (++count == 1) first = i;
        }
        for (const int i : face) {
            if (!Present(present, i)) continue;
            // The two tiles of a face left with two share one node.
            group_[static_cast<size_t>(i)] = count == 2 && i != first ? group_[static_cast<size_t>(first)] : groups++;
        }
    }
    after_.resize(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g) after_[static_cast<size_t>(g)].clear();
    indegree_.assign(static_cast<size_t>(groups), 0);
    for (int i = 0; i < n; ++i) {
        if (!Present(present, i)) continue;
        const int below = group_[static_cast<size_t>(i)];
        for (const int j : above_[static_cast<size_t>(i)]) {
            if (!Present(present, j)) continue;
            const int above = group_[static_cast<size_t>(j)];
            if (above == below) return true;  // a tile lies on its only partner
            after_[static_cast<size_t>(above)].push_back(below);
            ++indegree_[static_cast<size_t>(below)];
        }
    }
    // What can go first, then what that frees: all of it, or a cycle.
    ready_.clear();
    for (int g = 0; g < groups; ++g)
        if (indegree_[static_cast<size_t>(g)] == 0) ready_.push_back(g);
    int done = 0;
    while (!ready_.empty()) {
        const int g = ready_.back();
        ready_.pop_back();
        ++done;
        for (const int next : after_[static_cast<size_t>(g)])
            if (--indegree_[static_cast<size_t>(next)] == 0) ready_.push_back(next);
    }
    return done < groups;
}

bool BoardSolver::Search(Bits& present, int left)
{
    if (left == 0) return true;
    // A stop asked for from elsewhere is looked at every few thousand
    // positions, cheaply enough to leave the search as fast as before.
    if (++work_ > limit_ || (stop_ != nullptr && (work_ & 4095) == 0 && stop_->load(std::memory_order_relaxed))) {
        outOfWork_ = true;
        return false;
    }
    if (hopeless_.count(present) != 0) return false;

    const auto giveUp = [&] {
        if (!outOfWork_) hopeless_.insert(present);
        return false;
    };

    // The free tiles of each face; a face with all its tiles free is taken
    // whole, at once.
    std::vector<std::vector<int>> freeOf(byFace_.size());
    for (size_t f = 0; f < byFace_.size(); ++f) {
        int count = 0;
        for (const int i : byFace_[f]) {
            if (!Present(present, i)) continue;
            ++count;
            if (Free(present, i)) freeOf[f].push_back(i);
        }
        if (count % 2 != 0) return giveUp();
        if (count > 0 && static_cast<int>(freeOf[f].size()) == count) {
            Bits next = present;
            const size_t mark = taken_.size();
            for (size_t p = 0; p + 1 < freeOf[f].size(); p += 2) {
                Remove(next, freeOf[f][p]);
                Remove(next, freeOf[f][p + 1]);
                taken_.emplace_back(freeOf[f][p], freeOf[f][p + 1]);
            }
            if (Search(next, left - count)) return true;
            taken_.resize(mark);
            return giveUp();
        }
    }
    if (ForcedPairsLocked(present) || PartnerlessTile(present)) return giveUp();

    // Every pair of free tiles of a face, those that uncover the most first:
    // the tiles lying under them, down to the floor, count most.
    const auto weight = [&](int i) {
        const size_t k = static_cast<size_t>(i);
        int blocked = 4 * cone_[k];
        for (const int j : below_[k]) blocked += Present(present, j) ? 2 : 0;
        for (const auto* side : {&leftOf_[k], &rightOf_[k]})
            for (const int j : *side) blocked += Present(present, j) ? 1 : 0;
        return blocked;
    };
    struct Move {
        int a, b, weight;
    };
    std::vector<Move> moves;
    for (const auto& free : freeOf)
        for (size_t p = 0; p < free.size(); ++p)
            for (size_t q = p + 1; q < free.size(); ++q) moves.push_back({free[p], free[q], weight(free[p]) + weight(free[q])});
    std::stable_sort(moves.begin(), moves.end(), [](const Move& m, const Move& n) { return m.weight > n.weight; });
    for (const Move& move : moves) {
        Bits next = present;
        Remove(next, move.a);
        Remove(next, move.b);
        taken_.emplace_back(move.a, move.b);
        if (Search(next, left - 2)) return true;
        taken_.pop_back();
        if (outOfWork_) return false;
    }
    return giveUp();
}

SolverAnswer BoardSolver::Solve(long workLimit, const std::atomic<bool>* stop)
{
    stop_ = stop;
    work_ = 0;
    limit_ = workLimit;
    outOfWork_ = false;
    taken_.clear();
    hopeless_.clear();
    Bits present{};
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        present[static_cast<size_t>(i) / 64] |= uint64_t{1} << (i % 64);

    SolverAnswer answer;
    const bool cleared = Search(present, static_cast<int>(tiles_.size()));
    answer.work = work_;
    if (cleared) {
        answer.verdict = Solvability::Clearable;
        const auto cell = [this](int i) {
            const SolverTile& t = tiles_[static_cast<size_t>(i)];
            return SolverCell{t.x, t.y, t.d};
        };
        for (const auto& [a, b] : taken_) answer.pairs.push_back({cell(a), cell(b)});
    } else {
        answer.verdict = outOfWork_ ? Solvability::Unknown : Solvability::Hopeless;
    }
    return answer;
}
