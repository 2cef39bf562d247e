/*
 * Works out where the player's files live: three folders named after the game below the desktop's
 * config, data and state homes, and the single folder older versions used below the shared data
 * folder.
 */
#include "core/special_folder.h"

#include "platform/os.h"

namespace {

std::string Below(platform::XdgHome home)
{
    const std::string base = platform::XdgHomeFolder(home);
    // An empty base gives an empty path rather than a bare game folder name, so callers can tell
    // that no folder exists.
    return base.empty() ? std::string() : base + kGameFolderName + "/";
}

}  // namespace

PlayerFolders DesktopPlayerFolders()
{
    return {Below(platform::XdgHome::Config), Below(platform::XdgHome::Data), Below(platform::XdgHome::State)};
}

std::string OldPlayerFolder()
{
    const std::string base = platform::SharedDataFolder();
    return base.empty() ? std::string() : base + "Pelorin Games/Orielwyn/";
}

std::string SpecialFolderPath()
{
    return platform::SharedDataFolder();
}
