#pragma once
#include <string>

// The game's own folder name below each of the desktop's base folders, and
// the name of its lock.
inline constexpr const char* kGameFolderName = "orielwyn";

// The three folders the game writes the player's files to, each ending in
// "/" (empty when the system cannot give the base folder):
//   config: the framework configuration, the options, the window size and
//           the game's own settings;
//   data:   saved games, the player's boards, high scores, the records of
//           cleared boards and the statistics;
//   state:  the markers one run leaves for the next (clean exit, changed
//           configuration).
struct PlayerFolders {
    std::string config;
    std::string data;
    std::string state;
    bool operator==(const PlayerFolders&) const = default;
};

// The desktop's folders for this player: $XDG_CONFIG_HOME/orielwyn/,
// $XDG_DATA_HOME/orielwyn/ and $XDG_STATE_HOME/orielwyn/.
PlayerFolders DesktopPlayerFolders();

// The one folder older versions kept everything in, below the data home.
std::string OldPlayerFolder();

// The folder below which the game keeps the player's writable files, ending
// in "/", or "" when the system cannot give one (the data home).
std::string SpecialFolderPath();
