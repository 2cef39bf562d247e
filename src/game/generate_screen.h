#pragma once
#include <memory>
#include <string>

#include "effects/animation.h"
#include "screens/screen.h"
#include "ui/dialog_buttons.h"

namespace platform {
class Channel;
}
class TGameSound;

// The overlay the board selection puts over itself while a board is dealt:
// the screen darkens and "generating" fades in over 500 ms with the pointer
// hidden; once a frame has shown it fully, the board is dealt, which can
// take a moment. A dealt board leads on to the game screen; a deal that
// fails shows "Not Solvable" (or what is wrong with the board file), and OK
// brings the board selection back at once.
//
// It is no screen of the cycle: the screen that owns it loads it in its own
// Load, runs its Logic every tick and draws it last every frame. Inactive,
// it does nothing and draws nothing.
class TGenerateScreen : public TScreen {
public:
    int Active = 0;
    std::shared_ptr<TGameSound> ActivateSound;
    std::shared_ptr<platform::Channel> Channel;
    std::unique_ptr<TAnimation> FadeIn;
    int HasGenerated = 0;
    std::unique_ptr<TDialogOK> OKInput;

    int Load() override;
    int Kill() override;
    int Logic() override;
    int Draw() override;
    // Shown, the overlay is drawn every frame.
    int RedrawDueIn(int sinceFrameMs) const override;
    virtual int Show(int playSound);

private:
    // Deals the board: null when dealt, else the message saying why not.
    std::unique_ptr<TDialogOK> Deal();
    // A frame has been drawn with the overlay fully shown.
    bool shownFully_ = false;
};

// The overlay, when GenerateScreen holds one.
TGenerateScreen* Overlay();
