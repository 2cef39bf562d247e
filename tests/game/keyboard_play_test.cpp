// Playing the board with the keyboard: the cursor, taking tiles, undo, redo
// and the hint by key, and the keys a dialog keeps from the board.
#include <set>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "files/game_options.h"
#include "game_screen_fixture.h"

namespace {

struct Tile {
    int x, y, d;
    bool operator==(const Tile&) const = default;
    bool operator<(const Tile& o) const { return std::tie(x, y, d) < std::tie(o.x, o.y, o.d); }
};
std::ostream& operator<<(std::ostream& out, const Tile& t) { return out << "(" << t.x << ", " << t.y << ", " << t.d << ")"; }

class KeyboardPlayTest : public GameScreenTest {
protected:
    // Plays a board of the given tiles instead of a board file.
    void PlayLayout(const std::vector<Tile>& tiles)
    {
        Mahjong->layoutReader = [tiles](TMahjong& board, const std::string&) {
            for (const Tile& t : tiles) {
                TCell& cell = board.board[t.x][t.y][t.d];
                if (cell.tile < 0) ++board.numActiveTiles;
                cell.tile = 1;
                cell.x = TMahjong::GetScreenX(t.x, t.d);
                cell.y = TMahjong::GetScreenY(t.y, t.d);
            }
        };
        Play("layout.board", 2);
    }

    Tile Cursor() { return {Screen().KeyCursor.x, Screen().KeyCursor.y, Screen().KeyCursor.d}; }

    void Hold(int key, bool down)
    {
        if (down)
            world.headless.system.PushKeyDown(key);
        else
            world.headless.system.PushKeyUp(key);
        world.Ticks(1);
    }
    void WithKey(int held, int key)
    {
        Hold(held, true);
        world.Key(key);
        Hold(held, false);
    }

    // Puts the cursor on a tile with the keys: the first arrow shows it on
    // the first free tile, Tab walks the free tiles.
    void ShowCursorOn(const Tile& tile)
    {
        world.Key(keys::kTab);
        ASSERT_TRUE(Screen().KeyCursor.Shown());
        for (int i = 0; i < 300 && !(Cursor() == tile); ++i) world.Key(keys::kTab);
        ASSERT_EQ(Cursor(), tile);
    }

    // Walks the cursor to `target` with arrow keys, always toward it along
    // the longer way, then the other; Tab only when the arrows lead nowhere
    // new. Returns the number of Tab presses needed.
    int WalkTo(const Tile& target)
    {
        std::set<Tile> seen;
        int tabs = 0;
        for (int step = 0; step < 400 && !(Cursor() == target); ++step) {
            const Tile from = Cursor();
            seen.insert(from);
            const int dx = (TMahjong::GetScreenX(target.x, target.d)) - TMahjong::GetScreenX(from.x, from.d);
            const int dy = (TMahjong::GetScreenY(target.y, target.d)) - TMahjong::GetScreenY(from.y, from.d);
            const int horizontal = dx > 0 ? keys::kRight : keys::kLeft;
            const int vertical = dy > 0 ? keys::kDown : keys::kUp;
            const int first = std::abs(dx) >= std::abs(dy) ? horizontal : vertical;
            const int second = first == horizontal ? vertical : horizontal;
            bool moved = false;
            for (const int key : {first, second}) {
                if ((key == horizontal && dx == 0) || (key == vertical && dy == 0)) continue;
                world.Key(key);
                if (!seen.count(Cursor())) {
                    moved = true;
                    break;
                }
            }
            if (!moved) {
                world.Key(keys::kTab);
                ++tabs;
            }
        }
        EXPECT_EQ(Cursor(), target);
        return tabs;
    }
};

// A small board: two rows of three with a tile stacked on the third of the
// upper row, one tile off to the right and two further down.
//
//   layer 0:  A(2,2) B(4,2) C(6,2)       G(12,2)     layer 1: C'(6,2) on C
//             D(2,4) E(4,4) F(6,4)
//
//                    H(4,8) I(6,8)
const Tile A{2, 2, 0}, B{4, 2, 0}, C{6, 2, 0}, Ctop{6, 2, 1}, D{2, 4, 0}, E{4, 4, 0}, F{6, 4, 0}, G{12, 2, 0},
    H{4, 8, 0}, I{6, 8, 0};
const std::vector<Tile> kSmallBoard = {A, B, C, Ctop, D, E, F, G, H, I};

TEST_F(KeyboardPlayTest, ArrowsMoveTheCursorToTheNearestTileThatWayTopmostFirst)
{
    PlayLayout(kSmallBoard);
    const struct {
        Tile start;
        int key;
        Tile expected;
    } cases[] = {
        {A, keys::kRight, B},     {B, keys::kRight, Ctop},  // the stack's top, never the tile under it
        {Ctop, keys::kRight, G},  {G, keys::kLeft, Ctop},   {Ctop, keys::kLeft, B},
        {A, keys::kDown, D},      {D, keys::kUp, A},        {B, keys::kDown, E},
        {E, keys::kUp, B},        {E, keys::kRight, F},     {F, keys::kUp, Ctop},
        {E, keys::kDown, H},      {D, keys::kDown, H},      // the tile straight below beats a nearer one aside
        {F, keys::kDown, I},      {H, keys::kRight, I},     {I, keys::kLeft, H},
        {A, keys::kLeft, A},      {H, keys::kDown, H},      {G, keys::kRight, G},  // nothing that way
        {A, keys::kUp, A},        // the stacked tile lies only a layer's shift higher
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " key " << c.key);
        Screen().KeyCursor.ShowAt(Board(), c.start.x, c.start.y, c.start.d);
        ASSERT_EQ(Cursor(), c.start);
        world.Key(c.key);
        EXPECT_EQ(Cursor(), c.expected);
        EXPECT_TRUE(Screen().KeyCursor.Shown());
    }
}

