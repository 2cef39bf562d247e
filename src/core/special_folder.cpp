#include "core/special_folder.h"

#include <cstdlib>

#include "core/game.h"

std::string SpecialFolderPath()
{
    // Only absolute paths count, as the XDG rules say; a relative value would
    // move the player's files whenever the game is started from elsewhere.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return AddSlash(data);
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return AddSlash(std::string(home) + "/.local/share");
    return std::string();
}
