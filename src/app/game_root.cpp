#include "app/game_root.h"

#include "core/game.h"
#include "platform/files.h"

bool IsGameRoot(const std::string& dir)
{
    if (dir.empty()) return false;
    const std::string base = AddSlash(dir);
    return platform::FileType(base + "data") == platform::FileKind::Folder &&
           platform::FileType(base + "boards") == platform::FileKind::Folder;
}

std::string FindGameRoot(const std::string& programDir, const std::string& fallback)
{
    if (IsGameRoot(programDir)) return programDir;
    if (!programDir.empty()) {
        std::string trimmed = programDir;
        while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
        const std::string parent = platform::ExtractDir(trimmed);
        if (IsGameRoot(parent)) return parent;
        // Installed: the program in <prefix>/bin (or games), its data in
        // <prefix>/share/orielwyn.
        const std::string installed = AddSlash(parent) + kInstalledDataFolder;
        if (IsGameRoot(installed)) return installed;
    }
    if (IsGameRoot(fallback)) return fallback;
    return std::string();
}
