#pragma once
#include <ostream>
#include <string>

#include "model/board_solver.h"

// `orielwyn --solve FILE`: whether the saved game in FILE can still be
// cleared, without a window. Prints "can be cleared" and the pairs in the
// order they are taken, one pair a line as "x,y,layer x,y,layer";
// "cannot be cleared"; or "unknown" when the search gave up. The status:
// 0, 1, 2 for these, 3 for a file that cannot be read or is damaged (its
// reason on `errors`).
int SolveSavedGameFile(const std::string& path, std::ostream& out, std::ostream& errors,
                       long workLimit = BoardSolver::kDefaultWorkLimit);
