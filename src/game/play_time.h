#pragma once
#include <cstdint>
#include <string>

// The player's clock for the board in play. It starts when a board starts
// (ResetPlayTime), stops when the board is cleared (StopPlayTime), and never
// counts the time the game spends paused or in the background.
extern int32_t PlayTimeStart;  // clock time (ms) the play time started counting
extern int32_t PlayTimeStop;   // clock time it was stopped; 0 while it runs

void ResetPlayTime();
void StopPlayTime();
// Milliseconds played, without pauses.
int32_t PlayTimeElapsed();
// The play time as "mm:ss".
std::string PlayTimeText();
// "mm:ss" of a number of milliseconds; minutes past 99 wrap to 00.
std::string FormatPlayTime(int32_t ms);
