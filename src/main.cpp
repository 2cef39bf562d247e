// The program: finds the game's folder, installs the real platform (SDL for
// the window, drawing and input; OpenAL Soft for sound) and runs the game.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/game_root.h"
#include "app/import_command.h"
#include "app/solve_command.h"
#include "app/startup.h"
#include "core/application_file.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/openal/openal_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/services.h"

namespace {

std::string ProgramFile(const char* argv0)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self.string();
    return platform::AbsolutePath(argv0 ? argv0 : "orielwyn");
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered without a window or sound.
    if (argc == 3 && std::strcmp(argv[1], "--solve") == 0) return SolveSavedGameFile(argv[2], std::cout, std::cerr);
    if (argc >= 2 && std::strcmp(argv[1], "--import") == 0) {
        std::vector<std::string> paths(argv + 2, argv + argc);
        if (paths.empty()) {
            std::cerr << "orielwyn: --import needs the files or folders to import\n";
            return 1;
        }
        return ImportBoardFiles(paths, PlayerBoardsFolder(), std::cout, std::cerr);
    }

    const std::string program = ProgramFile(argv[0]);
    SetApplicationFile(program);
    // Data paths are relative: the game's folder becomes the working folder.
    const std::string root = FindGameRoot(platform::ExtractDir(program), ORIELWYN_SOURCE_ROOT);
    if (!root.empty()) platform::ChangeDir(root);

    // A development build makes its archive below its own folder, next to
    // the program, and that one is the newest; an installed game keeps it
    // with its data.
    TWorldPlaces places;
    const std::string beside = platform::ExtractDir(program) + "/data/resources/";
    if (platform::FileType(beside + "data.pak") == platform::FileKind::File) places.resourcesPath = beside;

    // For the benchmark: what loading the program and its libraries took.
    platform::Trace("main");
    platform::SdlPlatform sdl;
    platform::OpenALAudioDevice audio;
    platform::Get().audio = &audio;
    const int code = RunGame(places);
    platform::Get().audio = nullptr;
    return code;
}
