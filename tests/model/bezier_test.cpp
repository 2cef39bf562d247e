#include <gtest/gtest.h>

#include "base/globals.h"
#include "model/bezier.h"
#include "support/restore.h"

TEST(BezierTest, EndsAndThePointBetween)
{
    TBezier b;
    EXPECT_EQ(b.reset, 1);
    b.Init(0, 0, 10, 40, 30, 40, 40, 0, 0.1f, 0, 0, 1);
    EXPECT_FLOAT_EQ(b.currSpeed, 0.1f);
    float x, y;
    b.GetPoint(0, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    b.GetPoint(1, x, y);
    EXPECT_FLOAT_EQ(x, 40);
    EXPECT_FLOAT_EQ(y, 0);
    b.GetPoint(0.5f, x, y);
    EXPECT_FLOAT_EQ(x, 0.375f * 10 + 0.375f * 30 + 0.125f * 40);
    EXPECT_FLOAT_EQ(y, 30);
}

TEST(BezierTest, RunningPastAnEnd)
{
    struct Case {
        int reset;
        float at, expectedT;
    } cases[] = {{1, 1.2f, 0}, {0, 1.2f, 1}, {1, -0.2f, 1}, {0, -0.2f, 0}};
    for (const Case& c : cases) {
        TBezier b;
        b.Init(0, 0, 0, 0, 0, 0, 10, 10, 0.1f, 0, 0, c.reset);
        b.t = 0.5f;
        float x, y;
        b.GetPoint(c.at, x, y);
        EXPECT_FLOAT_EQ(b.t, c.expectedT);
        EXPECT_FLOAT_EQ(x, (c.at * c.at * c.at) * 10);  // evaluated at the given t anyway
    }
}

TEST(BezierTest, AMatchedTileFliesAbout167Ticks)
{
    testsupport::Restore<float> wholeTicks(Delta, 1.0f);
    TBezier b;
    const int X = 300, Y = 200;
    b.Init(X, Y, X - 70, Y + 30, X - 80, 490, 450, 520, 0.006f, 0, 0, 1);
    float x = 0, y = 0;
    int ticks = 0;
    do {
        b.MovePoint(x, y);
        ++ticks;
    } while (y <= 520 && ticks < 1000);
    EXPECT_GE(ticks, 166);
    EXPECT_LE(ticks, 168);
    EXPECT_FLOAT_EQ(b.t, 0);  // ready to fly again after an undo
    // Backwards the parameter falls instead.
    b.Init(X, Y, X, Y, X, Y, X, Y, 0.25f, 0, 1, 0);
    b.t = 0.5f;
    b.MovePoint(x, y);
    EXPECT_FLOAT_EQ(b.t, 0.25f);
    // Half a tick moves half as far.
    Delta = 0.5f;
    b.MovePoint(x, y);
    EXPECT_FLOAT_EQ(b.t, 0.125f);
}

TEST(BezierTest, SpeedCorrectionKeepsPixelsPerTick)
{
    testsupport::Restore<float> wholeTicks(Delta, 1.0f);
    TBezier b;
    b.Init(0, 0, 100, 0, 200, 0, 300, 0, 2.0f, 1, 0, 0);  // a straight line, 300 px long
    float x, y;
    b.currSpeed = 0.01f;
    b.MovePoint(x, y);
    // The derivative along this line is 300 everywhere: 2 px per tick.
    EXPECT_FLOAT_EQ(b.currSpeed, 2.0f / 300.0f);
}
