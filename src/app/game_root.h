#pragma once
#include <string>

// The game's root is the folder holding "data" and "boards". It is looked for
// next to the program, then one folder up (a build folder inside the source
// tree), then at `fallback` (the source tree the program was built from).
// Empty when none of them holds both.
std::string FindGameRoot(const std::string& programDir, const std::string& fallback);

// Whether `dir` holds the "data" and "boards" folders (in any letter case).
bool IsGameRoot(const std::string& dir);
