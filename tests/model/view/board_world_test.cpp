// The board drawn with the game's own pictures, in the whole program world,
// and the editor driven by the real pointer.
#include <array>
#include <utility>

#include "core/input.h"
#include "files/game_options.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "support/world.h"

namespace {

// The game around the board, as far as these tests need it: the game's
// pointer and Control keys.
class PointerHost : public TBoardHost {
public:
    // Each query reads the shared Game->Mouse state, so the board sees whatever position and
    // buttons the world's pointer has left there.
    int MouseX() override { return Game->Mouse.x; }
    int MouseY() override { return Game->Mouse.y; }
    // Button 1 reads the first button's fields and any other number reads the second; h1/h2 answer
    // hits, b1/b2 held buttons, and a value above zero counts as true.
    bool MouseHit(int button) override { return (button == 1 ? Game->Mouse.h1 : Game->Mouse.h2) > 0; }
    bool MouseDown(int button) override { return (button == 1 ? Game->Mouse.b1 : Game->Mouse.b2) > 0; }
    // Control counts as down when either of the two key codes reads as down.
    bool ControlDown() override { return KeyDown(162) != 0 || KeyDown(163) != 0; }
};

// A bare screen that runs the board each tick and draws it each frame on black.
struct BoardScreen : TScreen {
    int Start() override
    {
        TScreen::Start();
        Game->Mouse.On();  // as the game screen does
        return 0;
    }
    int Logic() override
    {
        // Moving tiles and the hint are advanced first, then Manage handles the pointer and the
        // build, in the same order every tick.
        Mahjong->StepFlightsAndHint();
        Mahjong->Manage();
        return 0;
    }
    int Draw() override
    {
        // Clearing first leaves every pixel the board does not draw black, which the grid check
        // and the brightness sums rely on.
        platform::Get().graphics->Cls();
        Mahjong->Draw();
        return 0;
    }
};

// Fixture around the global Mahjong with one World, one PointerHost and one BoardScreen. SetUp
// pins three view options and hooks the host in, and TearDown undoes both, so a test may change
// the options freely.
class BoardWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options are globals, so their values are saved here and TearDown puts them back
        // whatever a test sets.
        saved_ = {ShowGrid, ShowHint, DarkenLocked};
        // Grid and hint off with darkening on is the baseline; the grid and darkening tests flip
        // single options from here.
        ShowGrid = 0;
        ShowHint = 0;
        DarkenLocked = 1;
        // From here on, Mahjong reads the pointer and Control through this host.
        Mahjong->SetHost(&host);
    }
    void TearDown() override
    {
        // The screen shown by the world is a fixture member that dies with the fixture, so the
        // game's current screen is cleared first.
        Game->CurrentTScreen = nullptr;
        // The host dies with the fixture as well, so it is detached here.
        Mahjong->SetHost(nullptr);
        ShowGrid = saved_[0];
        ShowHint = saved_[1];
        DarkenLocked = saved_[2];
    }

    // Deals a built-in board and lets it fall into place.
    void DealAndBuild()
    {
        Mahjong->filename = std::string(ORIELWYN_SOURCE_ROOT) + "/boards/001.board";
        State->isReShuffling = 0;
        // MakeBoard must report 1 before the board is shown.
        ASSERT_EQ(Mahjong->MakeBoard(), 1);
        world.Show(&screen);
        // At most 200 frames are run, and the loop stops as soon as stateBuildingLevel reaches 0,
        // which marks the end of the falling build.
        for (int i = 0; i < 200 && State->stateBuildingLevel != 0; ++i) world.Frame(20);
        ASSERT_EQ(State->stateBuildingLevel, 0);
    }

    // Sum of r + g + b over the middle of a resting tile's face.
    long FaceBrightness(int x, int y, int d)
    {
        // cell.x and cell.y are the tile's resting screen corner; the sampled window runs from 12
        // to 31 across and 8 to 39 down, 640 pixels away from the tile's edges.
        const TCell& cell = Mahjong->board[x][y][d];
        long sum = 0;
        for (int py = cell.y + 8; py < cell.y + 40; ++py)
            for (int px = cell.x + 12; px < cell.x + 32; ++px) {
                const testsupport::Rgb c = world.Pixel(px, py);
                sum += c.r + c.g + c.b;
            }
        return sum;
    }

    // A resting tile nothing lies on, matching `want` (free or blocked).
    bool FindUncovered(bool wantFree, int& fx, int& fy, int& fd)
    {
        // The scan goes column by column, so the first match in x order, then y order, is
        // returned.
        for (int x = 0; x < 35; ++x)
            for (int y = 0; y < 15; ++y) {
                // A negative depth means no tile stands in this column.
                const int d = Mahjong->GetTopTile(x, y);
                // Called with 1, CanTileBeMoved tells only whether anything lies on the tile; a 0
                // from it means covered.
                if (d < 0 || Mahjong->CanTileBeMoved(x, y, d, 1) == 0) continue;  // covered
                // Called with 0 it gives the full freedom test, and comparing that with wantFree
                // keeps either free or blocked uncovered tiles.
                if ((Mahjong->CanTileBeMoved(x, y, d, 0) == 1) != wantFree) continue;
                // The outputs are written only on a match; on false the caller's values are left
                // as they were.
                fx = x;
                fy = y;
                fd = d;
                return true;
            }
        return false;
    }

    // The world drives the frames, moves and clicks the pointer, and returns the drawn picture
    // through Pixel and Picture.
    testsupport::World world;
    PointerHost host;
    BoardScreen screen;

