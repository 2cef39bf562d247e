#include "ui/mouse_clicks.h"

#include "core/game.h"
#include "core/input.h"
#include "platform/clock.h"
#include "platform/services.h"

PTMouse* MouseClicks = nullptr;

int PTMouse::UpdateMouseClicks()
{
    x = Game->Mouse.x;
    y = Game->Mouse.y;

    platform::Clock* clock = platform::Get().clock;
    const int now = clock ? clock->Millisecs() : 0;
    // A long gap (or a clock that went back) is no time for the window.
    long elapsed = static_cast<long>(now) - _milliCounter;
    if (elapsed > 1000 || elapsed < 0) elapsed = 0;
    _milliCounter = now;

    // A press read in this tick counts even when the button is up again
    // (pressed and released between two ticks, as quick clicks and
    // touchpad taps come) and starts a new press when it was never seen up
    // (released and pressed again between two ticks).
    const TMousePointer& mouse = Game->Mouse;
    if (KeyDown(162) || KeyDown(163))
        MBL = 0;
    else if (mouse.h1 > 0)
        MBL = 1;
    else if (mouse.b1)
        MBL += 1;
    else
        MBL = 0;

    if (MBL == 1) {
        const float side = static_cast<float>(DoubleClickSquare);
        if (DoubleClickCounter > 0 && x > DoubleClickX - side && x < DoubleClickX + side && y > DoubleClickY - side &&
            y < DoubleClickY + side)
            MBLDC = 1;
        DoubleClickX = x;
        DoubleClickY = y;
        DoubleClickCounter = DoubleClickTime;
    } else {
        MBLDC = 0;
    }

    if (DoubleClickCounter > 0) DoubleClickCounter -= static_cast<float>(elapsed);
    return 0;
}
