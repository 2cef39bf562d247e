#pragma once
#include <memory>
#include <string>

#include "files/board_file.h"

class TMahjong;

// Writes and reads the board model as a board file (the editor's layouts)
// or as a saved game (a board in play), through the global Mahjong.
//
// Readers read the whole file first and check it; only a sound file
// changes the board model. A damaged file (cut short, a row or field
// broken, a value out of range) leaves the model as it was and the file on
// disk untouched; the reader returns 0 and LastError() says what is wrong.
// A file that cannot be opened at all is a fatal report, as is a file that
// cannot be written. Writers never leave a half-written file behind.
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
    // 1 when read, 0 when the file is damaged.
    int LoadCustom(int flag);
    // ProfilePath + Name + ".dat"; 1 when read, 0 when the file is damaged.
    int loadNormal();

    // Reads the board file at `path` into `mahjong`; as LoadCustom.
    int LoadLayout(TMahjong& mahjong, const std::string& path);

    const std::string& LastError() const { return lastError_; }

private:
    std::string lastError_;
};

// Marks the layout's tiles on the board model's grid (the layout marker 1
// with its screen position; every other cell -1) and counts them.
void PutLayout(TMahjong& mahjong, const BoardLayout& layout);
// The model's tile positions as a layout (cells holding a tile value).
BoardLayout TakeLayout(const TMahjong& mahjong);

// The board file reader the deal generator calls: reads the file at `path`
// into the model. 0 (the grid left empty) when the file is damaged; a file
// that cannot be opened is a fatal report.
int ReadBoardLayoutFile(TMahjong& mahjong, const std::string& path);
