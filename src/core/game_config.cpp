// The game object's own configuration file and the crash guard around it.
#include <string>

#include "config/config_keys.h"
#include "config/ini_file.h"
#include "config/parse_int.h"
#include "core/game.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/system.h"

namespace {

// Integer settings, by key, in registration order; "Sound Driver" and
// "Profile Name" are the text ones.
struct IntSetting {
    const char* key;
    int TGame::*field;
};

constexpr IntSetting kIntSettings[] = {
    {"Full Screen", &TGame::FullScreen},
    {"Sound", &TGame::Sound},
    {"Music", &TGame::Music},
    {"Speech", &TGame::Speech},
    {"Sound Volume", &TGame::SoundVolume},
    {"Music Volume", &TGame::MusicVolume},
    {"Speech Volume", &TGame::SpeechVolume},
    {"Fade", &TGame::Fade},
    {"Particles", &TGame::Particles},
    {"Portal Splash", &TGame::PortalSplash},
    {"Portal Splash2", &TGame::PortalSplash2},
    {"Intro", &TGame::IntroShow},
    {"VSync", &TGame::VSync},
    {"Driver", &TGame::Driver},
    {"Full Screen Process Priority", &TGame::FullScreenProcess},
    {"Full Screen Thread Priority", &TGame::FullScreenThread},
    {"Windowed Process Priority", &TGame::WindowedProcess},
    {"Windowed Thread Priority", &TGame::WindowedThread},
    {"Region", &TGame::Region},
    {"Sub-Region", &TGame::SubRegion},
};

bool CreateEmptyFile(const std::string& path)
{
    return platform::WriteFileSafely(path, std::string());
}

bool Openable(const std::string& path)
{
    return platform::FileType(path) == platform::FileKind::File;
}

}  // namespace

void TGame::SetFullScreenForThisRun(bool full)
{
    configuredFullScreen_ = FullScreen;
    runFullScreen_ = full ? 1 : 0;
    FullScreen = runFullScreen_;
}

int TGame::IniFill()
{
    Ini.Clear();
    for (const char* key : kConfigKeys) {
        const std::string name = key;
        if (name == "Sound Driver") {
            Ini.Add(name, SoundDriver);
        } else if (name == "Profile Name") {
            Ini.Add(name, ProfileName);
        } else if (name == "Full Screen" && runFullScreen_ >= 0 && FullScreen == runFullScreen_) {
            Ini.Add(name, std::to_string(configuredFullScreen_));
        } else {
            for (const IntSetting& setting : kIntSettings)
                if (name == setting.key) Ini.Add(name, std::to_string(this->*setting.field));
        }
    }
    return 0;
}

int TGame::IniExtract()
{
    for (const TIniLine& line : Ini) {
        if (line.Name == IniUpper("Sound Driver")) {
            SoundDriver = line.Value;
        } else if (line.Name == IniUpper("Profile Name")) {
            ProfileName = line.Value;
        } else {
            for (const IntSetting& setting : kIntSettings)
                if (line.Name == IniUpper(setting.key)) this->*setting.field = ParseInt(line.Value);
        }
    }
    return 0;
}

int TGame::IniUpdate(int changed)
{
    IniFill();
    Ini.Save();
    // Marks the run as one that changed its settings: should it crash, the
    // next start goes back to the default configuration.
    if (changed) CreateEmptyFile(StatePath + "inichanged.dat");
    return 0;
}

int TGame::MakeGoodExit(const std::string& statePath)
{
    CreateEmptyFile(statePath + "GoodExit.dat");
    return 0;
}

int TGame::CheckGoodExit()
{
    if (Openable(StatePath + "GoodExit.dat")) {
        platform::DeleteFile(StatePath + "GoodExit.dat");
    } else if (Openable(StatePath + "inichanged.dat")) {
        // The last run crashed after changing its settings, perhaps to a
        // display mode that does not work here: start again from the
        // defaults, keeping only the player's name.
        const std::string path = ConfigBasePath() + ".ini";
        const std::string name = IniReadValue(path, "profile name");
        platform::DeleteFile(path);
        IniCopyWithValue(DataPrefix + "data/default.ini", path, "profile name", name);
        if (platform::System* system = platform::Get().system) system->MessageBox("Orielwyn", "Default ini file restored!");
    }
    platform::DeleteFile(StatePath + "inichanged.dat");
    return 0;
}
