#include <cstdlib>

#include "model/view/draw_fixture.h"

namespace {
bool Near(Colour a, Colour b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
}  // namespace

TEST_F(DrawTest, TheSelectedTileCarriesTheMarkAndTheOthersDoNot)
{
    Put(0, 0, 0, 0);
    Put(4, 0, 0, 1);
    m->selectTile(0, 0, 0);
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), SelectedColour);
    EXPECT_EQ(TileMiddle(4, 0, 0), Face(1));
}

// A row of three: the middle tile has neighbours on both long sides.
TEST_F(DrawTest, ABlockedTileIsDarkerOnlyWithDarkenLockedAndNeverHighlighted)
{
    struct Case {
        int darken;
        bool hoverBlocked;
    };
    for (const Case c : {Case{1, false}, Case{0, false}, Case{1, true}, Case{0, true}}) {
        SCOPED_TRACE(testing::Message() << "DarkenLocked " << c.darken << ", pointer on the blocked tile "
                                        << c.hoverBlocked);
        m->ClearPuzzle();
        Put(0, 0, 0, 0);
        Put(2, 0, 0, 1);
        Put(4, 0, 0, 2);
        DarkenLocked = c.darken;
        m->movx = c.hoverBlocked ? 2 : -1;
        m->movy = m->movd = c.hoverBlocked ? 0 : -1;
        Frame();
        const Colour blocked = TileMiddle(2, 0, 0);
        if (c.darken == 1) {
            EXPECT_EQ(blocked, Dark(Face(1)));
            EXPECT_LT(blocked.Brightness(), Face(1).Brightness());
        } else {
            EXPECT_EQ(blocked, Face(1));
        }
        EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
        EXPECT_EQ(TileMiddle(4, 0, 0), Face(2));
    }
}

TEST_F(DrawTest, AFreeTileUnderThePointerIsHighlighted)
{
    Put(0, 0, 0, 0);
    Put(4, 0, 0, 1);
    host.mouseX = TMahjong::GetScreenX(4, 0) + 5;
    host.mouseY = TMahjong::GetScreenY(0, 0) + 5;
    m->Manage();
    ASSERT_EQ(m->movx, 4);
    Frame();
    EXPECT_EQ(TileMiddle(4, 0, 0), Bright(Face(1)));
    EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
}

TEST_F(DrawTest, TheHintMarksBothTilesOfAMatchingPairWhileHintsRun)
{
    // Faces 0 and 144 are both "a1"; 1 is "b1".
    Put(0, 0, 0, 0);
    Put(8, 0, 0, 1);
    Put(12, 4, 0, 144);
    m->FindTwoIdentical();
    ASSERT_GT(m->identical1x, -1);

    state.hintCounter = BoardNow() + 15000;
    host.hintOption = false;  // keep the pair marked: no hint timing runs
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), IdenticalColour);
    EXPECT_EQ(TileMiddle(12, 4, 0), IdenticalColour);
    EXPECT_EQ(TileMiddle(8, 0, 0), Face(1));

    // Hints stopped until the next move: the pair is not marked.
    state.hintCounter = -1;
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
    EXPECT_EQ(TileMiddle(12, 4, 0), Face(144));
}

TEST_F(DrawTest, TheHintAppearsAfterTheQuietSpellAndGoesAfterFiveSeconds)
{
    Put(0, 0, 0, 0);
    Put(12, 4, 0, 144);
    state.hintCounter = BoardNow() + 15000;
    m->StepFlightsAndHint();
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
    clock.Advance(15001);
    // Drawing alone never brings the hint: the logic's step looks for it.
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
    m->StepFlightsAndHint();
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), IdenticalColour);
    EXPECT_EQ(TileMiddle(12, 4, 0), IdenticalColour);
    clock.Advance(5000);
    m->StepFlightsAndHint();
    Frame();
    EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
    EXPECT_EQ(state.hintCounter, BoardNow() + 15000);
}

