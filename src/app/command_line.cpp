/*
 * Turns the arguments after the program's name into one CommandLine, scanning them left to right.
 * A help flag anywhere returns a fresh Help result at once, dropping whatever came before it. The
 * window flags and the version flag only set fields and let the scan go on. --solve and --import
 * take every later argument as their paths and end the scan. Any other word ends it with a Wrong
 * result. VersionText and HelpText give the texts that the Help and Version actions print.
 */
#include "app/command_line.h"

#include "base/version.h"

namespace {

CommandLine Wrong(const std::string& error)
{
    CommandLine line;
    line.action = CommandLine::Action::Wrong;
    // Every error line starts with the program's name, as in "orielwyn: unknown option '--fast'".
    line.error = "orielwyn: " + error;
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Asking for help wins over anything else on the line.
            CommandLine help;
            help.action = CommandLine::Action::Help;
            return help;
        }
        // Version only sets the action, so later words are still checked, and a later --help still
        // wins.
        if (arg == "--version" || arg == "-V") {
            line.action = CommandLine::Action::Version;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            const bool full = arg == "--fullscreen";
            // Repeating the same choice is accepted; only contradicting an earlier one fails. For
            // example, "--windowed --windowed" gives windowed, while "--fullscreen --windowed"
            // gives Wrong.
            if (line.fullScreen && *line.fullScreen != full)
                return Wrong("--fullscreen and --windowed cannot both be given");
            line.fullScreen = full;
        } else if (arg == "--solve" || arg == "--import") {
            // After a version flag only the --solve or --import word itself is skipped, and the
            // words after it are scanned as usual. For example, "-V --solve x" ends as Wrong:
            // unexpected argument 'x'.
            if (line.action == CommandLine::Action::Version) continue;
            const bool solve = arg == "--solve";
            // Everything after the option becomes a path, even words that look like options. For
            // example, "--import a --fullscreen" gives the paths "a" and "--fullscreen".
            line.paths.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            if (line.paths.empty())
                return Wrong(solve ? "--solve needs the saved game to solve"
                                   : "--import needs the files or folders to import");
            if (solve && line.paths.size() > 1) return Wrong("--solve takes one saved game");
            line.action = solve ? CommandLine::Action::Solve : CommandLine::Action::Import;
            return line;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Wrong("unknown option '" + arg + "'");
        } else {
            return Wrong("unexpected argument '" + arg + "'");
        }
    }
    // An empty argument list gives Play, with fullScreen left unset.
    return line;
}

std::string VersionText()
{
    return std::string("orielwyn ") + kOrielwynVersion;
}

std::string HelpText()
{
    return "Usage: orielwyn [--fullscreen | --windowed]\n"
           "       orielwyn --solve SAVED-GAME\n"
           "       orielwyn --import FILE-OR-FOLDER...\n"
           "Orielwyn, a Mahjong solitaire game: remove pairs of matching free tiles until the board is empty.\n"
           "\n"
           "Options:\n"
           "  --fullscreen      play this run on the whole screen\n"
           "  --windowed        play this run in a window\n"
           "  --solve FILE      tell whether a saved game can still be cleared, and how\n"
           "  --import PATH...  make boards of your own from other games' layout files\n"
           "  -h, --help        show this help and end\n"
           "  -V, --version     show the version and end\n"
           "\n"
           "Files:\n"
           "  $XDG_CONFIG_HOME/orielwyn/  settings (default ~/.config/orielwyn)\n"
           "  $XDG_DATA_HOME/orielwyn/    saved games, boards, high scores, statistics\n"
           "                              (default ~/.local/share/orielwyn)\n"
           "  $XDG_STATE_HOME/orielwyn/   the clean-exit marker (default ~/.local/state/orielwyn)\n"
           "\n"
           "Exit status: 0 when all went well, 1 when the game could not start or a command failed,\n"
           "2 for a mistake on the command line.\n";
}
