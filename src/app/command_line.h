#pragma once
#include <optional>
#include <string>
#include <vector>

// What the player asked for on the command line.
struct CommandLine {
    enum class Action {
        Play,     // start the game
        Help,     // print the usage and end (status 0)
        Version,  // print the version and end (status 0)
        Solve,    // --solve FILE: judge a saved game, without a window
        Import,   // --import PATH...: import boards, without a window
        Wrong,    // a mistake in the options: `error` says which (status 2)
    };
    Action action = Action::Play;
    // --fullscreen or --windowed: this run only, the settings keep theirs.
    std::optional<bool> fullScreen;
    // The file of --solve, the files and folders of --import.
    std::vector<std::string> paths;
    // For Wrong: one line naming the mistake, e.g.
    // "orielwyn: unknown option '--fast'".
    std::string error;
};

// Reads the arguments after the program's name. Options may come in any
// order; --solve and --import take the rest of the line as their files.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The exit statuses the program ends with.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the game could not start, or a command failed
inline constexpr int kExitUsage = 2;    // a mistake on the command line

// The text --help prints: usage, every option, the folders and the exit
// statuses.
std::string HelpText();
// The line --version prints: "orielwyn " + the version.
std::string VersionText();
// The line after a mistake, pointing at --help.
inline constexpr const char* kTryHelp = "Try 'orielwyn --help' for more information.";
