#pragma once
#include <exception>
#include <string>

#include "app/program_world.h"

// Runs the game from the first start-up step to the end of the main loop,
// inside the one handler that turns any raised error into the top-level
// report. Every way of ending passes through ShutDown. Returns the exit code:
// 0 for an ordinary end, 1 when the run ended in a reported error.
//
// The platform (clock, drawing layer, system, audio) must be installed in
// platform::Get() first; the working folder must be the game's root.
int RunGame(const TWorldPlaces& places = {});

// The single exit routine: clean-exit marker, sound channels, system
// pointer, options. Never raises; the caller ends the process with code 0.
void ShutDown();

// The text of the top-level report: a runtime error gets "(" + step + ") "
// in front unless the step is 0; anything else is shown as it is.
std::string TopLevelReportText(std::exception_ptr error, int step);

// Closes the display, shows the system pointer and the report's message box.
void TopLevelReport(std::exception_ptr error);

// Name of the single-instance lock: orielwyn.lock in the runtime folder.
inline constexpr const char* kInstanceLockName = "orielwyn";
