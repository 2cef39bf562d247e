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
    const size_t count = static_cast<size_t>(n);
    for (auto* lists : {&leftOf_, &rightOf_, &above_, &below_, &closesLeft_, &closesRight_}) lists->resize(count);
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
    for (int i = 0; i < n; ++i) {
        for (const int j : leftOf_[static_cast<size_t>(i)]) closesLeft_[static_cast<size_t>(j)].push_back(i);
        for (const int j : rightOf_[static_cast<size_t>(i)]) closesRight_[static_cast<size_t>(j)].push_back(i);
    }
    // The tiles lying under each, directly or through others. A tile cannot
    // go while one lies on it, so as long as a tile stands, so do all of
    // these: what lies on what never changes during the search.
    lower_.assign(count, Bits{});
    cone_.assign(count, 0);
    for (int i = 0; i < n; ++i) {
        std::vector<int> stack = {i};
        Bits& seen = lower_[static_cast<size_t>(i)];
        while (!stack.empty()) {
            const int j = stack.back();
            stack.pop_back();
            for (const int k : below_[static_cast<size_t>(j)])
                if (!Has(seen, k)) {
                    seen[static_cast<size_t>(k) / 64] |= uint64_t{1} << (k % 64);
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
    for (const auto& face : byFace_) maxPerFace_ = std::max(maxPerFace_, static_cast<int>(face.size()));
    uint64_t seed = 0x6F7269656C77796EULL;
    for (int i = 0; i < n; ++i) zobrist_.push_back(Mix(seed += 0x9E3779B97F4A7C15ULL));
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

void BoardSolver::Take(int i)
{
    const size_t k = static_cast<size_t>(i);
    present_[k / 64] &= ~(uint64_t{1} << (i % 64));
    hash_ ^= zobrist_[k];
    for (const int j : below_[k]) --aboveCount_[static_cast<size_t>(j)];
    for (const int j : closesLeft_[k]) --leftCount_[static_cast<size_t>(j)];
    for (const int j : closesRight_[k]) --rightCount_[static_cast<size_t>(j)];
    --faceLeft_[static_cast<size_t>(faceOf_[k])];
}

void BoardSolver::PutBack(int i)
{
    const size_t k = static_cast<size_t>(i);
    present_[k / 64] |= uint64_t{1} << (i % 64);
    hash_ ^= zobrist_[k];
    for (const int j : below_[k]) ++aboveCount_[static_cast<size_t>(j)];
    for (const int j : closesLeft_[k]) ++leftCount_[static_cast<size_t>(j)];
    for (const int j : closesRight_[k]) ++rightCount_[static_cast<size_t>(j)];
    ++faceLeft_[static_cast<size_t>(faceOf_[k])];
}

bool BoardSolver::UnpairableFace() const
{
    int left[8];
    for (size_t f = 0; f < byFace_.size(); ++f) {
        const int standing = faceLeft_[f];
        if (standing == 0 || standing > 8) continue;
        int n = 0;
        for (const int i : byFace_[f])
            if (Present(i)) left[n++] = i;
        for (int p = 0; p < n; ++p) {
            bool partner = false;
            for (int q = 0; q < n && !partner; ++q) partner = q != p && Apart(left[p], left[q]);
            if (!partner) return true;
        }
        if (n == 4) {
            const int a = left[0], b = left[1], c = left[2], d = left[3];
            if (!(Apart(a, b) && Apart(c, d)) && !(Apart(a, c) && Apart(b, d)) && !(Apart(a, d) && Apart(b, c)))
                return true;
        }
    }
    return false;
}

bool BoardSolver::ForcedPairsLocked() const
{
    // The pairs forced: faces with two tiles left.
    // A face of four whose tiles pair up one way only is two such pairs.
    forced_.clear();
    for (size_t f = 0; f < byFace_.size(); ++f) {
        if (faceLeft_[f] != 2 && faceLeft_[f] != 4) continue;
        int left[4];
        int n = 0;
        for (const int i : byFace_[f])
            if (Present(i)) left[n++] = i;
        if (n == 2) {
            forced_.insert(forced_.end(), {left[0], left[1]});
            continue;
        }
        const int a = left[0], b = left[1], c = left[2], d = left[3];
        const bool ways[3] = {Apart(a, b) && Apart(c, d), Apart(a, c) && Apart(b, d), Apart(a, d) && Apart(b, c)};
        if (ways[0] + ways[1] + ways[2] != 1) continue;
        if (ways[0]) forced_.insert(forced_.end(), {a, b, c, d});
        if (ways[1]) forced_.insert(forced_.end(), {a, c, b, d});
        if (ways[2]) forced_.insert(forced_.end(), {a, d, b, c});
    }
    const size_t pairs = forced_.size() / 2;
    if (pairs < 2) return false;
    // Pair q goes before pair p when a tile of q lies on a tile of p,
    // directly or through the tiles between (which stand as long as it does).
    indegree_.assign(pairs, 0);
    const auto before = [this](size_t q, size_t p) {
        const int a = forced_[2 * p], b = forced_[2 * p + 1];
        const int c = forced_[2 * q], d = forced_[2 * q + 1];
        return LiesOn(c, a) || LiesOn(c, b) || LiesOn(d, a) || LiesOn(d, b);
    };
    for (size_t p = 0; p < pairs; ++p)
        for (size_t q = 0; q < pairs; ++q)
            if (q != p && before(q, p)) ++indegree_[p];
    // What can go first, then what that lets go: all of it, or a cycle.
    order_.clear();
    for (size_t p = 0; p < pairs; ++p)
        if (indegree_[p] == 0) order_.push_back(static_cast<int>(p));
    size_t done = 0;
    while (done < order_.size()) {
        const size_t q = static_cast<size_t>(order_[done++]);
        for (size_t p = 0; p < pairs; ++p)
            if (p != q && indegree_[p] > 0 && before(q, p) && --indegree_[p] == 0) order_.push_back(static_cast<int>(p));
    }
    return done < pairs;
}

bool BoardSolver::Search(int left, int depth)
{
    if (left == 0) return true;
    // A stop asked for from elsewhere is looked at every few thousand
    // positions, cheaply enough to leave the search as fast as before.
    if (++work_ > limit_ || (stop_ != nullptr && (work_ & 4095) == 0 && stop_->load(std::memory_order_relaxed))) {
        outOfWork_ = true;
        return false;
    }
    if (work_ > runLimit_) {
        runOut_ = true;
        return false;
    }
    if (hopeless_.count(Key{present_, hash_}) != 0) return false;
    const auto giveUp = [&] {
        if (!outOfWork_ && !runOut_) hopeless_.insert(Key{present_, hash_});
        return false;
    };

    // The free tiles of each face.
    const size_t faces = byFace_.size();
    const size_t stride = static_cast<size_t>(maxPerFace_);
    int* freeTiles = &freeTiles_[static_cast<size_t>(depth) * faces * stride];
    int* freeCount = &freeCount_[static_cast<size_t>(depth) * faces];
    for (size_t f = 0; f < faces; ++f) {
        int n = 0;
        if (faceLeft_[f] > 0)
            for (const int i : byFace_[f])
                if (Present(i) && Free(i)) freeTiles[f * stride + static_cast<size_t>(n++)] = i;
        freeCount[f] = n;
    }
    // A face with all its tiles free is taken whole, at once.
    for (size_t f = 0; f < faces; ++f) {
        const int n = freeCount[f];
        if (n == 0 || n != faceLeft_[f]) continue;
        const int* free = &freeTiles[f * stride];
        const size_t mark = taken_.size();
        for (int p = 0; p + 1 < n; p += 2) {
            Take(free[p]);
            Take(free[p + 1]);
            taken_.emplace_back(free[p], free[p + 1]);
        }
        const bool cleared = Search(left - n, depth + 1);
        if (cleared) return true;
        taken_.resize(mark);
        for (int p = 0; p < n; ++p) PutBack(free[p]);
        return giveUp();
    }
    if (ForcedPairsLocked() || UnpairableFace()) return giveUp();

    // Every pair of free tiles of a face, those that uncover the most first:
    // the tiles lying under them, down to the floor, count most.
    const auto weight = [&](int i) {
        const size_t k = static_cast<size_t>(i);
        // Runs after the first stir the order among moves of about the same
        // worth.
        int blocked = shuffle_ == 0 ? 0 : static_cast<int>(Mix(shuffle_ ^ zobrist_[k]) % 6);
        blocked += 4 * cone_[k];
        for (const int j : below_[k]) blocked += Present(j) ? 2 : 0;
        for (const auto* side : {&closesLeft_[k], &closesRight_[k]})
            for (const int j : *side) blocked += Present(j) ? 1 : 0;
        return blocked;
    };
    const size_t base = moves_.size();
    for (size_t f = 0; f < faces; ++f) {
        const int n = freeCount[f];
        const int* free = &freeTiles[f * stride];
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) moves_.push_back({free[p], free[q], weight(free[p]) + weight(free[q])});
    }
    std::stable_sort(moves_.begin() + static_cast<std::ptrdiff_t>(base), moves_.end(),
                     [](const Move& m, const Move& n) { return m.weight > n.weight; });
    const size_t end = moves_.size();
    for (size_t i = base; i < end; ++i) {
        const Move move = moves_[i];
        Take(move.a);
        Take(move.b);
        taken_.emplace_back(move.a, move.b);
        const bool cleared = Search(left - 2, depth + 1);
        if (cleared) return true;
        taken_.pop_back();
        PutBack(move.b);
        PutBack(move.a);
        if (outOfWork_ || runOut_) {
            moves_.resize(base);
            return false;
        }
    }
    moves_.resize(base);
    return giveUp();
}

namespace {
// Positions the first run of a search may look at.
constexpr long kFirstRun = 3000;
}  // namespace

SolverAnswer BoardSolver::Solve(long workLimit, const std::atomic<bool>* stop)
{
    stop_ = stop;
    work_ = 0;
    limit_ = workLimit;
    outOfWork_ = false;
    taken_.clear();
    hopeless_.clear();
    moves_.clear();
    const int n = static_cast<int>(tiles_.size());
    const size_t count = static_cast<size_t>(n);
    present_ = Bits{};
    hash_ = 0;
    for (int i = 0; i < n; ++i) {
        present_[static_cast<size_t>(i) / 64] |= uint64_t{1} << (i % 64);
        hash_ ^= zobrist_[static_cast<size_t>(i)];
    }
    aboveCount_.assign(count, 0);
    leftCount_.assign(count, 0);
    rightCount_.assign(count, 0);
    for (size_t k = 0; k < count; ++k) {
        aboveCount_[k] = static_cast<int>(above_[k].size());
        leftCount_[k] = static_cast<int>(leftOf_[k].size());
        rightCount_[k] = static_cast<int>(rightOf_[k].size());
    }
    faceLeft_.assign(byFace_.size(), 0);
    for (size_t f = 0; f < byFace_.size(); ++f) faceLeft_[f] = static_cast<int>(byFace_[f].size());
    const size_t depths = count / 2 + 2;
    freeTiles_.assign(depths * byFace_.size() * static_cast<size_t>(maxPerFace_), 0);
    freeCount_.assign(depths * byFace_.size(), 0);

    SolverAnswer answer;
    // Tiles leave in pairs of a face: a face of an odd count never goes.
    const bool odd = std::any_of(faceLeft_.begin(), faceLeft_.end(), [](int standing) { return standing % 2 != 0; });
    bool cleared = false;
    if (odd) {
        work_ = 1;
    } else {
        // Runs of growing length, each in another order of moves.
        long run = kFirstRun;
        for (uint64_t round = 0;; ++round, run *= 2) {
            shuffle_ = round == 0 ? 0 : Mix(round);
            runLimit_ = work_ + run;
            runOut_ = false;
            moves_.clear();
            cleared = Search(n, 0);
            if (cleared || outOfWork_ || !runOut_) break;
        }
    }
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