TEST_F(KeyboardPlayTest, TabWalksTheFreeTilesInColumnOrderAndShiftTabWalksBack)
{
    PlayLayout(kSmallBoard);
    // Free: A, D (left side open), C' (on top), F? no: E on its left, nothing
    // on its right, so free; G, H, I. Blocked: B and E (both sides), C under C'.
    const std::vector<Tile> order = {A, D, H, Ctop, F, I, G};
    world.Key(keys::kTab);
    for (size_t i = 0; i < order.size() * 2; ++i) {
        EXPECT_EQ(Cursor(), order[i % order.size()]) << i;
        world.Key(keys::kTab);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        WithKey(keys::kLeftShift, keys::kTab);
        EXPECT_EQ(Cursor(), order[(order.size() * 2 - 1 - i) % order.size()]) << i;
    }
}

// From a tile that is not free, Tab and Shift+Tab go on from its place in
// the column order. Two tiles side by side with a third lying across both,
// half on each: the two below show a half each, so the cursor can rest on
// them, and the one on top is free.
//
//   layer 0:  P(2,2) Q(4,2)     S(8,2)     layer 1: R(3,2) across P and Q
//             T(2,6)            U(8,6)
TEST_F(KeyboardPlayTest, TabAndShiftTabFromACoveredTileGoOnFromItsPlaceInTheColumnOrder)
{
    const Tile P{2, 2, 0}, Q{4, 2, 0}, R{3, 2, 1}, S{8, 2, 0}, T{2, 6, 0}, U{8, 6, 0};
    PlayLayout({P, Q, R, S, T, U});
    const struct {
        Tile start;
        bool backwards;
        Tile expected;
    } cases[] = {
        {Q, false, S},  // the next free tile to the right
        {Q, true, R},   // back to the free tile lying on it
        {P, false, T},  // the free tile further down its own column
        {P, true, U},   // nothing free before it: round to the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << (c.backwards ? " Shift+Tab" : " Tab"));
        ASSERT_TRUE(Screen().KeyCursor.ShowAt(Board(), c.start.x, c.start.y, c.start.d));
        ASSERT_EQ(Cursor(), c.start) << "the cursor rests on the covered tile";
        if (c.backwards)
            WithKey(keys::kLeftShift, keys::kTab);
        else
            world.Key(keys::kTab);
        EXPECT_EQ(Cursor(), c.expected);
    }
}

