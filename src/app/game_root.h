#pragma once
#include <string>
#include <vector>

// The game's root is the folder holding "data" and "boards" (in any letter
// case). An installed program looks in one place only: kInstalledDataFolder
// below the folder above its own (/usr/games/orielwyn: /usr/share/orielwyn).
// A development build, which knows the source tree it was built from, looks
// next to the program, then one folder up (a build folder inside the source
// tree), then in `sourceRoot`.
struct GameRootSearch {
    std::string found;                  // empty when no folder held both
    std::vector<std::string> searched;  // the folders looked in, in order
};

// `sourceRoot` is empty for an installed program.
GameRootSearch FindGameRoot(const std::string& programDir, const std::string& sourceRoot);

// Where `cmake --install` puts the game's data, relative to the prefix.
inline constexpr const char* kInstalledDataFolder = "share/orielwyn";

// Whether `dir` holds the "data" and "boards" folders (in any letter case).
bool IsGameRoot(const std::string& dir);

// The one message for a game whose data is nowhere, naming every folder
// looked in.
std::string MissingDataMessage(const std::vector<std::string>& searched);
