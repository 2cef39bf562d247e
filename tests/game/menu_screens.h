#pragma once
// Small helpers for driving the menu screens of a testsupport::World.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "screens/screen.h"
#include "support/world.h"
#include "ui/button.h"
#include "ui/menu.h"

namespace menutest {

inline constexpr int kEscape = 27;

struct Point {
    int x, y;
};

// The middle of the named button of `menu`; fails the test when it is missing.
inline Point ButtonCentre(const TMenu& menu, const std::string& name)
{
    const auto button = menu.FindButton(name);
    EXPECT_NE(button, nullptr) << name;
    if (!button) return {-100, -100};
    return {static_cast<int>(button->x) + button->w / 2, static_cast<int>(button->y) + button->h / 2};
}

inline void ClickButton(testsupport::World& world, const TMenu& menu, const std::string& name)
{
    const Point p = ButtonCentre(menu, name);
    world.Click(p.x, p.y);
}

// Runs `ms` milliseconds of logic in ticks of 5 ms without drawing (drawing
// in software is what makes screen tests slow); -1 once the game ended.
inline int RunLogic(testsupport::World& world, int ms)
{
    for (int passed = 0; passed < ms; passed += 5) {
        world.headless.clock.Advance(5);
        if (Game->MainLogicLoop() == -1) return -1;
    }
    return 0;
}

// Draws one frame of what the logic has reached.
inline void Draw()
{
    Game->DrawFrame();
}

// Lets a change of screen run through (the fade-out, the change and the new
// screen's fade-in) and draws the result; -1 when the game ended.
inline int ThroughChange(testsupport::World& world)
{
    const int result = RunLogic(world, 1200);
    if (result != -1) Draw();
    return result;
}

// Lets a fade-in end and draws the screen.
inline void Settle(testsupport::World& world)
{
    RunLogic(world, 600);
    Draw();
}

// Makes `screen` current at once and lets its fade-in end.
inline void Show(testsupport::World& world, TScreen* screen)
{
    if (Game->CurrentTScreen != nullptr && Game->CurrentTScreen != screen) Game->CurrentTScreen->Kill();
    Game->DestinationTScreen = nullptr;
    screen->Load();
    screen->Start();
    Settle(world);
}

// The current screen's buttons.
inline TMenu& CurrentMenu()
{
    return *Game->CurrentTScreen->Menu;
}

}  // namespace menutest
