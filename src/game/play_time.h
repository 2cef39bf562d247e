#pragma once
#include <string>

// The play timer of the board in play, in clock milliseconds. It starts
// when a board is dealt or a saved game is loaded, stops when the board is
// cleared, and leaves out the time the game was paused.
extern int PlayTimeStart;
extern int PlayTimeStop;  // 0 while the timer runs

void ResetPlayTime();
void StopPlayTime();
// The elapsed time as "mm:ss".
std::string PlayTimeText();
// "mm:ss" of a number of milliseconds; minutes past 99 wrap to 00.
std::string FormatPlayTime(int milliseconds);
