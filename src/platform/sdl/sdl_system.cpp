#include "platform/sdl/sdl_system.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/utf8.h"

namespace platform {

namespace {

int GameButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

bool MessagesToStderrOnly()
{
    const char* mode = std::getenv("ORIELWYN_MESSAGES");
    return mode && std::strcmp(mode, "stderr") == 0;
}

}  // namespace

SdlSystem::SdlSystem(SdlDisplay& display) : display_(display)
{
    // Typed characters arrive as text input events.
    if (display_.Ready()) SDL_StartTextInput();
    // Files dropped on the window are imported as boards.
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
}

void SdlSystem::Translate(const SDL_Event& sdl, std::deque<Event>& out) const
{
    const Uint32 ours = display_.Window() ? SDL_GetWindowID(display_.Window()) : 0;
    switch (sdl.type) {
    case SDL_QUIT:
        out.push_back({EventKind::Terminate, 0, 0, 0});
        break;
    case SDL_WINDOWEVENT:
        if (ours != 0 && sdl.window.windowID != ours) break;
        if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({EventKind::Suspend, 0, 0, 0});
        if (sdl.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({EventKind::Resume, 0, 0, 0});
        if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back({EventKind::Terminate, 0, 0, 0});
        // The game draws only when its picture changes: what the window
        // system lost of it must be asked for.
        if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED || sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            sdl.window.event == SDL_WINDOWEVENT_RESTORED || sdl.window.event == SDL_WINDOWEVENT_SHOWN)
            out.push_back({EventKind::Exposed, 0, 0, 0});
        break;
    case SDL_DROPFILE:
        if (sdl.drop.file != nullptr) {
            out.push_back({EventKind::FileDropped, 0, 0, 0, sdl.drop.file});
            SDL_free(sdl.drop.file);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const EventKind kind = sdl.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
        const int code = VirtualKey(sdl.key.keysym.sym, sdl.key.keysym.scancode);
        if (code != 0) out.push_back({kind, code, 0, 0});
        if (const int sided = SidedVirtualKey(sdl.key.keysym.sym)) out.push_back({kind, sided, 0, 0});
        // Text input leaves out control characters; Windows types these.
        if (sdl.type == SDL_KEYDOWN) {
            if (const int c = ControlCharacter(sdl.key.keysym.sym)) out.push_back({EventKind::KeyChar, c, 0, 0});
        }
        break;
    }
    case SDL_TEXTINPUT:
        for (uint32_t cp : DecodeUtf8(sdl.text.text)) out.push_back({EventKind::KeyChar, static_cast<int>(cp), 0, 0});
        break;
    case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        display_.WindowToLogical(sdl.motion.x, sdl.motion.y, x, y);
        out.push_back({EventKind::MouseMove, 0, x, y});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = GameButton(sdl.button.button);
        if (button == 0) break;
        int x = 0, y = 0;
        display_.WindowToLogical(sdl.button.x, sdl.button.y, x, y);
        // A press happens where the pointer is. A pointer that was warped
        // (by an input tool or an accessibility aid) sends no motion, so the
        // press carries the position over as a move first.
        out.push_back({EventKind::MouseMove, 0, x, y});
        out.push_back({sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp, button, x, y});
        break;
    }
    case SDL_MOUSEWHEEL: {
        int steps = sdl.wheel.y;
        if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps != 0) out.push_back({EventKind::MouseWheel, steps, 0, 0});
        break;
    }
    default:
        break;
    }
}

bool SdlSystem::PollEvent(Event& event)
{
    if (display_.Ready()) {
        // Reading the window system's queue costs several system calls, and
        // the game reads the queue every 5 ms tick, several times a frame.
        // It is read once a frame (and at least every 16 ms when no frames
        // are shown, as while loading); what was read is handed out in
        // between.
        const Uint64 now = SDL_GetTicks64();
        if (display_.Presents() != lastPumpPresents_ || now - lastPump_ >= kPumpIntervalMs) {
            SDL_PumpEvents();
            lastPump_ = now;
            lastPumpPresents_ = display_.Presents();
        }
        SDL_Event sdl;
        while (pending_.empty() && SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            Translate(sdl, pending_);
        }
    }
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void SdlSystem::WaitEvent(int milliseconds)
{
    if (!pending_.empty() || milliseconds <= 0) return;
    if (!display_.Ready()) {
        SDL_Delay(static_cast<Uint32>(milliseconds));
        return;
    }
    // Blocks in the window system's connection (no polling) while a window
    // exists; the event is left in SDL's queue for PollEvent.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlSystem::FlushInputEvents()
{
    std::erase_if(pending_, [](const Event& event) { return IsInputEvent(event.kind); });
    if (!display_.Ready()) return;
    SDL_PumpEvents();
    // Keyboard, text, mouse, joystick, controller, touch and gesture events;
    // the quit request and the window's own events stay queued.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_CLIPBOARDUPDATE - 1);
}

void SdlSystem::MessageBox(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (MessagesToStderrOnly()) return;
    // Works without an open window, and fails cleanly without a display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                             display_.IsOpen() ? display_.Window() : nullptr);
}

void SdlSystem::FatalMessageBox(const std::string& title, const std::string& text)
{
    EndOnTerminationRequest();
    // A close request that came before the fault (a log-out as the window
    // appeared) is answered: the program ends with the message on its error
    // output instead of a box waiting for a click nobody will give.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) {
            std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
            return;
        }
    }
    MessageBox(title, text);
}

void SdlSystem::ShowPointer(bool show)
{
    if (display_.Ready()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlSystem::MovePointer(int x, int y)
{
    if (!display_.IsOpen()) return;
    int wx = 0, wy = 0;
    display_.LogicalToWindow(x, y, wx, wy);
    SDL_WarpMouseInWindow(display_.Window(), wx, wy);
}

bool SdlSystem::HasFocus()
{
    SDL_Window* window = display_.Window();
    if (!window) return false;
    // The focus flag only changes as SDL reads the window system's events;
    // reading them here (they stay queued for PollEvent) keeps the answer
    // fresh after a long load that polled nothing.
    SDL_PumpEvents();
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlSystem::ClientPosition(int& x, int& y)
{
    x = y = 0;
    if (display_.Window()) SDL_GetWindowPosition(display_.Window(), &x, &y);
}

void SdlSystem::WindowPosition(int& x, int& y)
{
    ClientPosition(x, y);
    int top = 0, left = 0;
    if (display_.Window() && SDL_GetWindowBordersSize(display_.Window(), &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
}

void SdlSystem::RaiseWindow()
{
    SDL_Window* window = display_.Window();
    if (!window || !display_.IsOpen()) return;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void SdlSystem::SetWindowPosition(int x, int y)
{
    SDL_Window* window = display_.Window();
    if (!window) return;
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_SetWindowPosition(window, x + left, y + top);
}

void SdlSystem::ClientSize(int& width, int& height)
{
    width = height = 0;
    if (display_.Window()) SDL_GetWindowSize(display_.Window(), &width, &height);
}

void SdlSystem::SetClientSize(int width, int height)
{
    if (display_.Window()) SDL_SetWindowSize(display_.Window(), width, height);
}

bool SdlSystem::PointerPosition(int& x, int& y)
{
    if (!display_.Ready() || !display_.Window()) return false;
    int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    SDL_GetWindowPosition(display_.Window(), &windowX, &windowY);
    display_.WindowToLogical(screenX - windowX, screenY - windowY, x, y);
    return true;
}

}  // namespace platform
