#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/board_size.h"
#include "model/build_board.h"
#include "model/cell.h"
#include "model/deal_random.h"
#include "model/solution.h"
#include "model/tile.h"
#include "model/undo.h"

class TBoardHost;
class TIniFile;
class TState;

// The board model: one layout and its tiles on the 36 x 16 x 9 grid, the
// tile set a deal draws from, and the selection, history, hint and
// animation bookkeeping that the rules, the generator, the editor and the
// drawing share. A tile anchored at [x][y][d] covers cells x ... x+1,
// y ... y+1 of layer d; the other three cells of its block stay empty.
class TMahjong {
public:
    TMahjong();
    TMahjong(const TMahjong&) = delete;
    TMahjong& operator=(const TMahjong&) = delete;

    // Board milliseconds from the last move (or undo) to the next hint.
    static constexpr int HintDelay = 15000;

    BoardGrid<TCell> board;
    BoardGrid<int> boardCopy{};  // tile values as dealt: restart and reshuffle restore from it
    std::array<TTile, NumTiles> tileSet;
    int selectedX = -1, selectedY = -1, selectedD = -1;
    std::array<TUndo, MaxUndos> undoHistory;
    int numUndos = 0;       // entries of undoHistory in effect
    int totalNumUndos = 0;  // entries recorded, including undone ones that can be redone
    int numActiveTiles = 0;
    int numActiveTilesCopy = 0;
    int movx = -1, movy = -1, movd = -1;  // the tile under the pointer
    int mxc = -1, myc = -1;               // the cell under the pointer (editor)
    std::string filename;
    int score = 0;
    std::unique_ptr<TSolution> solution;
    int32_t solutionCounter = 0;  // clock time of the next automatic solution step
    BoardGrid<TBuildBoard> buildBoard;
    int numBuildTilesNotReady = 0;
    int previous1 = 0, previous2 = 0;  // the last removed pair shown under the board; -1 none
    int currentCustomDepth = 0;        // layer locked by the editor's current stroke
    int isDrawingMovingTiles = 0;
    int scoreSignX = -100, scoreSignY = -100;
    int identical1x = -1, identical1y = -1, identical1d = -1;  // hint pair: cell x, y (screen) and d
    int identical2x = -1, identical2y = -1, identical2d = -1;
    int ShowHelpMessage = 0;
    int boardType = 1;  // 1 built-in board, 2 custom board
    // The number of the deal on the board: the same layout and number deal
    // the same tiles anywhere (model/deal_random.h). Restart keeps it; every
    // new deal gets a new one. 0 when not known (a saved game whose number
    // was not kept, the editor).
    uint32_t dealNumber = 0;
    // The number the next deal is to have (the player typed it); 0 draws a
    // new one. MakeBoard uses it up, whether the deal succeeds or not.
    uint32_t chosenDealNumber = 0;

    // Reads the layout of the board file at `path` into the grid (markers 1
    // and -1, numActiveTiles = the number of tiles), or raises an error
    // (TFileError) when the file cannot be read. Set by start-up to the
    // board file reader (ReadBoardLayoutFile); tests put their own layouts in.
    std::function<void(TMahjong&, const std::string& path)> layoutReader;

    // The game around the board: input, sounds, menu buttons. Whoever makes
    // the board sets it; a board asked for input or sound without one raises
    // std::logic_error rather than run deaf and mute.
    TBoardHost& Host() const;
    void SetHost(TBoardHost* host) { host_ = host; }

    int Init();
    int Manage();
    int ManageCustom();
    int IsATileHighlighted() const;
    int IsACellHighlighted() const;
    int IsATileSelected() const;
    int ManageNormal();
    int solve();
    int GetTopTile(int x, int y) const;
    int selectTile(int x, int y, int d);
    int RemoveTiles(int x, int y, int d);
    int Undo();
    int Redo();
    int areTilesIdentical(int a, int b) const;
    int GetLowestFreeDepth(int x, int y) const;
    int getMouseOverXCell() const;
    int getMouseOverYCell() const;
    int GetMouseOverTile(int& x, int& y, int& d, int flag) const;
    int MoveTilesWhileBuilding(int x, int y, int d);