TEST_F(KeyboardPlayTest, SpaceAndEnterTakeTilesAsAClickWouldAndTheCursorStaysOnTheBoard)
{
    PlayLayout(kSmallBoard);
    TMahjong& m = Board();
    // Two free tiles that match, as the recorded solution pairs them.
    const TUndo& first = m.solution->history[0];
    const TUndo& second = m.solution->history[1];
    ShowCursorOn({first.x, first.y, first.d});
    world.Key(keys::kSpace);
    EXPECT_EQ((Tile{m.selectedX, m.selectedY, m.selectedD}), (Tile{first.x, first.y, first.d}));
    // A blocked tile is not taken, just as a click on it does nothing.
    Screen().KeyCursor.ShowAt(m, B.x, B.y, B.d);
    world.Key(keys::kEnter);
    EXPECT_EQ((Tile{m.selectedX, m.selectedY, m.selectedD}), (Tile{first.x, first.y, first.d}));

    ShowCursorOn({second.x, second.y, second.d});
    world.Key(keys::kEnter);
    EXPECT_EQ(m.score, 50);
    EXPECT_EQ(m.board[second.x][second.y][second.d].tile, -1);
    world.Ticks(2);
    // The cursor left the taken tile for one still on the board.
    EXPECT_TRUE(Screen().KeyCursor.Shown());
    EXPECT_GE(m.board[Cursor().x][Cursor().y][Cursor().d].tile, 0);
}

TEST_F(KeyboardPlayTest, AWholeBoardIsClearedWithKeysAlone)
{
    Play(BuiltInBoard("001"));
    TMahjong& m = Board();
    ASSERT_GT(m.solution->numSteps, 0);
    world.Key(keys::kRight);
    ASSERT_TRUE(Screen().KeyCursor.Shown());
    int tabs = 0;
    for (int step = 0; step + 1 < m.solution->numSteps; step += 2) {
        SCOPED_TRACE(step);
        for (int k = 0; k < 2; ++k) {
            const TUndo& t = m.solution->history[step + k];
            tabs += WalkTo({t.x, t.y, t.d});
            world.Key(k == 0 ? keys::kSpace : keys::kEnter);
        }
        ASSERT_EQ(m.board[m.solution->history[step].x][m.solution->history[step].y][m.solution->history[step].d].tile,
                  -1);
    }
    WaitForFlights();
    world.Ticks(5);
    EXPECT_EQ(State->stateFinished, 1);
    // The arrows reach nearly every tile by themselves.
    EXPECT_LT(tabs, m.solution->numSteps / 10) << "Tab presses needed";
}

TEST_F(KeyboardPlayTest, ControlZAndControlYUndoAndRedoUnderTheMenuConditions)
{
    Play(BuiltInBoard("002"));
    TMahjong& m = Board();
    ClickSolutionPair(0);
    WaitForFlights();
    const int afterMove = m.numActiveTiles;
    // Z alone does nothing.
    world.Key(keys::kZ);
    EXPECT_EQ(m.numActiveTiles, afterMove);
    WithKey(keys::kLeftControl, keys::kZ);
    EXPECT_EQ(m.numActiveTiles, afterMove + 2);
    WithKey(keys::kRightControl, keys::kY);
    EXPECT_EQ(m.numActiveTiles, afterMove);
    // Not while a matched tile flies, as with the buttons.
    ClickSolutionPair(2);
    ASSERT_TRUE(m.AnyTileFlying());
    world.Ticks(2);
    const int flying = m.numUndos;
    WithKey(keys::kLeftControl, keys::kZ);
    EXPECT_EQ(m.numUndos, flying);
}

