#pragma once
#include <ostream>
#include <string>
#include <vector>

// `orielwyn --import PATH...`: the boards of other Mahjong games' files (or
// of the board files in folders) become board files of the player's own in
// `boardsFolder`, without a window. One line a board on `out`, "imported
// as NAME" or "refused: REASON". The status: 0 when every board was
// imported (or was there already), 1 when any was refused or nothing was
// found, 2 when the boards folder cannot be made (its reason on `errors`).
int ImportBoardFiles(const std::vector<std::string>& paths, const std::string& boardsFolder, std::ostream& out,
                     std::ostream& errors);

// The folder of the player's own boards, found as the game finds it when it
// runs.
std::string PlayerBoardsFolder();
