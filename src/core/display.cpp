// Display mode and window of the game object: opening the 800 x 600 display,
// the fallbacks between drivers and from full screen to a window, the
// full-screen toggle and the remembered window position.
#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "core/priority.h"
#include "core/window_size.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image_decoder.h"
#include "platform/services.h"
#include "platform/system.h"

namespace {

// The game's own picture for the window's icon, in the image folder.
constexpr const char* kIconFile = "icon.png";

// Without a readable icon picture the window keeps the system's icon; the
// game runs the same.
void ShowWindowIcon(platform::System& system, const std::string& path)
{
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) return;
    if (const auto icon = platform::DecodeImage(*bytes)) system.SetWindowIcon(*icon);
}

}  // namespace

int TGame::GraphicsCreate()
{
    platform::Graphics* graphics = platform::Get().graphics;
    platform::System* system = platform::Get().system;
    if (!graphics || !system) throw RuntimeError("No 3D Hardware Found (could not count graphics modes.)");
    graphics->Close();

    StartupStep = 100;
    const std::vector<platform::DisplayMode> modes = graphics->Modes();
    if (modes.empty()) throw RuntimeError("No 3D Hardware Found (could not count graphics modes.)");

    // The drawing layer is OpenGL's. A configuration that still asks for the
    // other driver (0) is switched over and saved the first time.
    StartupStep = 101;
    if (Driver != 1) {
        StartupStep = 105;
        Driver = 1;
        IniUpdate(1);
    }

    if (FirstTime) {
        StartupStep = 112;
        FirstTime = 0;
        DesktopRefreshRate = 60;
        StartupStep = 113;
        if (const int hz = system->DesktopRefreshRate(); hz > 0) DesktopRefreshRate = hz;
        system->DesktopSize(DesktopWidth, DesktopHeight);
    }

    if (FullScreen) {
        bool opened = false;
        const int depths[] = {32, 24, 16};
        for (int i = 0; i < 3 && !opened; ++i) {
            StartupStep = 114 + i;
            bool offered = false;
            for (const platform::DisplayMode& mode : modes)
                if (mode.width == ScreenWidth && mode.height == ScreenHeight && mode.depth == depths[i]) offered = true;
            if (offered && graphics->OpenFullScreen(ScreenWidth, ScreenHeight, depths[i], Hertz)) {
                Depth = depths[i];
                opened = true;
            }
        }
        if (!opened) {
            StartupStep = 117;
            ForceWindowedMode = 1;
            FullScreen = 0;
        }
    }

    if (!FullScreen) {
        StartupStep = 118;
        Depth = 0;
        if (!graphics->OpenWindow(ScreenWidth, ScreenHeight)) {
            StartupStep = 28;
            throw RuntimeError("Cannot create Windowed Mode at " + std::to_string(ScreenWidth) + "x" +
                               std::to_string(ScreenHeight) + " " + std::to_string(DesktopRefreshRate) + "Hz");
        }
        StartupStep = 119;
        WindowHandle = 1;
        RestoreWindowSize(*system, SubPath);
        StartupStep = 130;
        int winW = ScreenWidth, winH = ScreenHeight;
        system->ClientSize(winW, winH);
        {
            // The outer rectangle is the drawing area plus the frame.
            int wx = 0, wy = 0, cx = 0, cy = 0;
            system->WindowPosition(wx, wy);
            system->ClientPosition(cx, cy);
            winW += 2 * (cx - wx);
            winH += (cy - wy) + (cx - wx);
        }
        system->SetWindowPosition(DesktopWidth / 2 - winW / 2, DesktopHeight / 2 - winH / 2);
        StartupStep = 131;
        SetWindowCoords();
        SetClientCoords();
        StartupStep = 132;
    } else {
        StartupStep = 133;
        WindowHandle = 1;
    }

    StartupStep = 134;
    SetPolledInput(false);
    system->FlushInputEvents();
    heldBack_.reset();
    StartupStep = 135;
    SetPriority();
    StartupStep = 136;
    GameRefreshRate = -1;
    StartupStep = 137;
    GameRefreshRate = graphics->RefreshRate();
    StartupStep = 138;
    ShowWindowIcon(*system, ImagePath + kIconFile);
    StartupStep = 139;
    return 0;
}

int TGame::SetPriority()
{
    if (FullScreen)
        SetProcessPriority(FullScreenProcess, FullScreenThread);
    else
        SetProcessPriority(WindowedProcess, WindowedThread);
    return 0;
}

int TGame::ToggleFullScreen()
{
    platform::System* system = platform::Get().system;
    if (FullScreen) {
        FullScreen = 0;
    } else {
        if (ForceWindowedMode) return 0;
        // Back in a window the player finds the size they left.
        if (system) KeepWindowSize(*system, SubPath);
        FullScreen = 1;
        if (system) system->ShowPointer(false);
    }
    Mouse.ClearButtons();
    GraphicsCreate();
    RestoreMouseCoords();
    IniUpdate(1);
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
    return 0;
}

int TGame::SetWindowCoords()
{
    if (platform::System* system = platform::Get().system) system->WindowPosition(WindowX, WindowY);
    return 0;
}

int TGame::SetClientCoords()
{
    if (platform::System* system = platform::Get().system) system->ClientPosition(ClientX, ClientY);
    return 0;
}

int TGame::RestoreMouseCoords()
{
    if (FullScreen) {
        Mouse.x = std::clamp(Mouse.x, 0, ScreenWidth - 1);
        Mouse.y = std::clamp(Mouse.y, 0, ScreenHeight - 1);
    }
    if (platform::System* system = platform::Get().system) system->MovePointer(Mouse.x, Mouse.y);
    return 0;
}
