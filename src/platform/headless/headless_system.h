#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/pixmap.h"
#include "platform/system.h"

namespace platform {

// The system for tests: events come from a script the test pushes, message
// boxes are recorded instead of shown, and focus, pointer, desktop and
// window positions are whatever the test sets.
class HeadlessSystem final : public System {
public:
    struct Message {
        std::string title;
        std::string text;
    };

    // Script: events come out of PollEvent in the order they were pushed.
    void Push(const Event& event) { events_.push_back(event); }
    void PushKeyDown(int code) { Push({EventKind::KeyDown, code, 0, 0}); }
    void PushKeyUp(int code) { Push({EventKind::KeyUp, code, 0, 0}); }
    // A full key press: down, the typed character when `character` is not
    // 0, then up.
    void PushKeyPress(int code, int character = 0);
    // Each UTF-8 character of `text` as one KeyChar event with its code point.
    void PushText(const std::string& text);
    // A move to (x, y) of the drawing area; the system cursor, which the
    // game reads in a window, moves with it, as a real pointer's does.
    void PushMouseMove(int x, int y);
    void PushMouseDown(int button) { Push({EventKind::MouseDown, button, 0, 0}); }
    void PushMouseUp(int button) { Push({EventKind::MouseUp, button, 0, 0}); }
    // Down and up of one button at (x, y), after moving there.
    void PushClick(int x, int y, int button = 1);
    void PushWheel(int steps) { Push({EventKind::MouseWheel, steps, 0, 0}); }
    // Focus changes send the matching Suspend or Resume event too.
    void LoseFocus();
    void GainFocus();
    void PushTerminate() { Push({EventKind::Terminate, 0, 0, 0}); }
    void PushExposed() { Push({EventKind::Exposed, 0, 0, 0}); }
    // A file or folder dropped on the window, as the window system hands it.
    void PushFileDrop(const std::string& path) { Push({EventKind::FileDropped, 0, 0, 0, path}); }
    size_t PendingEvents() const { return events_.size(); }

    // What the game did
    const std::vector<Message>& Messages() const { return messages_; }
    void ClearMessages() { messages_.clear(); }
    bool PointerVisible() const { return pointerVisible_; }
    // The last point the game moved the system pointer to, logical area.
    int PointerX() const { return pointerX_; }
    int PointerY() const { return pointerY_; }
    int PointerMoves() const { return pointerMoves_; }
    int FlushCount() const { return flushCount_; }
    const std::string& WindowTitle() const { return title_; }
    // How often the game brought its window to the front.
    int Raises() const { return raises_; }
    const Pixmap& WindowIcon() const { return icon_; }

    // Test controls
    void UseClock(Clock* clock) { clock_ = clock; }
    // Waits asked for and the milliseconds they slept.
    int Waits() const { return waits_; }
    int64_t WaitedMs() const { return waitedMs_; }
    // Whether a wait moves the clock (it does by default). Off, a test's
    // frames each take the time it gives them, however the loop sleeps.
    void SetWaitsMoveClock(bool move) { waitsMoveClock_ = move; }
    void SetFocus(bool focus) { focus_ = focus; }
    void SetDesktopSize(int width, int height);
    void SetDesktopRefreshRate(int hz) { desktopHz_ = hz; }
    // Moves the window as a user dragging it would; the drawing area keeps
    // its offset from the outer rectangle.
    void MoveWindowTo(int x, int y) { SetWindowPosition(x, y); }
    void SetClientOffset(int dx, int dy);
    // The size of the window's drawing area on the screen (800 x 600 at
    // first). The game's 800 x 600 area is scaled into it, centred, keeping
    // its shape, as the real window shows it.
    void SetDrawingAreaSize(int width, int height);
    // Places the system pointer in screen coordinates; `readable` false makes
    // PointerPosition fail.
    void SetCursor(int x, int y, bool readable = true);

    // System
    bool PollEvent(Event& event) override;
    // Returns at once when an event is scripted; else the time passes on the
    // clock given to UseClock, as a real wait would let it pass.
    void WaitEvent(int milliseconds) override;
    void FlushInputEvents() override;
    void MessageBox(const std::string& title, const std::string& text) override;
    void ShowPointer(bool show) override { pointerVisible_ = show; }
    void MovePointer(int x, int y) override;
    bool HasFocus() override { return focus_; }
    void DesktopSize(int& width, int& height) override;
    void WindowPosition(int& x, int& y) override;
    void ClientPosition(int& x, int& y) override;
    void SetWindowTitle(const std::string& title) override { title_ = title; }
    void RaiseWindow() override { ++raises_; }
    bool PointerPosition(int& x, int& y) override;
    void SetWindowPosition(int x, int y) override;
    void ClientSize(int& width, int& height) override
    {
        width = areaW_;
        height = areaH_;
    }
    void SetClientSize(int width, int height) override { SetDrawingAreaSize(width, height); }
    int DesktopRefreshRate() override { return desktopHz_; }
    void SetWindowIcon(const Pixmap& icon) override { icon_ = icon; }

private:
    static constexpr int kAreaWidth = 800, kAreaHeight = 600;
    struct Box {
        double x, y, w, h;
    };
    // Where the game's area lies in the drawing area, in screen pixels.
    Box AreaOnScreen() const;
    // Puts the system pointer over a point of the game's area, as the real
    // pointer is when the window reports a move or click there.
    void CursorToPoint(int x, int y);

    Clock* clock_ = nullptr;
    int waits_ = 0;
    int64_t waitedMs_ = 0;
    bool waitsMoveClock_ = true;
    std::deque<Event> events_;
    std::vector<Message> messages_;
    bool pointerVisible_ = true;
    int pointerX_ = 0, pointerY_ = 0;
    int pointerMoves_ = 0;
    int flushCount_ = 0;
    std::string title_;
    int raises_ = 0;
    Pixmap icon_;
    bool focus_ = true;
    int desktopW_ = 1920, desktopH_ = 1080;
    int desktopHz_ = 60;
    int windowX_ = 560, windowY_ = 240;
    int clientDX_ = 0, clientDY_ = 0;
    int areaW_ = kAreaWidth, areaH_ = kAreaHeight;
    int cursorX_ = 0, cursorY_ = 0;
    bool cursorReadable_ = true;
};

}  // namespace platform
