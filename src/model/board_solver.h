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
// three things that never change it: a face whose remaining tiles are all
// free is taken at once (freeing a tile never blocks another, so nothing is
// lost by taking them first); a position found hopeless is never searched
// again; a tile lying, directly or through the tiles between, on every
// other tile of its face has no partner left. The search stops at a work
// limit and then says so instead of guessing.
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
    struct BitsHash {
        size_t operator()(const Bits& bits) const;
    };

    bool Present(const Bits& bits, int i) const { return (bits[static_cast<size_t>(i) / 64] >> (i % 64)) & 1u; }
    static void Remove(Bits& bits, int i) { bits[static_cast<size_t>(i) / 64] &= ~(uint64_t{1} << (i % 64)); }
    bool Free(const Bits& present, int i) const;
    // A face left with a tile whose only partners lie on it.
    bool PartnerlessTile(const Bits& present) const;
    // Faces left with two tiles must take them together: such a pair that
    // has to go both before and after something else (through the tiles
    // lying on one another) never can.
    bool ForcedPairsLocked(const Bits& present) const;
    // Whether `top` lies on `bottom`, directly or through present tiles.
    bool LiesOn(const Bits& present, int top, int bottom) const;
    bool Search(Bits& present, int left);

    std::vector<SolverTile> tiles_;
    // Per tile, the tiles that can close its left side, its right side, lie
    // on it, and that it lies on.
    std::vector<std::vector<int>> leftOf_, rightOf_, above_, below_;
    std::vector<int> cone_;                 // tiles lying under each, directly or not
    std::vector<int> faceOf_;               // dense face number of each tile
    std::vector<std::vector<int>> byFace_;  // the tiles of each dense face
    std::unordered_set<Bits, BitsHash> hopeless_;
    std::vector<std::pair<int, int>> taken_;  // the pairs of the path searched
    // Scratch space of ForcedPairsLocked, kept to spare allocations.
    mutable std::vector<int> group_, indegree_, ready_;
    mutable std::vector<std::vector<int>> after_;
    long work_ = 0;
    long limit_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
    bool outOfWork_ = false;
};
