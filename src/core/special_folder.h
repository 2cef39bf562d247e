#pragma once
#include <string>

// The folder below which the game keeps its writable files, ending in "/":
// $XDG_DATA_HOME, else $HOME/.local/share, else "" (the working folder).
std::string SpecialFolderPath();
