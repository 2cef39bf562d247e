#pragma once
#include <string>
#include <vector>

#include "core/special_folder.h"

// Moves a player's files from the one folder older versions kept them in
// to the desktop's three folders, once, at the first start of this
// version. Nothing is lost however the move is cut short (a crash, a full
// disk, the power going):
//   1. every file is copied to its new place (written whole, or not at all,
//      with no wider access than the original) and read back;
//   2. only when every copy is there and equal to its original, the
//      originals are deleted, then the emptied old folders.
// A later start finds the rest and goes on where the last one stopped: a
// copy already in place and equal counts as done. A file at the new place
// that differs from the old one (the player's newer file) is never
// overwritten; the old one then stays where it is, and so does its folder.
// The files' contents are not touched.
//
// Where each file goes:
//   config: the configuration files (*.ini but the won-board records),
//           the game's own settings (settings.txt) and the window size
//           (window.txt);
//   state:  the markers GoodExit.dat and inichanged.dat;
//   data:   the profiles folder's files (saved games, boards, high
//           scores), the won-board records (normal.ini, custom.ini), the
//           statistics, and anything else the folder holds.
class PlayerFilesMove {
public:
    struct Outcome {
        // Whether there was an old folder to move at all.
        bool found = false;
        // The old folder is gone: every file is in its new place.
        bool complete = false;
        // Files left in the old folder because a different file of the same
        // name is in the new place.
        std::vector<std::string> keptOld;
        // Why the move stopped before deleting anything (empty when it did
        // not stop).
        std::string problem;
    };

    PlayerFilesMove(std::string oldFolder, PlayerFolders folders);

    // Where a file of the old folder goes, by its path below the old folder
    // ("profiles/hs.hsdat" -> data + "hs.hsdat").
    std::string Destination(const std::string& relative) const;

    Outcome Run();

    // For the player: what happened, or "" when there is nothing to say.
    static std::string Message(const Outcome& outcome, const std::string& oldFolder);

private:
    struct Item {
        std::string from;
        std::string to;
    };
    void Collect(const std::string& relative, std::vector<Item>& items) const;
    // Deletes the folders below `folder` that are empty now, then `folder`
    // itself when nothing is left in it.
    void RemoveEmptied(const std::string& folder) const;

    std::string old_;
    PlayerFolders folders_;
};

// The move from OldPlayerFolder() to DesktopPlayerFolders().
PlayerFilesMove::Outcome MoveOldPlayerFiles();
