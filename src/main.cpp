// The program: reads the command line, finds the game's folder, installs the
// real platform (SDL for the window, drawing and input; OpenAL Soft for
// sound) and runs the game.
//
// Built twice: the development program (ORIELWYN_SOURCE_ROOT set) finds its
// data in the tree it was built from; the installed one knows no build or
// source folder and looks only where it is installed.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/game_root.h"
#include "app/import_command.h"
#include "app/solve_command.h"
#include "app/startup.h"
#include "core/application_file.h"
#include "core/player_files_move.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/openal/openal_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/services.h"

namespace {

#ifdef ORIELWYN_SOURCE_ROOT
constexpr const char* kSourceRoot = ORIELWYN_SOURCE_ROOT;
#else
constexpr const char* kSourceRoot = "";
#endif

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
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    // Answered without a window or sound.
    switch (line.action) {
    case CommandLine::Action::Help:
        std::cout << HelpText();
        return kExitOk;
    case CommandLine::Action::Version:
        std::cout << VersionText() << '\n';
        return kExitOk;
    case CommandLine::Action::Wrong:
        std::cerr << line.error << '\n' << kTryHelp << '\n';
        return kExitUsage;
    case CommandLine::Action::Solve:
        return SolveSavedGameFile(line.paths.front(), std::cout, std::cerr);
    case CommandLine::Action::Import: {
        // The boards go beside the player's others: an older version's
        // folder moves first.
        const std::string note = PlayerFilesMove::Message(MoveOldPlayerFiles(), OldPlayerFolder());
        if (!note.empty()) std::cerr << "orielwyn: " << note << '\n';
        return ImportBoardFiles(line.paths, PlayerBoardsFolder(), std::cout, std::cerr);
    }
    case CommandLine::Action::Play:
        break;
    }

    const std::string program = ProgramFile(argc > 0 ? argv[0] : nullptr);
    SetApplicationFile(program);
    const GameRootSearch root = FindGameRoot(platform::ExtractDir(program), kSourceRoot);

    // For the benchmark: what loading the program and its libraries took.
    platform::Trace("main");
    platform::SdlPlatform sdl;
    if (!sdl.display.Ready()) {
        std::cerr << "orielwyn: cannot open the display";
        if (const char* display = std::getenv("DISPLAY"); display && *display) std::cerr << " '" << display << "'";
        if (!sdl.display.LastError().empty()) std::cerr << " (" << sdl.display.LastError() << ")";
        std::cerr << '\n';
        return kExitFailure;
    }
    if (root.found.empty()) {
        sdl.system.FatalMessageBox("Orielwyn", MissingDataMessage(root.searched));
        return kExitFailure;
    }
    // Data paths are relative: the game's folder becomes the working folder.
    platform::ChangeDir(root.found);

    TWorldPlaces places;
    places.fullScreen = line.fullScreen;
#ifdef ORIELWYN_SOURCE_ROOT
    // A development build makes its archive below its own folder, next to
    // the program, and that one is the newest; an installed game keeps it
    // with its data.
    const std::string beside = platform::ExtractDir(program) + "/data/resources/";
    if (platform::FileType(beside + "data.pak") == platform::FileKind::File) places.resourcesPath = beside;
#endif

    platform::OpenALAudioDevice audio;
    platform::Get().audio = &audio;
    const int code = RunGame(places);
    platform::Get().audio = nullptr;
    return code;
}
