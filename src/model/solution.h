#pragma once
#include <array>
#include <vector>

#include "model/board_solver.h"

#include "model/board_size.h"
#include "model/undo.h"

class TMahjong;

// The order in which the deal generator cleared the layout. The faces were
// dealt by walking that order backwards, so replaying it always clears the
// board.
class TSolution {
public:
    explicit TSolution(TMahjong& owner);

    BoardGrid<int> board{};  // every cell's tile value as dealt (-1 where no tile stands)
    std::array<TUndo, MaxUndos> history{};  // the cells in removal order, in pairs
    int currentStep = 0;  // entries already played; even between operations
    int numSteps = 0;     // entries, one per tile of the deal

    void InitHistory();
    void InitShowSolution();
    void ClearUndos();
    void StoreBoard();
    void RestoreOriginalBoard();
    void Forward();
    void Backward();

    // The board on show is a position along the solution: its removed tiles
    // are exactly those of the solution's first pairs (none removed counts).
    bool Applies() const;
    // The solution becomes `pairs` from the position on the board: a player
    // who went his own way is shown the way on from where he stands.
    void PlanFrom(const std::vector<SolverPair>& pairs);

private:
    TMahjong& mahjong_;
};
