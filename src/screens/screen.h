#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/key_focus.h"
#include "ui/button_words.h"
#include "ui/menu.h"
#include "ui/redraw_due.h"
#include "ui/sprite.h"

namespace platform {
class Image;
}

// One of the game's screens. Each is created once at start-up and reused:
// every time it becomes the destination of a change, Load then Start run; it
// is current until its fade-out ends; then Kill releases what Load built.
//
// Contract for subclasses: build content in Load, never in the constructor;
// an override of Start calls TScreen::Start first and then starts its
// fade-in; Logic runs once per logic tick, Draw once per frame, and Draw
// changes no state.
class TScreen {
public:
    TScreen() = default;
    virtual ~TScreen() = default;
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    // The full-screen background, drawn at (0, 0).
    std::shared_ptr<platform::Image> Image;
    // The screen's title picture.
    std::shared_ptr<TSprite> Header;
    // The header's words when the game draws them (every language but
    // English, on a wordless copy of the header's picture).
    std::string HeaderWords;
    ButtonWordsPlace HeaderWordsPlace;
    std::string Ext = ".png";
    // The screen's buttons.
    std::unique_ptr<TMenu> Menu;
    // The screen's name, used in the missing-destination report.
    std::string name;
    // Set by screens that keep their content across a change.
    int StopKill = 0;
    // The keyboard's way through the screen's buttons (those of FocusMenus).
    TKeyFocus KeyFocus;

    // Background Game->ImagePath + file with the given image flags, handle at
    // the top-left. A missing file is fatal.
    virtual int ImageLoad(const std::string& file, int flags);
    // Header = the picture Game->ImagePath + name + Ext, centred on (x, y).
    virtual int HeaderLoad(const std::string& name, float x, float y);
    // Draws the header, and its words over it when the game draws them.
    void DrawHeader();
    virtual int PreStart();
    virtual int Load();
    virtual int Start();
    // Makes this screen current and restarts the logic timer, so the time
    // spent loading is not owed as ticks.
    virtual int CoreStart();
    virtual int Kill();
    // The base steps the keyboard focus, then Menu.
    virtual int Logic();
    virtual int Draw();
    // Sets Game->DestinationTScreen for the Escape key and returns the fade
    // length in milliseconds, 0 meaning the default. The base leaves the game.
    virtual int SetEscDestination();
    // The menus the keyboard's focus goes through, in Tab order; the base
    // gives Menu.
    virtual std::vector<TMenu*> FocusMenus();

    // How soon the picture changes by itself (see redraw_due.h): the
    // milliseconds until the next frame must be drawn, the last one drawn
    // `sinceFrameMs` ago. The game draws at once after any input whatever
    // this says, so only what moves on its own counts here. The base, not
    // knowing its screen, draws every frame.
    virtual int RedrawDueIn(int sinceFrameMs) const;
};
