// Translation of SDL events into the game's events. Needs no display: the
// events are made up and fed to the translation directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_system.h"
#include "support/restore.h"

namespace {

using platform::Event;
using platform::EventKind;

TEST(SdlKeysTest, KeysMapToWindowsVirtualKeyCodes)
{
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        int code;
    };
    // Letters and digits map to their uppercase ASCII codes, e.g. SDLK_a gives 65. Keypad Enter
    // shares 13 with Return, and an unknown key gives 0.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65},        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_F1, SDL_SCANCODE_F1, 112},     {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},  {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39}, {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46}, {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_END, SDL_SCANCODE_END, 35},    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34}, {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16}, {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},  {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105}, {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19}, {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        // A layout whose key at the place of Q types a non-Latin letter
        // still gives the code of that place.
        {0x0439, SDL_SCANCODE_Q, 81},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(platform::VirtualKey(c.key, c.scancode), c.code);
    }
    // Side-specific codes exist only for modifiers; any other key, such as 'a', gives 0.
    EXPECT_EQ(platform::SidedVirtualKey(SDLK_LALT), 164);
    EXPECT_EQ(platform::SidedVirtualKey(SDLK_RALT), 165);
    EXPECT_EQ(platform::SidedVirtualKey(SDLK_RSHIFT), 161);
    EXPECT_EQ(platform::SidedVirtualKey(SDLK_a), 0);
}

class SdlEventsTest : public ::testing::Test {
protected:
    // One SDL event may produce several game events, so they are collected in order and returned
    // as a vector.
    std::vector<Event> Translate(const SDL_Event& sdl)
    {
        std::deque<Event> out;
        system.Translate(sdl, out);
        return {out.begin(), out.end()};
    }
    // Only type, sym and scancode are set; every other field of the event stays zeroed.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        return e;
    }

    // The renderer is named, so no display here goes asking the driver.
    testsupport::ScopedEnv renderer_{"ORIELWYN_RENDERER", "opengl"};
    platform::SdlDisplay display;  // no window: window pixels are logical
    platform::SdlSystem system{display};
};

// The sizes are compared first so the loop never indexes beyond the shorter list. Only kind, data,
// x and y are compared.
void ExpectEvents(const std::vector<Event>& got, const std::vector<Event>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].data, want[i].data);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
    }
}

TEST_F(SdlEventsTest, KeysGiveCodesAndControlKeysTypeTheirCharacters)
{
    // A printable key gives only KeyDown with the scancode's code (P is 80); its character comes
    // from a separate text event.
    ExpectEvents(Translate(Key(SDL_KEYDOWN, SDLK_p, SDL_SCANCODE_P)), {{EventKind::KeyDown, 80, 0, 0}});
    // Alt is reported plain and sided, so both Alt tests of the game work.
    ExpectEvents(Translate(Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT)),
                 {{EventKind::KeyDown, 18, 0, 0}, {EventKind::KeyDown, 164, 0, 0}});
    ExpectEvents(Translate(Key(SDL_KEYUP, SDLK_RALT, SDL_SCANCODE_RALT)),
                 {{EventKind::KeyUp, 18, 0, 0}, {EventKind::KeyUp, 165, 0, 0}});
    // Return and Backspace also type their control code as a KeyChar. Escape, below, types
    // nothing.
    ExpectEvents(Translate(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN)),
                 {{EventKind::KeyDown, 13, 0, 0}, {EventKind::KeyChar, 13, 0, 0}});
    ExpectEvents(Translate(Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)),
                 {{EventKind::KeyDown, 8, 0, 0}, {EventKind::KeyChar, 8, 0, 0}});
    ExpectEvents(Translate(Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)), {{EventKind::KeyUp, 27, 0, 0}});

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a\xC3\xA9");
    // The text is split into one KeyChar per character, so the two bytes after 'a' arrive as a
    // single event carrying 0xE9.
    ExpectEvents(Translate(text), {{EventKind::KeyChar, 'a', 0, 0}, {EventKind::KeyChar, 0xE9, 0, 0}});
}

TEST_F(SdlEventsTest, MouseWindowAndQuitEvents)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 12;
    e.button.y = 34;
    // Each press and release says where it happened, so a warped pointer
    // that sent no motion still clicks where it is.
    ExpectEvents(Translate(e), {{EventKind::MouseMove, 0, 12, 34}, {EventKind::MouseDown, 2, 12, 34}});
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_MIDDLE;
    ExpectEvents(Translate(e), {{EventKind::MouseMove, 0, 12, 34}, {EventKind::MouseUp, 3, 12, 34}});
    e.button.button = SDL_BUTTON_X1;  // no such button in the game
    // An unmapped button produces no events at all, not even the move.
    ExpectEvents(Translate(e), {});

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // A flipped wheel reverses the sign: y of 2 becomes -2.
    ExpectEvents(Translate(wheel), {{EventKind::MouseWheel, -2, 0, 0}});

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ExpectEvents(Translate(window), {{EventKind::Suspend, 0, 0, 0}});
    window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ExpectEvents(Translate(window), {{EventKind::Resume, 0, 0, 0}});
    window.window.event = SDL_WINDOWEVENT_CLOSE;
    ExpectEvents(Translate(window), {{EventKind::Terminate, 0, 0, 0}});
    // All four of these window events ask for a redraw.
    for (const auto lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED,
                            SDL_WINDOWEVENT_SHOWN}) {
        window.window.event = lost;
        ExpectEvents(Translate(window), {{EventKind::Exposed, 0, 0, 0}});
    }
    window.window.event = SDL_WINDOWEVENT_MOVED;
    // A moved window produces no event.
    ExpectEvents(Translate(window), {});
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting the application and closing the window both give Terminate.
    ExpectEvents(Translate(quit), {{EventKind::Terminate, 0, 0, 0}});
}

}  // namespace