    // The bookkeeping that what is drawn depends on, run by the game screen
    // at the start of each logic tick, whether or not a frame is drawn: in
    // play it sets isDrawingMovingTiles (1 while a matched tile is still
    // flying; the game screen holds back undo, restart and the like
    // meanwhile) and runs the hint's timing (HintStep); in the editor
    // nothing flies.
    void StepFlightsAndHint();
    // A matched tile is on its way off the board now (the flag above says
    // how the board stood when the tick began).
    bool AnyTileInFlight() const;
    // The board time at which the hint's marking next comes or goes by
    // itself, or -1 when it will not without a move.
    int32_t HintChangesAt() const;
    // The score sign of the last pair is still rising or fading (model/view).
    bool ScoreSignMoving() const;

    // Drawing, once per drawn frame (model/view). Draw is the game screen's
    // one call, in play and in the editor: the tile grid when ShowGrid is on
    // or in the editor, then DrawCustom (editor) or DrawNormal (play). It
    // changes no state. While State->stateBuildingLevel is set the new board
    // is still falling into place; the last tile to land clears it and
    // State->disableButtons.
    int Draw();
    int DrawCustom();
    int DrawNormal();
    int DrawTiles();
    int DrawTile(int x, int y, int d, int moving);
    int DrawTileWhileBuilding(int x, int y, int d);
    int FindTwoIdentical();
    // Marks as the hint the pair the host offers as keeping the board
    // clearable, when it offers one the rules let the player take now.
    bool HintPairKeepingClearable();
    int CanTileBeMoved(int x, int y, int d, int ignoreSides) const;
    int InitTiles();
    // Deals the board file `filename` (or, when State->isReShuffling is set,
    // the layout as first dealt) anew; in the editor only clears the board.
    // 1 when a board is dealt. 0 when the layout cannot be dealt ("Not
    // Solvable"): the board, its history, its solution and State are then
    // exactly as before the call. A board file that cannot be read raises
    // its TFileError, likewise with everything as before.
    int MakeBoard();
    int InitBuildBoard();
    int GenerateBoard();
    int BuildValidBoard(const std::vector<int>& values);
    static int GetScreenX(int x, int d) { return 200 + 16 * x + 6 * d; }
    static int GetScreenY(int y, int d) { return 100 + 24 * y - 6 * d; }
    int ResetBoard();
    // The tile values standing on the board, -1 where none.
    BoardGrid<int> TileValues() const;
    int CopyBoard();
    int RestoreBoardCopy();
    int ClearPuzzle();
    int CheckIfValidBoardTemplate() const;
    int IsPuzzleComplete() const;
    // Won-board records; they live with the game's files.
    int AddBoardAsWon();
    int IsBoardWon(const std::string& name, int type) const;
    int LoadBoardWon(TIniFile& ini);

    // The hint's steps, run by StepFlightsAndHint when not in the editor. NoMovesLeft: no pair of free tiles with more than 4 tiles left
    // while the solution is not being stepped (the hint pair is kept).
    bool NoMovesLeft();
    // Marks a hint pair 15 s after the last move for 5 s, then waits 15 s.
    void HintStep();

    // Picking from an explicit pointer position.
    static int MouseOverXCell(int mx, int my);
    static int MouseOverYCell(int mx, int my);
    void FindTileAt(int mx, int my, int& x, int& y, int& d) const;

    // Whether a matched tile is still flying (a cell in state 1).
    bool AnyTileFlying() const;
    // A matched tile drawn in flight: a cell in state 1 that still carries a
    // tile, as the flight logic counts it.
    static bool InFlight(const TCell& cell) { return cell.state == 1 && (cell.tile >= 0 || cell.tileInBezier >= 0); }

private:
    // The deal itself; MakeBoard puts the board back when it fails.
    int Deal(TState& state);
    // A new deal's number: drawn from the game's generator seeded from the
    // clock (two deals within one millisecond get the same), never the
    // number of the deal a reshuffle replaces.
    uint32_t NewDealNumber(const TState& state);

    // The chance of the deal under way, seeded from its number.
    DealRandom dealRandom_;

    TBoardHost* host_ = nullptr;
};

extern TMahjong* Mahjong;

// The millisecond clock of the platform; std::logic_error when none is installed.
int32_t BoardNow();