private:
    // Saved in the order ShowGrid, ShowHint, DarkenLocked.
    std::array<int, 3> saved_{};
};

TEST_F(BoardWorldTest, TheSelectedTileLooksDifferentFromTheOthers)
{
    DealAndBuild();
    int x, y, d;
    ASSERT_TRUE(FindUncovered(true, x, y, d));
    // A frame is drawn before measuring, so the plain brightness comes from the current picture.
    world.Frame();
    const long plain = FaceBrightness(x, y, d);
    Mahjong->selectTile(x, y, d);
    ASSERT_EQ(Mahjong->IsATileSelected(), 1);
    world.Frame();
    // Only a difference is required, not a direction: selection may lighten or darken the face.
    EXPECT_NE(FaceBrightness(x, y, d), plain);
}

TEST_F(BoardWorldTest, ABlockedTileIsDarkerOnlyWithDarkenLocked)
{
    DealAndBuild();
    int bx, by, bd, fx, fy, fd;
    ASSERT_TRUE(FindUncovered(false, bx, by, bd));
    ASSERT_TRUE(FindUncovered(true, fx, fy, fd));
    // DarkenLocked is read at draw time, so toggling it between two frames is the only change the
    // two pictures see.
    DarkenLocked = 0;
    world.Frame();
    const long blockedPlain = FaceBrightness(bx, by, bd);
    const long freePlain = FaceBrightness(fx, fy, fd);
    DarkenLocked = 1;
    world.Frame();
    // The blocked face must lose more than a tenth of its brightness; a plain sum of 300000 must
    // fall below 270000.
    EXPECT_LT(FaceBrightness(bx, by, bd), blockedPlain * 9 / 10);
    // A free tile must be drawn identically with or without darkening.
    EXPECT_EQ(FaceBrightness(fx, fy, fd), freePlain);
}

TEST_F(BoardWorldTest, TheHintMarksAMatchingPair)
{
    DealAndBuild();
    world.Frame();
    // FindTwoIdentical fills identical1x/y and identical2x/y; a value above -1 means a pair was
    // found.
    Mahjong->FindTwoIdentical();
    ASSERT_GT(Mahjong->identical1x, -1);
    // The two marked tiles, found by their screen positions.
    int cells[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
    // The identical fields hold screen positions, not cells, so every occupied cell is searched
    // for one whose resting x and y match.
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y)
            for (int d = 0; d < BoardDepth; ++d) {
                const TCell& cell = Mahjong->board[x][y][d];
                if (cell.tile < 0) continue;
                const int which = cell.x == Mahjong->identical1x && cell.y == Mahjong->identical1y   ? 0
                                  : cell.x == Mahjong->identical2x && cell.y == Mahjong->identical2y ? 1
                                                                                                     : -1;
                if (which >= 0) {
                    cells[which][0] = x;
                    cells[which][1] = y;
                    cells[which][2] = d;
                }
            }
    ASSERT_GE(cells[0][0], 0);
    ASSERT_GE(cells[1][0], 0);
    const TCell& a = Mahjong->board[cells[0][0]][cells[0][1]][cells[0][2]];
    const TCell& b = Mahjong->board[cells[1][0]][cells[1][1]][cells[1][2]];
    // The two cells found must hold a matching pair of tile values.
    EXPECT_EQ(Mahjong->areTilesIdentical(a.tile, b.tile), 1);

    // A negative hintCounter keeps the hint off for the reference frame.
    State->hintCounter = -1;
    world.Frame();
    const long before[2] = {FaceBrightness(cells[0][0], cells[0][1], cells[0][2]),
                            FaceBrightness(cells[1][0], cells[1][1], cells[1][2])};
    // A time 15000 ahead of BoardNow makes the hint active in the next frame; the build test shows
    // the same offset set when a build ends.
    State->hintCounter = BoardNow() + 15000;
    world.Frame();
    EXPECT_NE(FaceBrightness(cells[0][0], cells[0][1], cells[0][2]), before[0]);
    EXPECT_NE(FaceBrightness(cells[1][0], cells[1][1], cells[1][2]), before[1]);
}

