#pragma once
#include <memory>
#include <string>

#include "files/board_file.h"

class TMahjong;

// Writes and reads the board model as a board file (the editor's layouts)
// or as a saved game (a board in play), through the global Mahjong.
//
// Readers read the whole file first and check it; only a sound file
// changes the board model. A file that cannot be opened or is damaged (cut
// short, a row or field broken, a value out of range) raises TFileError
// (files/file_error.h) naming the file and the fault, and leaves the model
// as it was and the file on disk untouched: bad input, which the screen
// that asked for it reports, not a reason to end the game. A file that
// cannot be written (a name the system refuses, a full disk, a read-only
// folder) raises TFileError too, its text ending in the system's reason in
// brackets, so the game in play is not lost with it. Writers never
// leave a half-written file behind, nor touch an older file of that name.
class TSaveGame {
public:
    // The file name without folder and extension; for LoadCustom(1) the
    // full path of a board file.
    std::string Name;

    static std::unique_ptr<TSaveGame> Create(const std::string& name);
    int Init(const std::string& name);

    // The editor's layout when the game screen is the editor, else the game.
    int Save();
    int SaveCustom();
    int SaveNormal();
    // LoadCustom(flag) in the editor, else loadNormal().
    int Load(int flag);
    // flag 0: ProfilePath + Name + ".board"; flag 1: Name is the full path.
    // 1 when read; TFileError when not.
    int LoadCustom(int flag);
    // ProfilePath + Name + ".dat"; 1 when read; TFileError when not.
    int loadNormal();

    // Reads the board file at `path` into `mahjong`; as LoadCustom.
    int LoadLayout(TMahjong& mahjong, const std::string& path);
};

// Marks the layout's tiles on the board model's grid (the layout marker 1
// with its screen position; every other cell -1) and counts them.
void PutLayout(TMahjong& mahjong, const BoardLayout& layout);
// The model's tile positions as a layout (cells holding a tile value).
BoardLayout TakeLayout(const TMahjong& mahjong);

struct SavedGame;
// What a saved game keeps of the board model, and the model made from it
// (the undo history empty, no selection, fresh flight paths).
std::unique_ptr<SavedGame> TakeSavedGame(const TMahjong& mahjong);
void PutSavedGame(TMahjong& mahjong, const SavedGame& game);

// The board file reader the deal generator calls: reads the file at `path`
// into the model; TFileError when it cannot be opened or is damaged.
void ReadBoardLayoutFile(TMahjong& mahjong, const std::string& path);
