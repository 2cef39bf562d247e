#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/board_size.h"
#include "model/tile.h"

// Whether a position can still be cleared, by the game's own rules: a tile
// is free when nothing lies on it (no tile of the layer above overlaps it)
// and its left or its right side is open; two free tiles showing the same
// face (flowers and seasons only their twin) are removed together.
//
// The answer comes from a search over the pairs that can be taken, with
// things that never change it: a face whose remaining tiles are all free is
// taken at once (freeing a tile never blocks another, so nothing is lost by
// taking them first); a position found hopeless is never searched again;
// a tile lying, directly or through the tiles between, on or under every
// other tile of its face has no partner left, nor has a face of four whose
// every pairing puts a tile on its partner; pairs that must each go before
// the other never go. The position is kept up to date as tiles come and
// go (how many tiles lie on each, close its sides), so a step costs little.
// A run that takes long starts again with the moves in another order, up to
// the work limit, where the search says so instead of guessing.
//
// Pure: no drawing, no clock, no globals; the same position gives the same
// answer and the same pairs every time (unless stopped from outside).

// One tile of a position: its anchor cell and its face.
struct SolverTile {
    int x = 0, y = 0, d = 0;
    int face = 0;  // tiles of equal face pair up
};

struct SolverCell {
    int x = 0, y = 0, d = 0;
    bool operator==(const SolverCell&) const = default;
};

struct SolverPair {
    SolverCell first, second;
};

enum class Solvability {
    Clearable,  // the pairs clear the board
    Hopeless,   // no order of moves clears it
    Unknown,    // the work limit came first
};

struct SolverAnswer {
    Solvability verdict = Solvability::Unknown;
    std::vector<SolverPair> pairs;  // for Clearable: the pairs in the order they are taken
    long work = 0;                  // positions looked at
};

class BoardSolver {
public:
    // About a second of searching on a desktop machine.
    static constexpr long kDefaultWorkLimit = 2'000'000;

    // The tiles of a position; at most NumTiles, each on its own cell.
    explicit BoardSolver(const std::vector<SolverTile>& tiles);

    // With `stop`, the search ends as Unknown soon after it turns true (a
    // search run beside the game, no longer wanted).
    SolverAnswer Solve(long workLimit = kDefaultWorkLimit, const std::atomic<bool>* stop = nullptr);

    // The tiles standing on a board grid of tile values (-1 none), each
    // with the face the tile set gives its value.
    static std::vector<SolverTile> TilesOf(const BoardGrid<int>& values, const std::array<TTile, NumTiles>& tileSet);
    // The face of a tile of the set: equal for tiles that pair up.
    static int FaceOf(const TTile& tile) { return tile.tileType * 64 + tile.number; }

private:
    static constexpr int kWords = (NumTiles + 63) / 64;
    using Bits = std::array<uint64_t, kWords>;
    // A position in the table of hopeless ones: its tiles and their
    // Zobrist hash, kept up to date as tiles come and go.
    struct Key {
        Bits bits;
        uint64_t hash;
        bool operator==(const Key& other) const { return bits == other.bits; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const { return static_cast<size_t>(key.hash); }
    };
    struct Move {
        int a, b, weight;
    };

    static bool Has(const Bits& bits, int i) { return (bits[static_cast<size_t>(i) / 64] >> (i % 64)) & 1u; }
    bool Present(int i) const { return Has(present_, i); }
    bool Free(int i) const
    {
        const size_t k = static_cast<size_t>(i);
        return aboveCount_[k] == 0 && (leftCount_[k] == 0 || rightCount_[k] == 0);
    }
    void Take(int i);
    void PutBack(int i);
    // Whether `top` lies on `bottom`, directly or through the tiles between
    // (which stand as long as the top one does).
    bool LiesOn(int top, int bottom) const { return Has(lower_[static_cast<size_t>(top)], bottom); }
    bool Apart(int a, int b) const { return !LiesOn(a, b) && !LiesOn(b, a); }
    // A face whose tiles left cannot all pair up: a tile that lies on, or
    // under, every other tile of its face; four tiles of which every way of
    // pairing puts one on its partner.
    bool UnpairableFace() const;
    // Faces left with two tiles must take them together: such pairs that
    // have to go both before and after one another (through the tiles
    // lying on one another) never can.
    bool ForcedPairsLocked() const;
    bool Search(int left, int depth);

    std::vector<SolverTile> tiles_;
    // Per tile, the tiles that can close its left side, its right side, lie
    // on it, and that it lies on; the tiles whose left (right) side it closes.
    std::vector<std::vector<int>> leftOf_, rightOf_, above_, below_, closesLeft_, closesRight_;
    std::vector<Bits> lower_;               // tiles lying under each, directly or not
    std::vector<int> cone_;                 // how many
    std::vector<int> faceOf_;               // dense face number of each tile
    std::vector<std::vector<int>> byFace_;  // the tiles of each dense face
    std::vector<uint64_t> zobrist_;         // each tile's share of a position's hash
    int maxPerFace_ = 0;

    // The position searched: its tiles, hash, and per tile the standing
    // tiles on it and beside it; per face, the tiles standing.
    Bits present_{};
    uint64_t hash_ = 0;
    std::vector<int> aboveCount_, leftCount_, rightCount_, faceLeft_;

    std::unordered_set<Key, KeyHash> hopeless_;
    std::vector<std::pair<int, int>> taken_;  // the pairs of the path searched
    // Scratch space of the search, by depth, kept to spare allocations.
    std::vector<int> freeTiles_;  // per depth: faces x maxPerFace_ free tiles
    std::vector<int> freeCount_;  // per depth: free tiles per face
    std::vector<Move> moves_;     // a stack: each depth's moves above its parent's
    mutable std::vector<int> forced_, order_, indegree_;
    long work_ = 0;
    long limit_ = 0;
    // The search restarts with its moves in another order when a run has
    // looked at runLimit_ positions: a way to clear the board that the
    // first order leaves for last often comes early in another. Positions
    // proven hopeless stay known from run to run.
    long runLimit_ = 0;
    uint64_t shuffle_ = 0;  // 0: the moves in their own order
    bool runOut_ = false;
    const std::atomic<bool>* stop_ = nullptr;
    bool outOfWork_ = false;
};
