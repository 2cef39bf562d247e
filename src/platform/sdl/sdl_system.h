#pragma once
#include <SDL.h>

#include <deque>
#include <string>

#include "platform/sdl/sdl_display.h"
#include "platform/system.h"

namespace platform {

// The system over SDL: SDL's events turned into the game's event kinds
// (keys as Windows virtual-key codes, pointer positions in the logical area
// also when it is letterboxed), message boxes, the system pointer and the
// window's place on the desktop.
class SdlSystem final : public System {
public:
    explicit SdlSystem(SdlDisplay& display);

    bool PollEvent(Event& event) override;
    void WaitEvent(int milliseconds) override;
    void FlushInputEvents() override;
    // Shown in an SDL message box and written to standard error; with no
    // display, or with ORIELWYN_MESSAGES=stderr in the environment (runs
    // nobody watches), only written.
    void MessageBox(const std::string& title, const std::string& text) override;
    // SDL turns SIGTERM into a quit event that nobody reads while the box
    // waits (and shows it from a process of its own): the signal ends both.
    void FatalMessageBox(const std::string& title, const std::string& text) override;
    void ShowPointer(bool show) override;
    void MovePointer(int x, int y) override;
    bool HasFocus() override;
    void DesktopSize(int& width, int& height) override { display_.DesktopSize(width, height); }
    void WindowPosition(int& x, int& y) override;
    void ClientPosition(int& x, int& y) override;
    void SetWindowTitle(const std::string& title) override { display_.SetTitle(title); }
    void RaiseWindow() override;
    bool PointerPosition(int& x, int& y) override;
    void SetWindowPosition(int x, int y) override;
    void ClientSize(int& width, int& height) override;
    void SetClientSize(int width, int height) override;
    int DesktopRefreshRate() override { return display_.DesktopRefreshRate(); }
    void SetWindowIcon(const Pixmap& icon) override { display_.SetIcon(icon); }

    // Turns one SDL event into the game's events, appended to `out`. Public
    // so a test can feed made-up SDL events.
    void Translate(const SDL_Event& sdl, std::deque<Event>& out) const;

private:
    static constexpr Uint64 kPumpIntervalMs = 16;

    SdlDisplay& display_;
    std::deque<Event> pending_;
    Uint64 lastPump_ = 0;
    unsigned lastPumpPresents_ = 0;
};

}  // namespace platform
