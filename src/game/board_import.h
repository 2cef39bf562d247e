#pragma once
#include <string>
#include <vector>

#include "files/layout_importer.h"

// Importing other games' boards from inside the running game: files dropped
// on the window, or the boards of Mahjong games installed on this computer.
// They become the player's own boards, as `orielwyn --import` makes them.

// Imports into the player's boards folder, judged by the game's deal
// generator.
std::vector<ImportOutcome> ImportIntoPlayerBoards(const std::vector<std::string>& paths);

// What the player is told: how many boards were imported and, for those
// that were not, the file and why, at most kListedRefusals of them (a
// dialog holds no more) and how many more there were. Texts from the text
// table.
inline constexpr int kListedRefusals = 3;
std::string ImportMessage(const std::vector<ImportOutcome>& outcomes);
