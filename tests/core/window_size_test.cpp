/*
 * These tests cover the window size kept in window.txt below the game's SubPath. WriteWindowSize
 * and ReadWindowSize must round-trip a size and reject damaged or impossible text.
 * RestoreWindowSize must leave the window alone when the file is unusable. Opening graphics must
 * apply the kept size, and full screen must save the windowed size on the way in and restore it on
 * the way out.
 */
#include "core/window_size.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

class WindowSizeTest : public testsupport::GameFixture {
protected:
    // The tests read and write the same file by its short name, "window.txt", through the
    // fixture's ReadFile and WriteFile.
    std::string SizeFile() const { return WindowSizePath(Game->SubPath); }
    void ExpectClientSize(int width, int height)
    {
        int w = 0, h = 0;
        // The size is read back from the headless system, so it is what the platform reports and
        // not what the game believes.
        headless_.system.ClientSize(w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
};

TEST_F(WindowSizeTest, SizeIsWrittenAndReadBack)
{
    ASSERT_TRUE(WriteWindowSize(SizeFile(), {1366, 705}));
    EXPECT_EQ(ReadFile("window.txt"), "1366 705\n");
    const auto size = ReadWindowSize(SizeFile());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1366);
    EXPECT_EQ(size->height, 705);
    // A write goes through "window.txt.saving", and that file must be gone once the write has
    // succeeded.
    EXPECT_FALSE(Exists("window.txt.saving"));
    // An impossible size is not written over a good one.
    EXPECT_FALSE(WriteWindowSize(SizeFile(), {0, 705}));
    EXPECT_EQ(ReadFile("window.txt"), "1366 705\n");
}

TEST_F(WindowSizeTest, DamagedOrImpossibleSizesAreIgnored)
{
    EXPECT_FALSE(ReadWindowSize(SizeFile())) << "missing";
    // The damaged texts cover an empty file, a missing height, stray or doubled spaces, a wrong
    // separator, a sign, a third number, an extra blank line, an overflowing number and letters.
    // The impossible sizes sit on either side of limits that the test does not show.
    const char* damaged[] = {"",          "1024",          "1024 ",     "1024x768",       "1024  768",
                             "-1024 768", "1024 768 600",  "1024 768\n\n", "99999999999 768", "abc def",
                             "100 768",   "1024 100",      "20000 768", "1024 20000",     "0 0"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteFile("window.txt", text);
        EXPECT_FALSE(ReadWindowSize(SizeFile()));
        // The window keeps the size it has.
        headless_.system.SetClientSize(800, 600);
        RestoreWindowSize(headless_.system, Game->SubPath);
        ExpectClientSize(800, 600);
    }
    WriteFile("window.txt", "1024 768");
    EXPECT_TRUE(ReadWindowSize(SizeFile())) << "the line end is optional";
}

TEST_F(WindowSizeTest, WindowOpensAtTheKeptSizeAndFullScreenReturnsToIt)
{
    WriteFile("window.txt", "1280 960\n");
    Game->FullScreen = 0;
    Game->GraphicsCreate();
    ExpectClientSize(1280, 960);

    // The player resizes the window, then goes full screen and back.
    headless_.system.SetClientSize(1000, 700);
    Game->ToggleFullScreen();
    ASSERT_EQ(Game->FullScreen, 1);
    // Going full screen saves the size the window had at that moment, 1000x700, and not the
    // 1280x960 it opened at.
    EXPECT_EQ(ReadFile("window.txt"), "1000 700\n");
    // The desktop size used while in full screen must not be what the window returns to.
    headless_.system.SetClientSize(1920, 1080);  // the desktop
    Game->ToggleFullScreen();
    ASSERT_EQ(Game->FullScreen, 0);
    ExpectClientSize(1000, 700);
}

TEST_F(WindowSizeTest, DamagedFileLeavesTheWindowAtTheAreaSize)
{
    WriteFile("window.txt", "1280 x\n");
    Game->FullScreen = 0;
    Game->GraphicsCreate();
    // The window stays at 800x600, which the test's name calls the area size, and graphics still
    // open.
    ExpectClientSize(800, 600);
    EXPECT_TRUE(headless_.graphics.IsOpen());
}

}  // namespace