// Drawing shows the board as the logic left it: frames drawn while a hint
// falls due and a pair flies change neither the hint, its timing nor the
// flight flag.
TEST_F(DrawTest, DrawingChangesNoState)
{
    Put(0, 0, 0, 0);
    Put(8, 2, 0, 144);
    Put(4, 6, 0, 1);
    Put(12, 4, 0, 145);
    m->selectTile(0, 0, 0);
    m->selectTile(8, 2, 0);
    ASSERT_TRUE(m->AnyTileFlying());
    state.hintCounter = BoardNow() + 15000;
    clock.Advance(15001);
    const int hintCounter = state.hintCounter;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(state.hintCounter, hintCounter);
    EXPECT_EQ(m->identical1x, -1);
    EXPECT_EQ(m->isDrawingMovingTiles, 0);
    // The logic's step does both.
    m->StepFlightsAndHint();
    EXPECT_EQ(m->isDrawingMovingTiles, 1);
    EXPECT_GT(m->identical1x, -1);
}

TEST_F(DrawTest, TheGridIsDrawnWithShowGridOrInTheEditorOnly)
{
    struct Case {
        int showGrid;
        bool editor;
        bool expected;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{0, true, true}}) {
        SCOPED_TRACE(testing::Message() << "ShowGrid " << c.showGrid << ", editor " << c.editor);
        ShowGrid = c.showGrid;
        if (c.editor)
            state.StartCustom();
        else
            state.Clear();
        Frame();
        // A vertical line (x = 296), a horizontal one (y = 196), and the
        // inside of a square, which stays clear.
        const int vertical = Pixel(296, 300).Brightness() + Pixel(295, 300).Brightness();
        const int horizontal = Pixel(300, 196).Brightness() + Pixel(300, 195).Brightness();
        EXPECT_EQ(vertical > 0, c.expected);
        EXPECT_EQ(horizontal > 0, c.expected);
        EXPECT_EQ(Pixel(310, 210), Black);
    }
}

TEST_F(DrawTest, TheGridLiesUnderTheTiles)
{
    ShowGrid = 1;
    Put(2, 2, 0, 0);  // its picture spans x 232 ... 263 and y 148 ... 195
    Frame();
    EXPECT_EQ(Pixel(232, 170), Face(0));
    EXPECT_EQ(Pixel(240, 148), Face(0));
}

TEST_F(DrawTest, AnUpperLayerIsDrawnOverTheLayerBelow)
{
    Put(0, 0, 0, 0);
    Put(1, 0, 1, 1);  // picture at (222, 94): over the right half of the tile below
    Frame();
    EXPECT_EQ(Pixel(230, 120), Face(1));
    EXPECT_EQ(Pixel(210, 120), Dark(Face(0)));  // covered, so blocked
}

TEST_F(DrawTest, MatchedTilesFlyAlongTheirPathsAndLandUnderTheBoard)
{
    Put(0, 0, 0, 0);
    Put(8, 2, 0, 144);
    m->selectTile(0, 0, 0);
    m->selectTile(8, 2, 0);
    state.scoreCounter = 0;  // no score sign over the board
    m->StepFlightsAndHint();
    EXPECT_EQ(m->isDrawingMovingTiles, 1);

    for (int i = 0; i < 60; ++i) m->ManageNormal();
    m->StepFlightsAndHint();
    Frame();
    EXPECT_EQ(m->isDrawingMovingTiles, 1);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{8, 2}}) {
        const TBezier& path = m->board[x][y][0].bezier;
        // Under way: away from its place, and drawn where its path has got to.
        ASSERT_GT(path.y, TMahjong::GetScreenY(y, 0) + 48);
        EXPECT_EQ(Pixel(static_cast<int>(path.x) + 16, static_cast<int>(path.y) + 24), Face(0));
        EXPECT_EQ(TileMiddle(x, y, 0), Black);
    }

    LandFlights();
    m->StepFlightsAndHint();
    Frame();
    EXPECT_EQ(m->isDrawingMovingTiles, 0);
    // The last pair rests under the board, the left tile's at 450.
    EXPECT_EQ(m->previous1, 0);
    EXPECT_EQ(m->previous2, 144);
    EXPECT_EQ(Pixel(450 + 16, 520 + 24), Face(0));
    EXPECT_EQ(Pixel(500 + 16, 520 + 24), Face(144));
}

TEST_F(DrawTest, NoTileCountsAsFlyingWhileTheBoardIsBuiltOrDealt)
{
    Put(0, 0, 0, 0);
    Put(8, 2, 0, 144);
    m->selectTile(0, 0, 0);
    m->selectTile(8, 2, 0);
    state.isMakingLevel = 1;
    m->StepFlightsAndHint();
    EXPECT_EQ(m->isDrawingMovingTiles, 0);
    state.isMakingLevel = 0;
    m->StepFlightsAndHint();
    EXPECT_EQ(m->isDrawingMovingTiles, 1);
}

