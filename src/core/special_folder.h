#pragma once
#include <string>

// The folder below which the game keeps the player's writable files, ending
// in "/", or "" when the system cannot give one.
std::string SpecialFolderPath();
