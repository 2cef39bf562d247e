/*
 * Checks the headless system and platform backends. Scripted input is pushed onto a queue and read
 * back through PollEvent. Further cases cover focus, flushing, recorded message boxes, and
 * conversion between screen, window and drawing-area coordinates. A last case checks that
 * HeadlessPlatform puts its clock, graphics and system into the shared platform::Get() table and
 * puts back what was there when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/services.h"

namespace {

using platform::Event;
using platform::EventKind;

std::vector<Event> Drain(platform::System& system)
{
    std::vector<Event> out;
    Event e;
    while (system.PollEvent(e)) out.push_back(e);
    return out;
}

TEST(HeadlessSystemTest, EventsComeOutInScriptOrder)
{
    platform::HeadlessSystem system;
    // Several pushes expand into more than one event. A key press becomes KeyDown, KeyChar and
    // KeyUp. A click becomes a move to the point and then down and up with the button in data.
    system.PushKeyPress(65, 'a');
    system.PushClick(400, 300, 2);
    system.PushWheel(-1);
    system.LoseFocus();
    // Text becomes one KeyChar per character, so é arrives as the single value 0xE9, not as two
    // bytes.
    system.PushText("é!");
    system.PushTerminate();
    const std::vector<Event> got = Drain(system);
    // Each expected event lists kind, data, x and y in that order.
    const std::vector<Event> want = {
        {EventKind::KeyDown, 65, 0, 0},   {EventKind::KeyChar, 'a', 0, 0},    {EventKind::KeyUp, 65, 0, 0},
        {EventKind::MouseMove, 0, 400, 300}, {EventKind::MouseDown, 2, 400, 300}, {EventKind::MouseUp, 2, 400, 300},
        {EventKind::MouseWheel, -1, 0, 0}, {EventKind::Suspend, 0, 0, 0},     {EventKind::KeyChar, 0xE9, 0, 0},
        {EventKind::KeyChar, '!', 0, 0},  {EventKind::Terminate, 0, 0, 0},
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].data, want[i].data);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
    }
    EXPECT_FALSE(system.HasFocus());
    Event e;
    EXPECT_FALSE(system.PollEvent(e));
}

TEST(HeadlessSystemTest, FlushDropsWaitingInputButKeepsTheCloseRequestAndDroppedFilesAndMessagesAreRecorded)
{
    platform::HeadlessSystem system;
    system.PushKeyDown(27);
    system.PushTerminate();
    system.PushClick(10, 10);
    system.PushFileDrop("/home/player/boards/tower.lay");
    system.PushText("a");
    // The flush drops the key, the click and the text but keeps Terminate and the file drop, still
    // in push order.
    system.FlushInputEvents();
    EXPECT_EQ(system.FlushCount(), 1);
    Event e;
    ASSERT_TRUE(system.PollEvent(e));
    EXPECT_EQ(e.kind, EventKind::Terminate);
    // A file dropped is no typing ahead: losing it would lose the player's boards.
    ASSERT_TRUE(system.PollEvent(e));
    EXPECT_EQ(e.kind, EventKind::FileDropped);
    EXPECT_EQ(e.text, "/home/player/boards/tower.lay");
    EXPECT_FALSE(system.PollEvent(e)) << "only the close request and the drop stay";
    system.MessageBox("Orielwyn", "Error loading bitmap x.png");
    ASSERT_EQ(system.Messages().size(), 1u);
    EXPECT_EQ(system.Messages()[0].text, "Error loading bitmap x.png");
}

TEST(HeadlessSystemTest, PointerAndWindowPositionsAgree)
{
    platform::HeadlessSystem system;
    system.SetWindowPosition(100, 50);
    system.SetClientOffset(4, 24);
    int x = 0, y = 0;
    // The client position is the window position plus the client offset: (100 + 4, 50 + 24) =
    // (104, 74).
    system.ClientPosition(x, y);
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 74);
    system.SetCursor(114, 94);  // screen = client + logical point
    // The pointer is read relative to the client: (114 - 104, 94 - 74) = (10, 20).
    ASSERT_TRUE(system.PointerPosition(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    system.SetCursor(90, 60);  // left of and above the drawing area
    ASSERT_TRUE(system.PointerPosition(x, y));
    EXPECT_EQ(x, -14);
    EXPECT_EQ(y, -14);
    // A drawing area of another size shows the area scaled and centred.
    system.SetDrawingAreaSize(1000, 300);  // half size, 300 pixels to each side
    system.SetCursor(104 + 300 + 5, 74 + 10);
    // The 800 x 600 area fits the 1000 x 300 drawing area at half size, 400 wide, with (1000 -
    // 400) / 2 = 300 on each side. So 5 pixels right of that and 10 down read as (10, 20).
    ASSERT_TRUE(system.PointerPosition(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    system.SetDrawingAreaSize(1600, 1200);  // twice the size: every point is a pixel of its own
    // MovePointer takes a logical point and reads back unchanged.
    system.MovePointer(799, 599);
    ASSERT_TRUE(system.PointerPosition(x, y));
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    // A move of the real pointer over the drawing area carries the system
    // cursor along, which the game reads back in a window.
    system.PushMouseMove(30, 40);
    ASSERT_TRUE(system.PointerPosition(x, y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    system.MoveWindowTo(300, 50);  // the user drags the window
    system.WindowPosition(x, y);
    EXPECT_EQ(x, 300);
    // With the third argument false, PointerPosition reports failure.
    system.SetCursor(0, 0, false);
    EXPECT_FALSE(system.PointerPosition(x, y));
    system.ShowPointer(false);
    EXPECT_FALSE(system.PointerVisible());
}

TEST(HeadlessPlatformTest, InstallsItselfAndRestoresWhatWasThere)
{
    platform::ManualClock outerClock(7);
    platform::Get().clock = &outerClock;
    {
        // The headless clock starts at 1000.
        platform::HeadlessPlatform headless(1000);
        EXPECT_EQ(platform::Get().clock, &headless.clock);
        EXPECT_EQ(platform::Get().graphics, &headless.graphics);
        EXPECT_EQ(platform::Get().system, &headless.system);
        // Delay on this clock moves it forward by 5 at once, to 1005.
        platform::Get().clock->Delay(5);
        EXPECT_EQ(headless.clock.Millisecs(), 1005);
    }
    EXPECT_EQ(platform::Get().clock, &outerClock);
    EXPECT_EQ(platform::Get().graphics, nullptr);
    EXPECT_EQ(platform::Get().system, nullptr);
    // The outer clock is local to this test, so the global is cleared before it goes out of scope.
    platform::Get().clock = nullptr;
}

}  // namespace
