#pragma once
#include <string>

// The operating system's name as the game words its messages; never one of
// the old Windows names the folder set-up and the settings writer treat
// specially.
std::string GetOSName();