TEST_F(KeyboardPlayTest, HShowsOneHintEvenWithTimedHintsOff)
{
    Play(BuiltInBoard("002"));
    TMahjong& m = Board();
    ShowHint = 0;
    world.Key(keys::kH);
    ASSERT_NE(m.identical1x, -1);
    EXPECT_GE(State->hintCounter, 0);
    // The pair shown is a pair of free tiles.
    int x1 = -1, y1 = -1, d1 = -1, x2 = -1, y2 = -1, d2 = -1;
    m.FindTileAt(m.identical1x + 16, m.identical1y + 24, x1, y1, d1);
    m.FindTileAt(m.identical2x + 16, m.identical2y + 24, x2, y2, d2);
    EXPECT_EQ(m.CanTileBeMoved(x1, y1, d1, 0), 1);
    EXPECT_EQ(m.CanTileBeMoved(x2, y2, d2, 0), 1);
    EXPECT_EQ(m.areTilesIdentical(m.board[x1][y1][d1].tile, m.board[x2][y2][d2].tile), 1);
    world.Wait(4000);
    EXPECT_NE(m.identical1x, -1);
    world.Wait(1500);
    EXPECT_EQ(m.identical1x, -1) << "the hint goes after five seconds";
    world.Wait(30000, 100);
    EXPECT_EQ(m.identical1x, -1) << "and does not come back by itself";
}

TEST_F(KeyboardPlayTest, TheCursorIsDrawnOnlyOnceTheKeyboardIsUsedAndThePointerTakesOverWhenMoved)
{
    PlayLayout(kSmallBoard);
    // The cursor's white frame runs along the left edge of the tile's face.
    const int fx = TMahjong::GetScreenX(G.x, G.d) + 5, fy = TMahjong::GetScreenY(G.y, G.d) + 24;
    world.MoveTo(600, 550);
    const testsupport::Rgb before = world.Pixel(fx, fy);
    EXPECT_FALSE(Screen().KeyCursor.Shown());
    Screen().KeyCursor.ShowAt(Board(), G.x, G.y, G.d);
    world.Ticks(1);
    // Shown behind the game's back, not by a key: no frame was due.
    world.DrawNow();
    const testsupport::Rgb shown = world.Pixel(fx, fy);
    EXPECT_GT(shown.r + shown.g + shown.b, before.r + before.g + before.b + 150) << before << " " << shown;
    EXPECT_GT(shown.b, 150);
    // The board sees the pointer at the cursor's tile: the free tile is lit
    // as under the pointer.
    EXPECT_EQ((Tile{Board().movx, Board().movy, Board().movd}), G);
    world.MoveTo(602, 550);
    EXPECT_FALSE(Screen().KeyCursor.Shown());
    EXPECT_EQ(world.Pixel(fx, fy), before);
    EXPECT_EQ(Board().movx, -1);
    // A click goes where the pointer is, not to the cursor's tile.
    world.Key(keys::kRight);
    ASSERT_TRUE(Screen().KeyCursor.Shown());
    ClickTile(A.x, A.y, A.d);
    EXPECT_FALSE(Screen().KeyCursor.Shown());
    EXPECT_EQ((Tile{Board().selectedX, Board().selectedY, Board().selectedD}), A);
}

TEST_F(KeyboardPlayTest, KeysNeverReachTheBoardWhileADialogIsOpenNorAfterItCloses)
{
    Play(BuiltInBoard("002"));
    TMahjong& m = Board();
    ShowHint = 0;
    ClickSolutionPair(0);
    WaitForFlights();
    const int tiles = m.numActiveTiles;
    const int undos = m.numUndos;

    // The question whether to leave, then the name of a saved game.
    for (int dialog = 0; dialog < 2; ++dialog) {
        SCOPED_TRACE(dialog);
        if (dialog == 0)
            world.Key(keys::kEscape);
        else
            ClickButton(*Screen().MainMenu, "savegame");
        ASSERT_TRUE(DialogOpen());
        for (const int key : {keys::kRight, keys::kDown, keys::kTab}) world.Key(key);
        world.Key(keys::kH, 'h');
        WithKey(keys::kLeftControl, keys::kZ);
        EXPECT_FALSE(Screen().KeyCursor.Shown());
        EXPECT_EQ(m.numUndos, undos);
        EXPECT_EQ(m.identical1x, -1);
        world.Key(keys::kEscape);
        ASSERT_FALSE(DialogOpen());
        world.Ticks(5);
        // Nothing pressed meanwhile acts now.
        EXPECT_FALSE(Screen().KeyCursor.Shown());
        EXPECT_EQ(m.identical1x, -1);
        EXPECT_EQ(m.numActiveTiles, tiles);
        EXPECT_EQ(m.numUndos, undos);
    }
}

}  // namespace
