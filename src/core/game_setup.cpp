// Folders and the configuration part of start-up of the game object.
#include "base/error.h"
#include "base/globals.h"
#include "base/system_info.h"
#include "core/application_file.h"
#include "core/game.h"
#include "core/special_folder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/services.h"

std::string TGame::ConfigBasePath() const
{
    const std::string app = ApplicationFile();
    if (UseCorrectPath) return SubPath + platform::StripExt(platform::StripDir(app));
    return platform::StripExt(app);
}

int TGame::SetDefaultPaths()
{
    SetImagePath(DataPrefix + "Data/graphics");
    SetSoundPath(DataPrefix + "Data/sound");
    SetMusicPath(DataPrefix + "Data/music");
    SetMenuPath(DataPrefix + "Data/menus");
    SetProfilePath(UseCorrectPath ? std::string("profiles") : DataPrefix + "Data/profiles");
    SetTextPath(DataPrefix + "Data/text");
    return 0;
}

int TGame::SetSubPath(const std::string& path)
{
    SubPath = path.empty() ? std::string() : AddSlash(path);
    if (UseCorrectPath) {
        SubPath = SpecialFolderPath() + SubPath;
        ApplySubPath();
    }
    return 0;
}

int TGame::SetSubPathWrapper(const std::string& path)
{
    SetDefaultPaths();
    SetSubPath(path);
    return 0;
}

void TGame::SetPlayerFolders(const PlayerFolders& folders)
{
    SetDefaultPaths();
    SubPath = folders.config;
    SetProfilePath(folders.data);
    DataPath = ProfilePath;
    StatePath = folders.state;
}

int TGame::ApplySubPath()
{
    SetProfilePath(SubPath + ProfilePath);
    return 0;
}

int TGame::SetImagePath(const std::string& path)
{
    ImagePath = AddSlash(path);
    return 0;
}

int TGame::SetSoundPath(const std::string& path)
{
    SoundPath = AddSlash(path);
    return 0;
}

int TGame::SetMusicPath(const std::string& path)
{
    MusicPath = AddSlash(path);
    return 0;
}

int TGame::SetMenuPath(const std::string& path)
{
    MenuPath = AddSlash(path);
    return 0;
}

int TGame::SetProfilePath(const std::string& path)
{
    ProfilePath = AddSlash(path);
    return 0;
}

int TGame::SetTextPath(const std::string& path)
{
    TextPath = AddSlash(path);
    return 0;
}

int TGame::Init(int /*soundDriverChoice: the game always plays through OpenAL*/)
{
    StartupStep = 1;
    if (platform::Clock* clock = platform::Get().clock) platform::Rng().Seed(static_cast<uint32_t>(clock->Millisecs()));

    StartupStep = 1001;
    // The player's folders are made for the player alone; one that exists
    // keeps the access it has.
    if (UseCorrectPath) {
        for (const std::string* folder : {&SubPath, &DataPath, &StatePath}) {
            if (folder->empty() || platform::ReadDir(*folder)) continue;
            StartupStep = 1002;
            if (!platform::CreateDir(*folder, true, platform::kPrivateFolderMode) || !platform::ReadDir(*folder))
                ErrorMessage("Cannot create shared data folder " + *folder, 1);
        }
    }

    // A save cut off by a crash left its temporary file behind; the file it
    // was to replace is still whole.
    platform::RemoveInterruptedSaves(SubPath);
    if (!DataPath.empty() && DataPath != ProfilePath) platform::RemoveInterruptedSaves(DataPath);

    StartupStep = 3;
    Ini.FileName = ConfigBasePath();
    StartupStep = 4;
    IniFill();
    StartupStep = 5;
    const std::string defaultIni = DataPrefix + "data/Default.ini";
    if (platform::FileType(Ini.Path()) == platform::FileKind::None &&
        platform::FileType(defaultIni) == platform::FileKind::File) {
        StartupStep = 5012;
        platform::CopyFile(defaultIni, Ini.Path());
    }
    StartupStep = 5001;
    Ini.Load();
    StartupStep = 6;
    IniExtract();

    StartupStep = 6001;
    if (!platform::ReadDir(ProfilePath)) {
        StartupStep = 6002;
        if (!platform::CreateDir(ProfilePath, true, platform::kPrivateFolderMode) || !platform::ReadDir(ProfilePath))
            ErrorMessage("Cannot create shared profiles folder " + ProfilePath, 1);
    }
    platform::RemoveInterruptedSaves(ProfilePath);

    StartupStep = 7;
    SetFlipSync();
    StartupStep = 8002;
    OSVersion = GetOSName();
    StartupStep = 8004;
    FixedRateLogic.Create();
    return 0;
}

int TGame::OpenSound()
{
    StartupStep = 8003;
    // Whatever the configuration named (the file keeps its key), the game
    // plays through OpenAL; a machine without a device runs silently.
    SoundDriver = "OpenAL Generic Software";
    ChangeSoundDriver(SoundDriver, 0);
    StartupStep = 2;
    AllocateAudioChannels();
    return 0;
}
