#include "platform/headless/headless_system.h"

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
    cursorX_ = windowX_ + clientDX_ + x;
    cursorY_ = windowY_ + clientDY_ + y;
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
    if (!events_.empty() || milliseconds <= 0) return;
    waitedMs_ += milliseconds;
    if (clock_) clock_->Delay(milliseconds);
}

void HeadlessSystem::FlushEvents()
{
    events_.clear();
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
    // The system pointer follows, in screen coordinates.
    cursorX_ = windowX_ + clientDX_ + x;
    cursorY_ = windowY_ + clientDY_ + y;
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

bool HeadlessSystem::CursorPosition(int& x, int& y)
{
    if (!cursorReadable_) return false;
    x = cursorX_;
    y = cursorY_;
    return true;
}

void HeadlessSystem::SetWindowPosition(int x, int y)
{
    windowX_ = x;
    windowY_ = y;
}

}  // namespace platform
