#pragma once
#include <string>

// Program-wide values every part of the game reads.
inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;
inline constexpr int DefaultFadeLength = 500;  // ms

// Length of the logic tick being run, in ticks: 1.0 for whole ticks, the
// remaining fraction for the last tick of a frame.
extern float Delta;
// Sync argument of every flip; 1 when the configuration asks for VSync.
extern int FlipSync;
// Number of the start-up, graphics or file step in progress, shown in front
// of fatal messages.
extern int StartupStep;
// Clock reading taken when start-up finished loading its text, the start of
// the five seconds in which the logic runs even without the focus.
extern int StartTime;
// Folder of the resource archive, below the data folder.
extern std::string ResourcesPath;
