/*
 * Scripts the game's input as a queue that PollEvent drains in push order, and records window,
 * pointer and message calls instead of acting on them. Pointer coordinates pass through
 * AreaOnScreen: CursorToPoint turns a game point into a screen cursor and PointerPosition turns it
 * back, so the game reads the point the test pushed.
 */
#include "platform/headless/headless_system.h"

#include <algorithm>
#include <cmath>

#include "platform/utf8.h"

namespace platform {

void HeadlessSystem::PushKeyPress(int code, int character)
{
    PushKeyDown(code);
    if (character != 0) Push({EventKind::KeyChar, character, 0, 0});
    PushKeyUp(code);
}

void HeadlessSystem::PushText(const std::string& text)
{
    for (uint32_t cp : DecodeUtf8(text)) Push({EventKind::KeyChar, static_cast<int>(cp), 0, 0});
}

void HeadlessSystem::PushMouseMove(int x, int y)
{
    // Placed at push time, not when the game polls the event, so the cursor shows the latest
    // pushed move.
    CursorToPoint(x, y);
    Push({EventKind::MouseMove, 0, x, y});
}

void HeadlessSystem::PushClick(int x, int y, int button)
{
    PushMouseMove(x, y);
    Push({EventKind::MouseDown, button, x, y});
    Push({EventKind::MouseUp, button, x, y});
}

void HeadlessSystem::LoseFocus()
{
    focus_ = false;
    Push({EventKind::Suspend, 0, 0, 0});
}

void HeadlessSystem::GainFocus()
{
    focus_ = true;
    Push({EventKind::Resume, 0, 0, 0});
}

void HeadlessSystem::SetDesktopSize(int width, int height)
{
    desktopW_ = width;
    desktopH_ = height;
}

void HeadlessSystem::SetClientOffset(int dx, int dy)
{
    clientDX_ = dx;
    clientDY_ = dy;
}

void HeadlessSystem::SetDrawingAreaSize(int width, int height)
{
    areaW_ = width;
    areaH_ = height;
}

HeadlessSystem::Box HeadlessSystem::AreaOnScreen() const
{
    // Fits 800 x 600 by the smaller ratio and centres it: a 1600 x 900 area gives scale 1.5, a
    // 1200 x 900 box, 200 pixels in from the left.
    const double scale = std::min(static_cast<double>(areaW_) / kAreaWidth, static_cast<double>(areaH_) / kAreaHeight);
    const double w = kAreaWidth * scale, h = kAreaHeight * scale;
    return {windowX_ + clientDX_ + (areaW_ - w) / 2, windowY_ + clientDY_ + (areaH_ - h) / 2, w, h};
}

void HeadlessSystem::SetCursor(int x, int y, bool readable)
{
    cursorX_ = x;
    cursorY_ = y;
    cursorReadable_ = readable;
}

bool HeadlessSystem::PollEvent(Event& event)
{
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void HeadlessSystem::WaitEvent(int milliseconds)
{
    ++waits_;
    // Every call counts as a wait; a queued event or a non-positive time returns before any time
    // is added.
    if (!events_.empty() || milliseconds <= 0) return;
    waitedMs_ += milliseconds;
    if (clock_ && waitsMoveClock_) clock_->Delay(milliseconds);
}

void HeadlessSystem::FlushInputEvents()
{
    // Events that IsInputEvent rejects stay queued in their order.
    std::erase_if(events_, [](const Event& event) { return IsInputEvent(event.kind); });
    ++flushCount_;
}

void HeadlessSystem::MessageBox(const std::string& title, const std::string& text)
{
    messages_.push_back({title, text});
}

void HeadlessSystem::MovePointer(int x, int y)
{
    pointerX_ = x;
    pointerY_ = y;
    ++pointerMoves_;
    CursorToPoint(x, y);
}

void HeadlessSystem::CursorToPoint(int x, int y)
{
    // The middle of that point of the game's area on the screen.
    const Box box = AreaOnScreen();
    // With the default window at 560, 240 and no offset, game point 10, 20 gives cursor 570, 260.
    cursorX_ = static_cast<int>(std::floor(box.x + (x + 0.5) * box.w / kAreaWidth));
    cursorY_ = static_cast<int>(std::floor(box.y + (y + 0.5) * box.h / kAreaHeight));
}

void HeadlessSystem::DesktopSize(int& width, int& height)
{
    width = desktopW_;
    height = desktopH_;
}

void HeadlessSystem::WindowPosition(int& x, int& y)
{
    x = windowX_;
    y = windowY_;
}

void HeadlessSystem::ClientPosition(int& x, int& y)
{
    x = windowX_ + clientDX_;
    y = windowY_ + clientDY_;
}

bool HeadlessSystem::PointerPosition(int& x, int& y)
{
    if (!cursorReadable_) return false;
    const Box box = AreaOnScreen();
    // Reading that cursor back gives floor((570 - 560) * 800 / 800) = 10, the same point.
    x = static_cast<int>(std::floor((cursorX_ - box.x) * kAreaWidth / box.w));
    y = static_cast<int>(std::floor((cursorY_ - box.y) * kAreaHeight / box.h));
    return true;
}

void HeadlessSystem::SetWindowPosition(int x, int y)
{
    windowX_ = x;
    windowY_ = y;
}

}  // namespace platform
