/*
 * Finds the folder that holds the game's data. IsGameRoot tests a folder for both the "data" and
 * "boards" subfolders. FindGameRoot builds its candidate list by whether a source root is known,
 * tries the candidates in order, records each one it tries, and stops at the first match.
 * MissingDataMessage turns that record into the text shown when nothing matched.
 */
#include "app/game_root.h"

#include "core/game.h"
#include "platform/files.h"

bool IsGameRoot(const std::string& dir)
{
    // An empty name is never a root.
    if (dir.empty()) return false;
    const std::string base = AddSlash(dir);
    return platform::FileType(base + "data") == platform::FileKind::Folder &&
           platform::FileType(base + "boards") == platform::FileKind::Folder;
}

namespace {

// Trailing separators are stripped first, keeping a lone "/", so that the parent is taken of the
// folder itself.
std::string ParentOf(std::string dir)
{
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return platform::ExtractDir(dir);
}

std::string WithoutSlash(std::string dir)
{
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

}  // namespace

GameRootSearch FindGameRoot(const std::string& programDir, const std::string& sourceRoot)
{
    std::vector<std::string> candidates;
    if (sourceRoot.empty()) {
        if (!programDir.empty()) candidates.push_back(AddSlash(ParentOf(programDir)) + kInstalledDataFolder);
    } else {
        if (!programDir.empty()) {
            candidates.push_back(WithoutSlash(programDir));
            candidates.push_back(ParentOf(programDir));
        }
        candidates.push_back(WithoutSlash(sourceRoot));
    }
    GameRootSearch search;
    for (const std::string& dir : candidates) {
        // Empty candidates are skipped and do not appear in the searched list.
        if (dir.empty()) continue;
        search.searched.push_back(dir);
        if (IsGameRoot(dir)) {
            search.found = dir;
            break;
        }
    }
    return search;
}

std::string MissingDataMessage(const std::vector<std::string>& searched)
{
    std::string text = "The game's data (the folders \"data\" and \"boards\") is not installed. Looked in:";
    for (const std::string& dir : searched) text += "\n  " + dir;
    // The list is empty only for an installed program whose own folder is unknown.
    if (searched.empty()) text += " (nowhere: the program's own folder is unknown)";
    return text + "\nPlease reinstall Orielwyn.";
}