TEST_F(BoardWorldTest, TheGridAppearsOnlyWithShowGrid)
{
    DealAndBuild();
    // With every tile gone, only the grid can light a pixel.
    Mahjong->ClearPuzzle();  // an empty board: nothing but the grid
    Mahjong->numActiveTiles = 0;
    world.Frame();
    // x is 296, 200 plus three steps of 32; with the grid off the point is black.
    EXPECT_EQ(world.Pixel(200 + 32 * 3, 300), (testsupport::Rgb{0, 0, 0}));
    ShowGrid = 1;
    world.Frame();
    const testsupport::Rgb line = world.Pixel(200 + 32 * 3, 300);
    // The pixel or its left neighbour must be lit, which allows the line to fall on either column.
    const testsupport::Rgb beside = world.Pixel(200 + 32 * 3 - 1, 300);
    EXPECT_GT(line.r + line.g + line.b + beside.r + beside.g + beside.b, 0);
}

TEST_F(BoardWorldTest, MatchedTilesFlyOffAndTheBuildDrawsEveryTile)
{
    DealAndBuild();
    Mahjong->FindTwoIdentical();
    ASSERT_GT(Mahjong->identical1x, -1);
    // Click the pair with the real pointer.
    for (const auto& [sx, sy] : {std::pair{Mahjong->identical1x, Mahjong->identical1y},
                                 std::pair{Mahjong->identical2x, Mahjong->identical2y}}) {
        // Each click lands 16 across and 24 down from the tile's top-left corner. It goes through
        // the real pointer and PointerHost, not through selectTile.
        world.Click(sx + 16, sy + 24);
    }
    world.Frame();
    EXPECT_EQ(Mahjong->isDrawingMovingTiles, 1);
    // The flight must be over within 1500 of world time, after which both tiles count as removed.
    world.Wait(1500);
    EXPECT_EQ(Mahjong->isDrawingMovingTiles, 0);
    EXPECT_GT(Mahjong->previous1, -1);
    EXPECT_GT(Mahjong->previous2, -1);
    const testsupport::Rgb pair = world.Pixel(450 + 20, 520 + 24);
    EXPECT_GT(pair.r + pair.g + pair.b, 0);

    // A restart falls into place again; once the last tile has landed every
    // tile is drawn in its place.
    Mahjong->ResetBoard();
    world.Frame();
    ASSERT_EQ(State->stateBuildingLevel, 1);
    EXPECT_EQ(State->disableButtons, 1);
    for (int i = 0; i < 200 && State->stateBuildingLevel != 0; ++i) world.Frame(20);
    ASSERT_EQ(State->stateBuildingLevel, 0);
    EXPECT_EQ(State->disableButtons, 0);
    // With the pointer in the corner, no highlight or sparkle over the board changes the checked
    // pixels.
    world.MoveTo(5, 5);
    for (int x = 0; x < BoardWidth; ++x)
        for (int y = 0; y < BoardHeight; ++y) {
            // Only the top tile of each column is checked, since it hides the ones below.
            const int d = Mahjong->GetTopTile(x, y);
            if (d < 0) continue;
            const testsupport::Rgb c = world.Pixel(Mahjong->board[x][y][d].x + 20, Mahjong->board[x][y][d].y + 24);
            EXPECT_GT(c.r + c.g + c.b, 0) << x << ", " << y << ", " << d;
        }
}

