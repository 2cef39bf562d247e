/*
 * These tests push raw key, character and mouse events into the headless system's queue and check
 * what the framework reports after Game->DoPeekEvent moves them into its own state. Key hits are
 * consumed by KeyHit but only looked at by FirstKeyHit, while KeyDown follows presses and
 * releases. Typed characters go through a bounded queue read by GetChar. Mouse events fill
 * Game->Mouse, and each tick takes events only up to a button press. FlushInput clears everything.
 * Polled input reads the platform queue itself and leaves the framework's state alone.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using InputTest = testsupport::GameFixture;

TEST_F(InputTest, AutoRepeatedKeyIsOneHitAndNoFirstKeyHit)
{
    headless_.system.PushKeyDown(65);
    headless_.system.PushKeyDown(65);
    headless_.system.PushKeyDown(66);
    Game->DoPeekEvent();
    // 65 was pressed twice: FirstKeyHit looks for a count of exactly one.
    EXPECT_EQ(FirstKeyHit(), 66);
    EXPECT_EQ(FirstKeyHit(), 66) << "FirstKeyHit consumes nothing";
    // Unlike FirstKeyHit, KeyHit consumes the hit: the first call returns 1 and the second returns
    // 0.
    EXPECT_EQ(KeyHit(65), 1);
    EXPECT_EQ(KeyHit(65), 0);
    EXPECT_EQ(KeyDown(65), 1);
    // A release clears the down state of 65 but leaves the unread hit of 66 in place.
    headless_.system.PushKeyUp(65);
    Game->DoPeekEvent();
    EXPECT_EQ(KeyDown(65), 0);
    EXPECT_EQ(KeyHit(66), 1);
    // KeyHit(66) has just consumed the only single hit, so FirstKeyHit now finds none and returns
    // -1.
    EXPECT_EQ(FirstKeyHit(), -1);
}

TEST_F(InputTest, CodesOutsideTheTableAreNeverStoredOrReported)
{
    headless_.system.PushKeyDown(-5);
    headless_.system.PushKeyDown(256);
    headless_.system.PushKeyDown(100000);
    Game->DoPeekEvent();
    // -1 was never pushed. It is probed anyway, so lookups just below and just above the table are
    // both checked.
    for (int code : {-5, -1, 256, 100000}) {
        EXPECT_EQ(KeyHit(code), 0);
        EXPECT_EQ(KeyDown(code), 0);
    }
    EXPECT_EQ(FirstKeyHit(), -1);
}

TEST_F(InputTest, CharacterQueueKeepsOrderAndDropsBeyondTwoHundredFiftySix)
{
    // 300 characters arrive in one batch. The first 256 are kept in arrival order and the last 44
    // are dropped instead of overwriting older ones. GetChar returns 0 when the queue is empty.
    for (int i = 0; i < 300; ++i) headless_.system.Push({platform::EventKind::KeyChar, 1000 + i, 0, 0});
    Game->DoPeekEvent();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(GetChar(), 1000 + i);
    EXPECT_EQ(GetChar(), 0);
    // Reading makes room again; the ring wraps around its end.
    for (int i = 0; i < 10; ++i) headless_.system.Push({platform::EventKind::KeyChar, 'a' + i, 0, 0});
    Game->DoPeekEvent();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(GetChar(), 'a' + i);
    EXPECT_EQ(GetChar(), 0);
}

TEST_F(InputTest, FlushForgetsKeysCharactersAndMouseButtons)
{
    headless_.system.PushKeyDown(70);
    headless_.system.Push({platform::EventKind::KeyChar, 'x', 0, 0});
    headless_.system.PushMouseDown(2);
    Game->DoPeekEvent();
    // mb counts the buttons held, so one press of button 2 gives 1.
    ASSERT_EQ(Game->Mouse.mb, 1);
    FlushInput();
    EXPECT_EQ(KeyHit(70), 0);
    EXPECT_EQ(KeyDown(70), 0);
    EXPECT_EQ(GetChar(), 0);
    EXPECT_EQ(Game->Mouse.mb, 0);
    EXPECT_EQ(Game->Mouse.GetMh(0), 0);
}

TEST_F(InputTest, MouseEventsFillThePointer)
{
    headless_.system.PushMouseMove(120, 340);
    headless_.system.PushWheel(2);
    headless_.system.PushWheel(-3);
    headless_.system.PushMouseDown(1);
    headless_.system.PushMouseDown(3);
    // A press ends what one tick takes from the queue.
    Game->DoPeekEvent();
    TMousePointer& m = Game->Mouse;
    EXPECT_EQ(m.x, 120);
    EXPECT_EQ(m.y, 340);
    // The expected -1 is the sum of the two wheel steps, 2 + (-3).
    EXPECT_EQ(m.z, -1);
    // Only one of the two presses is taken in this tick, and h1 being 1 shows that it was button
    // 1.
    EXPECT_EQ(m.b1 + m.b3, 1);
    EXPECT_EQ(m.h1, 1);
    Game->DoPeekEvent();
    EXPECT_EQ(m.b1 + m.b3, 2);
    EXPECT_EQ(m.mb, 2);
    // Each press clears the hits first.
    EXPECT_EQ(m.h1, 0);
    EXPECT_EQ(m.h3, 1);
    EXPECT_EQ(m.GetMh(1), 1);
    // GetMh consumes the click, so a second reader of button 1 gets 0.
    EXPECT_EQ(m.GetMh(1), 0) << "the first reader takes the click";
    headless_.system.PushMouseUp(1);
    Game->DoPeekEvent();
    EXPECT_EQ(m.mb, 1);
}

TEST_F(InputTest, PolledInputReadsThePlatformQueueDirectly)
{
    // Key 32 is queued before polled mode is switched on, and no DoPeekEvent runs after it, so it
    // is still waiting in the platform queue for KeyHit to read.
    headless_.system.PushKeyDown(32);
    SetPolledInput(true);
    headless_.system.PushKeyDown(13);
    headless_.system.PushMouseDown(1);
    EXPECT_EQ(FirstKeyHit(), 13);
    EXPECT_EQ(KeyHit(32), 1);
    EXPECT_EQ(PolledMouseHit(), 1);
    // PolledMouseHit consumes the press just as KeyHit consumes a key hit.
    EXPECT_EQ(PolledMouseHit(), 0);
    // The framework's own state saw none of it.
    SetPolledInput(false);
    EXPECT_EQ(KeyHit(13), 0);
    EXPECT_EQ(Game->Mouse.mb, 0);
}

}  // namespace
