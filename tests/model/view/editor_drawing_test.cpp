#include <cstdlib>

#include "model/view/draw_fixture.h"

class EditorDrawTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        state.StartCustom();
        m->currentCustomDepth = -1;
    }
    // The pointer in the middle of cell (cx, cy) of layer 0, or off the board.
    void PointAt(int cx, int cy)
    {
        host.mouseX = 200 + 16 * cx + 8;
        host.mouseY = 100 + 24 * cy + 12;
    }
    void PointAway() { host.mouseX = host.mouseY = 5; }
    // The ghost is the layer-0 blank at half strength over black.
    static bool IsGhost(Colour c)
    {
        const Colour half{Blank(0).r / 2, Blank(0).g / 2, Blank(0).b / 2};
        return std::abs(c.r - half.r) <= 1 && std::abs(c.g - half.g) <= 1 && std::abs(c.b - half.b) <= 1;
    }
};

TEST_F(EditorDrawTest, TilesShowTheBlankOfTheirLayerNeitherDarkenedNorHighlighted)
{
    Put(0, 0, 0, 1);
    Put(2, 0, 0, 1);
    Put(4, 0, 0, 1);
    Put(2, 0, 1, 1);  // covers the middle tile, which is blocked
    PointAt(0, 0);    // over the first tile
    m->Manage();
    ASSERT_EQ(m->movx, 0);
    Frame();
    EXPECT_EQ(Pixel(202, 145), Blank(0));  // a corner the ghost leaves free
    EXPECT_EQ(TileMiddle(2, 0, 1), Blank(1));
    EXPECT_EQ(Pixel(TMahjong::GetScreenX(2, 0) + 2, TMahjong::GetScreenY(0, 0) + 46), Blank(0));
}

TEST_F(EditorDrawTest, TheGhostTileFollowsThePointerOnTheLowestFreeLayer)
{
    Put(5, 3, 0, 1);
    struct Case {
        int cx, cy, layer;
    };
    // Far from the tile: layer 0; next to it: on top of it, layer 1.
    for (const Case c : {Case{12, 6, 0}, Case{6, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cx << ", " << c.cy);
        PointAt(c.cx, c.cy);
        m->Manage();
        ASSERT_EQ(m->GetLowestFreeDepth(c.cx, c.cy), c.layer);
        Frame();
        const int gx = TMahjong::GetScreenX(c.cx, c.layer);
        const int gy = TMahjong::GetScreenY(c.cy, c.layer);
        // Its lower right corner lies over black in both cases.
        EXPECT_TRUE(IsGhost(Pixel(gx + 30, gy + 46))) << Pixel(gx + 30, gy + 46);
        EXPECT_EQ(Pixel(gx + 33, gy + 46), Black);
    }
    PointAway();
    m->Manage();
    Frame();
    EXPECT_EQ(Pixel(TMahjong::GetScreenX(12, 0) + 30, TMahjong::GetScreenY(6, 0) + 46), Black);
    EXPECT_FLOAT_EQ(graphics.GetAlpha(), 1.0f);
}

TEST_F(EditorDrawTest, WithNoRoomLeftTheGhostSitsOneLayerStepBelowLayerZero)
{
    for (int d = 0; d < BoardDepth; ++d) Put(5, 3, d, 1);
    PointAt(6, 3);
    m->Manage();
    ASSERT_EQ(m->GetLowestFreeDepth(6, 3), -1);
    Frame();
    const int gx = TMahjong::GetScreenX(6, 0) - 6;
    const int gy = TMahjong::GetScreenY(3, 0) + 6;
    EXPECT_TRUE(IsGhost(Pixel(gx + 31, gy + 47))) << Pixel(gx + 31, gy + 47);
}

TEST_F(EditorDrawTest, PlacingAndRemovingChangeWhatIsDrawn)
{
    PointAt(10, 3);
    host.leftDown = true;
    m->Manage();  // the press locks layer 0
    m->Manage();  // and places the tile
    host.leftDown = false;
    m->Manage();
    ASSERT_EQ(m->numActiveTiles, 1);
    PointAway();
    m->Manage();
    Frame();
    const int px = TMahjong::GetScreenX(10, 0) + 10;  // clear of the grid lines
    const int py = TMahjong::GetScreenY(3, 0) + 10;
    EXPECT_EQ(Pixel(px, py), Blank(0));

    PointAt(10, 3);
    host.rightHit = true;
    m->Manage();
    host.rightHit = false;
    ASSERT_EQ(m->numActiveTiles, 0);
    PointAway();
    m->Manage();
    Frame();
    EXPECT_EQ(Pixel(px, py), Black);
}

TEST_F(EditorDrawTest, NoTileCountsAsFlyingInTheEditor)
{
    m->isDrawingMovingTiles = 1;  // left from a board left while a pair flew
    PointAway();
    m->StepFlightsAndHint();
    EXPECT_EQ(m->isDrawingMovingTiles, 0);
}