// Editor fixture: StartCustom enters the editor, and the board is emptied with its tile count
// zeroed before the screen is shown.
class EditorWorldTest : public BoardWorldTest {
protected:
    void SetUp() override
    {
        BoardWorldTest::SetUp();
        State->StartCustom();
        Mahjong->ClearPuzzle();
        Mahjong->numActiveTiles = 0;
        // -1 leaves no layer locked, so the editor works on the lowest free layer under the
        // pointer.
        Mahjong->currentCustomDepth = -1;
        world.Show(&screen);
    }
    // The middle of cell (cx, cy) of layer 0.
    static int CellX(int cx) { return 200 + 16 * cx + 8; }
    // Editor cells are 16 x 24 with layer 0 starting at (200, 100); cell (10, 4) has its middle at
    // (368, 208).
    static int CellY(int cy) { return 100 + 24 * cy + 12; }
};

TEST_F(EditorWorldTest, TheGhostTileIsDrawnWherePointerIs)
{
    world.MoveTo(5, 5);
    // This reference picture is taken with the pointer off the board, so no ghost is drawn.
    const platform::Pixmap away = world.Picture();
    world.MoveTo(CellX(10), CellY(4));
    // mxc and myc are the editor cell under the pointer, read by the tick that ran while moving.
    EXPECT_EQ(Mahjong->mxc, 10);
    EXPECT_EQ(Mahjong->myc, 4);
    const int gx = TMahjong::GetScreenX(10, 0);
    const int gy = TMahjong::GetScreenY(4, 0);
    const testsupport::Rgb ghost = world.Pixel(gx + 20, gy + 20);
    const uint8_t* before = away.At(gx + 20, gy + 20);
    EXPECT_NE(ghost, (testsupport::Rgb{before[0], before[1], before[2]}));
    // Elsewhere the picture is as it was.
    const uint8_t* far = away.At(gx + 200, gy + 20);
    // 200 pixels to the right of the ghost the picture must be unchanged, so the ghost is drawn
    // only at the pointer.
    EXPECT_EQ(world.Pixel(gx + 200, gy + 20), (testsupport::Rgb{far[0], far[1], far[2]}));
}

TEST_F(EditorWorldTest, PlacingAndRemovingATileChangeWhatIsDrawn)
{
    world.MoveTo(5, 5);
    const platform::Pixmap empty = world.Picture();
    const int px = TMahjong::GetScreenX(10, 0) + 20;
    const int py = TMahjong::GetScreenY(4, 0) + 30;

    // A left click on an empty cell places one tile on layer 0.
    world.Click(CellX(10), CellY(4));
    ASSERT_EQ(Mahjong->numActiveTiles, 1);
    EXPECT_GT(Mahjong->board[10][4][0].tile, -1);
    // Moving away removes the ghost, so only the placed tile differs from the empty picture.
    world.MoveTo(5, 5);
    const testsupport::Rgb placed = world.Pixel(px, py);
    const uint8_t* was = empty.At(px, py);
    EXPECT_NE(placed, (testsupport::Rgb{was[0], was[1], was[2]}));
    // The tile count under the board changed with it.
    bool countChanged = false;
    // The area from 250 to 419 across and 495 to 519 down is scanned for any changed pixel; the
    // scan stops at the first one.
    for (int y = 495; y < 520 && !countChanged; ++y)
        for (int x = 250; x < 420 && !countChanged; ++x) {
            const uint8_t* e = empty.At(x, y);
            countChanged = world.Pixel(x, y) != testsupport::Rgb{e[0], e[1], e[2]};
        }
    EXPECT_TRUE(countChanged);

    // The second button removes the tile under the pointer.
    world.Click(CellX(10), CellY(4), 2);
    EXPECT_EQ(Mahjong->numActiveTiles, 0);
    world.MoveTo(5, 5);
    // The board and its count are drawn as before the tile was placed. The
    // pointer's corner is left out: the pointer may trail sparkles there.
    int differing = 0;
    // The area checked covers the board and its count, but not the pointer's corner at (5, 5).
    for (int y = 60; y < 560; ++y)
        for (int x = 150; x < 800; ++x) {
            const uint8_t* e = empty.At(x, y);
            if (world.Pixel(x, y) != testsupport::Rgb{e[0], e[1], e[2]}) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