TEST_F(DrawTest, TheBuildAnimationEndsWithEveryTileDrawnInItsPlace)
{
    DarkenLocked = 0;
    for (int x = 0; x <= 12; x += 2) {
        Put(x, 1, 0, x);
        Put(x, 3, 0, x + 1);
    }
    Put(5, 2, 1, 40);
    m->InitBuildBoard();
    state.StartBuildingLevel();
    m->selectedX = 4;  // no marks while the board falls into place
    m->selectedY = 1;
    m->selectedD = 0;

    Frame();
    EXPECT_EQ(TileMiddle(0, 1, 0), Black);
    EXPECT_EQ(TileMiddle(5, 2, 1), Black);

    // Part way: the leftmost tiles of layer 0 have landed, the upper one has not.
    int ticks = 0;
    while (m->buildBoard[0][1][0].desty != -1 && ticks < 20000) {
        m->Manage();
        ++ticks;
    }
    Frame();
    ASSERT_EQ(state.stateBuildingLevel, 1);
    EXPECT_EQ(TileMiddle(0, 1, 0), Face(0));
    EXPECT_NE(TileMiddle(5, 2, 1), Face(40));
    const TBuildBoard& falling = m->buildBoard[5][2][1];
    if (falling.y > -24) {
        EXPECT_EQ(Pixel(static_cast<int>(falling.x) + 16, static_cast<int>(falling.y) + 24), Face(40));
    }

    while (state.stateBuildingLevel != 0 && ticks < 20000) {
        m->Manage();
        ++ticks;
        EXPECT_EQ(state.disableButtons, state.stateBuildingLevel);
    }
    ASSERT_EQ(state.stateBuildingLevel, 0);
    m->selectedX = m->selectedY = m->selectedD = -1;
    Frame();
    for (int x = 0; x <= 12; x += 2) {
        if (x == 4 || x == 6) continue;  // partly under the upper tile
        EXPECT_EQ(TileMiddle(x, 1, 0), Face(x)) << x;
        EXPECT_EQ(TileMiddle(x, 3, 0), Face(x + 1)) << x;
    }
    EXPECT_EQ(TileMiddle(5, 2, 1), Face(40));
}

TEST_F(DrawTest, TheScoreSignRisesThenFadesAway)
{
    state.scoreCounter = BoardNow() + 1000;
    m->scoreSignX = 300;
    m->scoreSignY = 300;
    Frame();
    EXPECT_EQ(Pixel(310, 305), PlusColour);
    EXPECT_EQ(Pixel(310, 295), Black);

    clock.Advance(1000);  // risen 50 pixels
    Frame();
    EXPECT_EQ(Pixel(310, 255), PlusColour);
    EXPECT_EQ(Pixel(310, 300), Black);

    clock.Advance(250);  // half faded, 12.5 pixels higher
    Frame();
    EXPECT_TRUE(Near(Pixel(310, 245), {125, 125, 0})) << Pixel(310, 245);
    EXPECT_FLOAT_EQ(graphics.GetAlpha(), 1.0f);

    clock.Advance(250);
    Frame();
    EXPECT_EQ(Pixel(310, 245), Black);

    state.scoreCounter = BoardNow() + 1000;
    state.scoreMinus = 1;
    Frame();
    EXPECT_EQ(Pixel(310, 305), MinusColour);
}

TEST_F(DrawTest, APauseHidesTheRestingTilesButNotTheLastPairOrTheFlyingTiles)
{
    Put(0, 0, 0, 0);
    Put(8, 2, 0, 144);
    Put(16, 2, 0, 1);
    m->previous1 = 2;
    m->selectTile(0, 0, 0);
    m->selectTile(8, 2, 0);
    host.paused = true;
    m->StepFlightsAndHint();
    Frame();
    EXPECT_EQ(TileMiddle(16, 2, 0), Black);
    EXPECT_EQ(Pixel(450 + 16, 520 + 24), Face(2));
    // The flight starts where the tile stood.
    EXPECT_EQ(TileMiddle(0, 0, 0), Face(0));
    EXPECT_EQ(m->isDrawingMovingTiles, 1);
}
