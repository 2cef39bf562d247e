#pragma once
#include <functional>
#include <memory>
#include <string>

#include "effects/particle.h"

namespace platform {
class Image;
}

// The game's mouse pointer: the record of the mouse state (position, wheel,
// three buttons, written by the game object's event handling), the drawn
// pointer picture, and the hook for the trail that follows it.
//
// How clicks are consumed: each tick the game object clears the hits and
// then records the tick's events up to and including the first press (a
// press clears the hits again; later events wait for the next tick). A
// widget that wants a click calls GetMh(1), which uses the hits up: the
// first widget to ask takes the click.
// Readers of held buttons (GetMb) consume nothing.
class TMousePointer {
public:
    int Active = 1;
    std::shared_ptr<platform::Image> Image;
    int ImageFrame = 0;
    std::string Ext = ".png";
    int Rotation = 0;
    std::shared_ptr<platform::Image> Image2;
    int Image2Frame = 0;
    int Image2xoff = 0, Image2yoff = 0;
    float Image2Scale = 1.0f;
    int x = 0, y = 0;
    int z = 0;
    int w = 0, h = 0;
    int b1 = 0, b2 = 0, b3 = 0;
    int mb = 0;
    int h1 = 0, h2 = 0, h3 = 0;
    int mh = 0;
    int offsetx = 0, offsety = 0;
    // Run once per tick while the pointer is active (the sparkle trail).
    std::function<void()> ParticleFunc;
    float SparkleCounter = 0;
    int SparkleLength = 15;
    // Extra drawing after the pointer.
    std::function<void(int, int)> UserDraw;
    // The trail's particles, moved only while a ParticleFunc is set.
    TParticleList ParticleList;

    int On();
    // The picture Game->ImagePath + name + Ext; its top-left corner is the
    // hot spot. A missing file is fatal.
    int Load(const std::string& name);
    // Hides the pointer and empties its trail at once.
    int Off();
    int CalcSize();
    int Manage();
    // Where the picture is drawn: in a window, on the system cursor, mapped
    // into the 800 x 600 area as clicks are, so it never lags the hand. The
    // position the game reads (x, y) follows the events alone: a click still
    // queued lands where it was made, not where the pointer has gone since.
    void DrawnPosition(int& px, int& py) const;
    int ClearButtons();
    int ClearMouseHit();
    int GetMb() const { return mb; }
    int GetMh(int clear);
    int CalcButtonTotals();
    int Draw();

    // The event handling's view: a press of button 1 (left), 2 (right) or 3
    // (middle) clears the hits and counts it; a release lifts it.
    void Press(int button);
    void Release(int button);
};
