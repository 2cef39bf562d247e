#pragma once
#include <string>
#include <utility>

#include "platform/pixmap.h"

namespace platform {

enum class EventKind {
    Suspend,    // the window lost the input focus
    Resume,     // the window got it back
    Terminate,  // the window was asked to close
    KeyDown,    // data: Windows virtual-key code
    KeyUp,
    KeyChar,    // data: character code
    MouseDown,  // data: 1 left, 2 right, 3 middle
    MouseUp,
    MouseMove,  // x, y in the logical 800 x 600 area
    MouseWheel, // data: steps, positive away from the player
    Exposed,    // the window's picture must be drawn again (uncovered, resized)
    FileDropped,  // text: the path of a file or folder dropped on the window
};

// Keys, characters and the pointer: what the player types or clicks.
inline bool IsInputEvent(EventKind kind)
{
    return kind != EventKind::Suspend && kind != EventKind::Resume && kind != EventKind::Terminate &&
           kind != EventKind::Exposed && kind != EventKind::FileDropped;
}

struct Event {
    // Written as {kind, data, x, y}, the text only where a kind has one.
    Event(EventKind kind = EventKind::MouseMove, int data = 0, int x = 0, int y = 0, std::string text = {})
        : kind(kind), data(data), x(x), y(y), text(std::move(text))
    {
    }

    EventKind kind;
    int data;
    int x;
    int y;
    std::string text;
};

// Window, event queue and the few operating-system services the game needs.
class System {
public:
    virtual ~System() = default;

    // The next waiting event; false when the queue is empty.
    virtual bool PollEvent(Event& event) = 0;
    // Sleeps until an event waits in the queue or `milliseconds` have
    // passed, whichever comes first; the event stays for PollEvent.
    virtual void WaitEvent(int milliseconds) = 0;
    // Lets the system handle its own messages once and drops every waiting
    // key, character and pointer event. A close request and the focus's
    // comings and goings stay: they are never the player's typing ahead.
    virtual void FlushInputEvents() = 0;
    virtual void MessageBox(const std::string& title, const std::string& text) = 0;
    // The message of an error the program ends with: while it waits for
    // the player, a request to end the program must still end it.
    virtual void FatalMessageBox(const std::string& title, const std::string& text) { MessageBox(title, text); }

    virtual void ShowPointer(bool show) = 0;
    // Moves the system pointer to a point of the logical area.
    virtual void MovePointer(int x, int y) = 0;
    // Whether the game's window has the input focus.
    virtual bool HasFocus() = 0;
    virtual void DesktopSize(int& width, int& height) = 0;
    // Screen positions of the window's outer rectangle and drawing area.
    virtual void WindowPosition(int& x, int& y) = 0;
    virtual void ClientPosition(int& x, int& y) = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    // Brings the window to the front (restored, when it was minimised) and
    // asks for the input focus: the player started the game again.
    virtual void RaiseWindow() = 0;

    // Where the system pointer is, as a point of the logical area mapped
    // exactly as mouse events are (through the scaling of a window that is
    // not the area's size); outside the area while the pointer is outside
    // the drawing area. False when it cannot be read. The game follows the
    // pointer with it in a window even when no move event arrives.
    virtual bool PointerPosition(int& x, int& y) = 0;
    // Moves the window's outer rectangle to (x, y) of the screen.
    virtual void SetWindowPosition(int x, int y) = 0;
    // Size of the window's drawing area in screen pixels, which the player
    // may change; the game's area is scaled into it.
    virtual void ClientSize(int& width, int& height) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    // Refresh rate of the desktop in Hz, or 0 when the system cannot tell.
    virtual int DesktopRefreshRate() = 0;
    virtual void SetWindowIcon(const Pixmap& icon) = 0;
};

}  // namespace platform
