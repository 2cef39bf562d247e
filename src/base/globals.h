#pragma once
#include <string>

// The facts every floor of the game reads: the logical drawing area, the
// default fade, the tick being run and how milliseconds become ticks. This
// header includes nothing of the game, so any folder may use it.
inline constexpr int ScreenWidth = 800;
inline constexpr int ScreenHeight = 600;
inline constexpr int DefaultFadeLength = 500;  // ms

// One logic tick lasts this many milliseconds; every duration is counted in
// ticks.
inline constexpr float kTickMs = 5.0f;
inline constexpr float MsToTicks(float milliseconds) { return milliseconds / kTickMs; }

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
// Folder of the resource archive.
extern std::string ResourcesPath;
