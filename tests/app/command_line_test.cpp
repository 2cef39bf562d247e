// The command line: what each option asks for, and the one line a mistake
// gets (the program then ends with status 2).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "base/version.h"

namespace {

using Action = CommandLine::Action;

// Each case lists the arguments and the expected action, full-screen choice (nullopt when neither
// flag is given) and paths. Every case must parse without an error.
TEST(CommandLine, OptionsAndWhatTheyAskFor)
{
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::optional<bool> fullScreen;
        std::vector<std::string> paths;
    };
    // These cases show that repeating a flag is accepted, that an option given next to Version is
    // still recorded, and that everything after --import is a path, even "--odd name".
    const Case cases[] = {
        {{}, Action::Play, std::nullopt, {}},
        {{"--fullscreen"}, Action::Play, true, {}},
        {{"--windowed"}, Action::Play, false, {}},
        {{"--windowed", "--windowed"}, Action::Play, false, {}},
        {{"--help"}, Action::Help, std::nullopt, {}},
        {{"-h"}, Action::Help, std::nullopt, {}},
        // Help wins wherever it stands, even after a mistake's place.
        {{"--windowed", "--help"}, Action::Help, std::nullopt, {}},
        {{"--version"}, Action::Version, std::nullopt, {}},
        {{"-V", "--windowed"}, Action::Version, false, {}},
        {{"--solve", "a.dat"}, Action::Solve, std::nullopt, {"a.dat"}},
        {{"--import", "a.lay", "dir", "--odd name"}, Action::Import, std::nullopt, {"a.lay", "dir", "--odd name"}},
        {{"--windowed", "--import", "x"}, Action::Import, false, {"x"}},
    };
    for (const Case& c : cases) {
        std::string line;
        // The trace shows the arguments joined by spaces, so a failing case can be told apart.
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const CommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.fullScreen, c.fullScreen);
        EXPECT_EQ(parsed.paths, c.paths);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    }
}

// Each mistake gives Action::Wrong and exactly one message, prefixed with the program name, as the
// header comment expects.
TEST(CommandLine, AMistakeNamesItself)
{
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A plain argument with no --solve or --import before it counts as unexpected. Conflicting
    // display flags and a wrong count of saved games each have their own message.
    const Case cases[] = {
        {{"--fast"}, "orielwyn: unknown option '--fast'"},
        {{"--windowed", "-x"}, "orielwyn: unknown option '-x'"},
        {{"--full-screen"}, "orielwyn: unknown option '--full-screen'"},
        {{"board.board"}, "orielwyn: unexpected argument 'board.board'"},
        {{"--fullscreen", "--windowed"}, "orielwyn: --fullscreen and --windowed cannot both be given"},
        {{"--solve"}, "orielwyn: --solve needs the saved game to solve"},
        {{"--solve", "a.dat", "b.dat"}, "orielwyn: --solve takes one saved game"},
        {{"--import"}, "orielwyn: --import needs the files or folders to import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.action, Action::Wrong);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLine, HelpAndVersionTexts)
{
    // The version line is the program name, a space and the version constant, and the constant
    // must contain a dot.
    EXPECT_EQ(VersionText(), std::string("orielwyn ") + kOrielwynVersion);
    EXPECT_NE(std::string(kOrielwynVersion).find('.'), std::string::npos);
    const std::string help = HelpText();
    // The help text must name every option and the three XDG folders.
    for (const char* part : {"Usage: orielwyn", "--fullscreen", "--windowed", "--solve", "--import", "--help",
                             "--version", "$XDG_CONFIG_HOME/orielwyn/", "$XDG_DATA_HOME/orielwyn/",
                             "$XDG_STATE_HOME/orielwyn/", "Exit status"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // The help ends with a newline, so printing it adds nothing.
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
