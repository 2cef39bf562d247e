#pragma once
#include <string>

struct TBoardRecord;

// The board statistics as the game screens keep them. Only boards dealt from
// their files count: the editor's board and a game continued from a saved
// game (whose name is no board's) are left out.

// A dealt board begins play: from the board selection, as the next board,
// reshuffled or restarted.
void CountGameStarted();
// The player has cleared the board; the play time has stopped.
void CountGameWon();

// The line under the selected board's tile count, from the text table:
// "Won 3 of 5 · best 04:12 · 1840 points", or that it was never played.
std::string BoardStatisticsText(const TBoardRecord& record);
