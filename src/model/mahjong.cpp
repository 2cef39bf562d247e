/*
 * Holds the board model's setup and bookkeeping outside play and drawing. It builds the 288-tile
 * set and replaces the solution on Init. It copies dealt tile values out and back for restart, and
 * clears a board down to empty cells and fresh counters. Each tick, Manage reads the pointer cell
 * and sends it to the editor or to play, or moves tiles falling into place. Flags shared with the
 * game screen come through GameState(), and input and sound come through Host(); either one throws
 * std::logic_error when it is missing.
 */
#include "model/mahjong.h"

#include <stdexcept>

#include "model/board_host.h"
#include "model/game_state.h"
#include "platform/clock.h"
#include "platform/services.h"

TMahjong* Mahjong = nullptr;

int32_t BoardNow()
{
    platform::Clock* clock = platform::Get().clock;
    if (clock == nullptr) throw std::logic_error("board model used without a clock");
    return clock->Millisecs();
}

TMahjong::TMahjong() : solution(std::make_unique<TSolution>(*this))
{
    // Cells exist from the start and read as empty until a board is loaded.
    for (auto& column : board)
        for (auto& row : column)
            for (TCell& cell : row) cell.tile = -1;
}

TBoardHost& TMahjong::Host() const
{
    if (host_ == nullptr) throw std::logic_error("board model used without a host");
    return *host_;
}

int TMahjong::Init()
{
    InitTiles();
    // Replaces any earlier solution with a fresh one bound to this board.
    solution = std::make_unique<TSolution>(*this);
    return 0;
}

int TMahjong::InitTiles()
{
    int index = 0;
    // Each call fills the next slot. Per pass, four copies of 27 suit tiles plus 7 more give 136,
    // then 8 single tiles give 144; two passes give 288 (values 0 to 287).
    auto add = [&](const std::string& name, int type, int number) {
        TTile& tile = tileSet[index++];
        // Resets fields an earlier InitTiles may have set before the three below are filled in.
        tile = TTile{};
        tile.tileType = type;
        tile.number = number;
        tile.imageName = name;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int copy = 0; copy < 4; ++copy) {
            for (int n = 1; n <= 9; ++n)
                for (int suit = 1; suit <= 3; ++suit) {
                    // "a1", "b1", "c1", "a2", ...
                    const char name[3] = {static_cast<char>('a' + suit - 1), static_cast<char>('0' + n), '\0'};
                    add(name, suit, n);
                }
            add("d5", 7, 1);
            add("d10", 7, 2);
            add("d11", 7, 3);
            add("wn", 6, 1);
            add("we", 6, 2);
            add("ws", 6, 3);
            add("ww", 6, 4);
        }
        add("d1", 4, 1);
        add("d2", 4, 2);
        add("d3", 4, 3);
        add("d4", 4, 4);
        add("d6", 5, 1);
        add("d7", 5, 2);
        add("d8", 5, 3);
        add("d9", 5, 4);
    }
    return 0;
}

int TMahjong::GetTopTile(int x, int y) const
{
    // The generator and the editor's check only look at anchors a tile can
    // really have: never column 35 or row 15.
    if (x < 0 || x > 34 || y < 0 || y > 14) return -1;
    // Scans from the top layer down, so the highest tile anchored at (x, y) wins.
    for (int d = BoardDepth - 1; d >= 0; --d)
        if (board[x][y][d].tile > -1) return d;
    return -1;
}

int TMahjong::IsATileHighlighted() const { return movx >= 0 && movy >= 0 && movd >= 0 ? 1 : 0; }

int TMahjong::IsACellHighlighted() const { return mxc >= 0 && myc >= 0 ? 1 : 0; }

int TMahjong::IsATileSelected() const { return selectedX >= 0 && selectedY >= 0 && selectedD >= 0 ? 1 : 0; }

BoardGrid<int> TMahjong::TileValues() const
{
    BoardGrid<int> values{};
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) values[x][y][d] = board[x][y][d].tile;
    return values;
}

int TMahjong::CopyBoard()
{
    boardCopy = TileValues();
    numActiveTilesCopy = numActiveTiles;
    return 0;
}

int TMahjong::RestoreBoardCopy()
{
    // Only tile values come back; screen positions, flight state and bezier paths stay as they
    // were.
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) board[x][y][d].tile = boardCopy[x][y][d];
    numActiveTiles = numActiveTilesCopy;
    return 0;
}

int TMahjong::ClearPuzzle()
{
    identical1x = -1;
    // IsATileSelected needs all three selected coordinates at 0 or above, so setting selectedX
    // alone already reads as no selection.
    selectedX = -1;
    // A pair still flying belongs to the board being cleared: left flying,
    // it would land on the next board and count one of its tiles off.
    for (auto& column : board)
        for (auto& row : column)
            for (TCell& cell : row) {
                cell.tile = -1;
                cell.state = 0;
                cell.tileInBezier = -1;
            }
    numUndos = 0;
    totalNumUndos = 0;
    undoHistory.fill(TUndo{});
    TState& state = GameState();
    // A custom board's file name is forgotten, while a built-in board keeps its name.
    if (state.stateCustomMode != 0) filename.clear();
    previous1 = previous2 = -1;
    state.hasShownSolution = 0;
    state.hintCounter = 0;
    return 0;
}

int TMahjong::ResetBoard()
{
    ClearPuzzle();
    // Must follow ClearPuzzle: clearing afterwards would wipe the restored deal, leaving an empty
    // board to fall into place.
    RestoreBoardCopy();
    InitBuildBoard();
    GameState().StartBuildingLevel();
    score = 0;
    // Throws when no host is set, after the board has already been reset.
    Host().HideEndLevelMenu();
    return 0;
}

int TMahjong::Manage()
{
    mxc = getMouseOverXCell();
    myc = getMouseOverYCell();
    // The editor's cell is always a usable anchor.
    if (mxc == 35) mxc = 34;
    // Keeps the editor within the anchors GetTopTile accepts, for example a cell of 35 becomes 34.
    if (myc == 15) myc = 14;

    TState& state = GameState();
    // In the editor, building mode moves nothing.
    if (state.stateBuildingLevel == 0) {
        GetMouseOverTile(movx, movy, movd, 0);
        if (state.stateCustomMode != 0)
            ManageCustom();
        else
            ManageNormal();
    } else if (state.stateCustomMode == 0) {
        // The last tile to land ends the building mode in mid-loop.
        for (int x = 0; x < BoardWidth && state.stateBuildingLevel != 0; ++x)
            for (int y = 0; y < BoardHeight && state.stateBuildingLevel != 0; ++y)
                for (int d = 0; d < BoardDepth && state.stateBuildingLevel != 0; ++d) MoveTilesWhileBuilding(x, y, d);
    }
    return 0;
}

bool TMahjong::AnyTileFlying() const
{
    // Looks at state alone, unlike InFlight, so a cell in state 1 with no tile value left still
    // counts.
    for (const auto& column : board)
        for (const auto& row : column)
            for (const TCell& cell : row)
                if (cell.state == 1) return true;
    return false;
}
