#pragma once
#include <string>

// The game's root is the folder holding "data" and "boards". It is looked for
// next to the program, then one folder up (a build folder inside the source
// tree), then in the installed place (kInstalledDataFolder below the folder
// above the program's), then at `fallback` (the source tree the program was
// built from). Empty when none of them holds both.
std::string FindGameRoot(const std::string& programDir, const std::string& fallback);

// Where `cmake --install` puts the game's data, relative to the prefix.
inline constexpr const char* kInstalledDataFolder = "share/orielwyn";

// Whether `dir` holds the "data" and "boards" folders (in any letter case).
bool IsGameRoot(const std::string& dir);
