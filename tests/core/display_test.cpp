/*
 * Checks that GraphicsCreate opens the display through its fallbacks and leaves the game's
 * settings and the headless graphics device in agreement. Each parameter row sets the driver, the
 * full-screen flag, the modes the fake device offers and whether its full-screen opens fail. The
 * test then compares Game's fields, the saved settings file and the depths of the device's
 * recorded full-screen requests. Failure rows expect a RuntimeError whose text and StartupStep
 * name where creation stopped. The fixture tests at the end cover window placement, the icon and
 * ToggleFullScreen, which depend on a prior GraphicsCreate.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "base/error.h"
#include "config/ini_file.h"
#include "platform/image_decoder.h"
#include "support/game_fixture.h"

namespace {

using Modes = std::vector<platform::DisplayMode>;

// One row of inputs given to GraphicsCreate, followed by the state expected after it.
struct OpenCase {
    const char* what;
    int driver;
    int fullScreen;
    Modes modes;
    // Passed to SetFullScreenFails, so every full-screen open request to the fake device fails and
    // only the window is left.
    bool fullScreenFails;
    // Expected
    int driverAfter;
    bool marksChanged;
    int fullScreenAfter;
    int depth;
    int forceWindowed;
    std::vector<int> depthsTried;  // full-screen attempts in order
};

class GraphicsCreateTest : public testsupport::GameFixture, public ::testing::WithParamInterface<OpenCase> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Puts the settings file in the fixture's directory, where the checks on inichanged.dat
        // and orielwyn.ini look for it.
        Game->Ini.FileName = Path("orielwyn");
    }
};

TEST_P(GraphicsCreateTest, OpensTheDisplayWithItsFallbacks)
{
    const OpenCase& c = GetParam();
    Game->Driver = c.driver;
    Game->FullScreen = c.fullScreen;
    headless_.graphics.SetModes(c.modes);
    headless_.graphics.SetFullScreenFails(c.fullScreenFails);

    Game->GraphicsCreate();

    // 139 is the step reached when creation succeeds; the failure rows below stop at 100 or 28.
    EXPECT_EQ(StartupStep, 139);
    EXPECT_EQ(Game->Driver, c.driverAfter);
    // Only a changed driver value marks the settings as changed; the saved line must end in CRLF.
    EXPECT_EQ(Exists("inichanged.dat"), c.marksChanged);
    if (c.marksChanged) {
        EXPECT_NE(ReadFile("orielwyn.ini").find("DRIVER=" + std::to_string(c.driverAfter) + "\r\n"), std::string::npos);
    }
    EXPECT_EQ(Game->FullScreen, c.fullScreenAfter);
    EXPECT_EQ(Game->Depth, c.depth);
    EXPECT_EQ(Game->ForceWindowedMode, c.forceWindowed);
    EXPECT_EQ(headless_.graphics.IsFullScreen(), c.fullScreenAfter == 1);
    EXPECT_TRUE(headless_.graphics.IsOpen());
    // Windowed requests are skipped, so a row that never tries full screen expects an empty list;
    // every full-screen attempt must ask for 60 Hz.
    std::vector<int> tried;
    for (const auto& request : headless_.graphics.OpenRequests())
        if (request.fullScreen) {
            tried.push_back(request.depth);
            EXPECT_EQ(request.hz, 60);
        }
    EXPECT_EQ(tried, c.depthsTried);
}

// 800x600 is offered at depths 16, 24 and 32, so the "every mode fails" row tries 32, then 24,
// then 16.
const Modes kAll = {{640, 480, 32, 60}, {800, 600, 16, 60}, {800, 600, 24, 60}, {800, 600, 32, 75}};

// Test names made of the case's words.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    // Alphanumerics are kept and each run of other characters becomes one underscore, never a
    // leading one: "only a 24 bit mode" gives only_a_24_bit_mode.
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        else if (!name.empty() && name.back() != '_') name += '_';
    return name;
}

// Driver 0 becomes 1 and is saved; with only a 1024x768 mode nothing is tried in full screen and
// ForceWindowedMode becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicsCreateTest,
    ::testing::Values(
        OpenCase{"old driver setting switched to OpenGL and saved", 0, 1, kAll, false, 1, true, 1, 32, 0, {32}},
        OpenCase{"OpenGL asked for, windowed", 1, 0, kAll, false, 1, false, 0, 0, 0, {}},
        OpenCase{"only a 24 bit mode", 1, 1, Modes{{800, 600, 24, 60}}, false, 1, false, 1, 24, 0, {24}},
        OpenCase{"no 800x600 mode gives a window and refuses full screen from now on", 1, 1,
                 Modes{{1024, 768, 32, 60}}, false, 1, false, 0, 0, 1, {}},
        OpenCase{"every full screen mode fails to open", 1, 1, kAll, true, 1, false, 0, 0, 1, {32, 24, 16}}),
    CaseName<OpenCase>);

struct FailCase {
    const char* what;
    Modes modes;
    bool windowFails;
    // The refused-window message quotes this rate: 75 gives "at 800x600 75Hz".
    int desktopHz;
    const char* text;
    int step;
    bool messageBox;
};

class GraphicsCreateFailureTest : public testsupport::GameFixture, public ::testing::WithParamInterface<FailCase> {};

TEST_P(GraphicsCreateFailureTest, ReportsWithItsStep)
{
    const FailCase& c = GetParam();
    Game->Ini.FileName = Path("orielwyn");
    Game->FullScreen = 0;
    headless_.graphics.SetModes(c.modes);
    headless_.graphics.SetWindowFails(c.windowFails);
    headless_.system.SetDesktopRefreshRate(c.desktopHz);
    // Reaching the line after GraphicsCreate means it returned without throwing, which fails the
    // row.
    try {
        Game->GraphicsCreate();
        FAIL() << c.what << ": expected a report";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), c.text) << c.what;
        EXPECT_EQ(StartupStep, c.step) << c.what;
    }
    // Neither failure row shows a message box; the count comes from the headless system's message
    // log.
    EXPECT_EQ(headless_.system.Messages().size(), c.messageBox ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicsCreateFailureTest,
    ::testing::Values(FailCase{"no display modes", Modes{}, false, 60,
                               "No 3D Hardware Found (could not count graphics modes.)", 100, false},
                      FailCase{"window refused", kAll, true, 75, "Cannot create Windowed Mode at 800x600 75Hz", 28,
                               false}),
    CaseName<FailCase>);

class WindowTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Game->Ini.FileName = Path("orielwyn");
        // With the driver already 1, GraphicsCreate has no driver change to save, so
        // inichanged.dat appears only if something else writes the settings.
        Game->Driver = 1;
    }
};

TEST_F(WindowTest, WindowIsCentredOnTheDesktopAndRemembered)
{
    headless_.system.SetDesktopSize(1920, 1080);
    headless_.system.SetClientOffset(4, 24);
    Game->FullScreen = 0;
    Game->GraphicsCreate();
    // Outer rectangle 808 x 628 (frame of 4, title bar of 24).
    EXPECT_EQ(Game->WindowX, 1920 / 2 - 808 / 2);
    // With a 1920x1080 desktop this gives a window at 556, 226 and a client area at 560, 250.
    EXPECT_EQ(Game->WindowY, 1080 / 2 - 628 / 2);
    EXPECT_EQ(Game->ClientX, Game->WindowX + 4);
    EXPECT_EQ(Game->ClientY, Game->WindowY + 24);
    EXPECT_EQ(Game->DesktopWidth, 1920);
    EXPECT_EQ(Game->GameRefreshRate, 60);
}

TEST_F(WindowTest, TheWindowShowsTheGamesIconInBothModes)
{
    // Pixels are four bytes each; the green byte takes the byte index truncated to 8 bits, so the
    // pixels differ across the icon.
    platform::Pixmap icon(16, 16);
    for (size_t i = 0; i < icon.pixels.size(); i += 4) {
        icon.pixels[i] = 200;
        icon.pixels[i + 1] = static_cast<uint8_t>(i);
        icon.pixels[i + 3] = 255;
    }
    const auto png = platform::EncodePng(icon);
    ASSERT_TRUE(png);
    // GraphicsCreate loads icon.png from ImagePath, so the file must be written before the loop.
    WriteFile("graphics/icon.png", std::string(png->begin(), png->end()));
    Game->ImagePath = Path("graphics") + "/";
    for (int fullScreen : {0, 1}) {
        // The icon is cleared before each pass so that the windowed and full-screen passes each
        // have to set it themselves.
        headless_.system.SetWindowIcon(platform::Pixmap());
        Game->FullScreen = fullScreen;
        Game->GraphicsCreate();
        EXPECT_EQ(headless_.system.WindowIcon().width, 16) << fullScreen;
        // PNG is lossless, so the pixels must match byte for byte.
        EXPECT_EQ(headless_.system.WindowIcon().pixels, icon.pixels) << fullScreen;
    }

    // The picture the game ships.
    Game->ImagePath = std::string(ORIELWYN_SOURCE_ROOT) + "/data/graphics/";
    Game->GraphicsCreate();
    EXPECT_EQ(headless_.system.WindowIcon().width, 64);
    EXPECT_EQ(headless_.system.WindowIcon().height, 64);
}

TEST_F(WindowTest, ToggleToFullScreenClampsThePointerAndRestartsTheTimer)
{
    Game->FullScreen = 0;
    Game->GraphicsCreate();
    // Points outside 800x600 are clamped to its edges: x 900 becomes 799 and y -20 becomes 0.
    Game->Mouse.x = 900;
    Game->Mouse.y = -20;
    // The 3000 ms must not be owed after the toggle; the history is cleared to one entry and one
    // more millisecond owes less than a tick.
    headless_.clock.Advance(3000);
    Game->ToggleFullScreen();
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_EQ(Game->Mouse.x, 799);
    EXPECT_EQ(Game->Mouse.y, 0);
    EXPECT_EQ(headless_.system.PointerX(), 799);
    EXPECT_FALSE(headless_.system.PointerVisible());
    EXPECT_TRUE(Exists("inichanged.dat"));
    EXPECT_NE(ReadFile("orielwyn.ini").find("FULL SCREEN=1\r\n"), std::string::npos);
    EXPECT_EQ(Game->FixedRateLogic.HistorySize, 1);
    headless_.clock.Advance(1);
    Game->FixedRateLogic.Calc();
    EXPECT_LT(Game->FixedRateLogic.NumTicks, 1.0);
}

TEST_F(WindowTest, ToggleIsRefusedWhenFullScreenCouldNotOpen)
{
    // No 800x600 mode is offered, so full screen is refused and ForceWindowedMode is set.
    headless_.graphics.SetModes({{1024, 768, 32, 60}});
    Game->FullScreen = 1;
    Game->GraphicsCreate();
    ASSERT_EQ(Game->ForceWindowedMode, 1);
    const size_t opens = headless_.graphics.OpenRequests().size();
    Game->ToggleFullScreen();
    EXPECT_EQ(Game->FullScreen, 0);
    // A refused toggle opens nothing and saves nothing.
    EXPECT_EQ(headless_.graphics.OpenRequests().size(), opens);
    EXPECT_FALSE(Exists("inichanged.dat"));
}

}  // namespace
