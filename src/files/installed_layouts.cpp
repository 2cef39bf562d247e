/*
 * Gives the fixed folders where other games install their boards, and keeps those in which
 * LayoutImporter::BoardFilesIn finds something. The list is built once, on the first call, and
 * shared by reference.
 */
#include "files/installed_layouts.h"

#include "files/layout_importer.h"
#include "platform/files.h"

const std::vector<std::string>& KnownLayoutFolders()
{
    static const std::vector<std::string> folders = {
        "/usr/share/kmahjongg/layouts",
        "/usr/share/gnome-mahjongg/maps",
        "/usr/share/games/xmahjongg/layouts",
    };
    return folders;
}

std::vector<std::string> FoldersWithBoards(const std::vector<std::string>& folders)
{
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        if (platform::FileType(folder) == platform::FileKind::Folder && !LayoutImporter::BoardFilesIn(folder).empty())
            found.push_back(folder);
    return found;
}
