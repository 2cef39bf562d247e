/*
 * Edits one line of text from the typed-character queue. Init sets font, text, colours and blink
 * speed, then Reset blocks the game's keys. Manage runs once per tick: it takes at most one
 * character code and appends or deletes, and on Enter or Escape it calls Finish and returns 1 or
 * -1. Draw renders the text, then the underscore cursor and filler dots in their own colours, and
 * RedrawDueIn says when the blink next flips. Text holds UTF-8 bytes while CurrentChar and
 * MaxLength count characters, so deleting steps back a whole character through PrefixBytes.
 */
#include "ui/text_input.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/utf8.h"
#include "resources/font_image.h"
#include "resources/font_style.h"
#include "resources/font_text.h"
#include "ui/redraw_due.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kFirstPrintable = 32;
constexpr int kLastPlainAscii = 126;
// Delete and the C1 control codes are not characters of a name.
constexpr int kFirstExtended = 160;

// Only codes 1 to 127 can be banned, so code 0 and extended letters never match the list.
bool Banned(const std::string& banned, int code)
{
    return code > 0 && code < 128 && banned.find(static_cast<char>(code)) != std::string::npos;
}

// The byte length of the first `count` characters of UTF-8 text.
size_t PrefixBytes(const std::string& text, int count)
{
    size_t i = 0;
    // Each step passes one lead byte and then its continuation bytes (10xxxxxx). For "añb" with
    // count 2, i stops at 3, after the two bytes of ñ.
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void DrawPiece(const std::string& text, float px, float py, bool shadowed)
{
    if (shadowed)
        DrawTextShadowed(px, py, text, 0);
    else
        DrawText(text, px, py);
}

}  // namespace

// The colour and shadow objects exist from the start, so Init's Set calls have targets and Draw
// draws shadowed unless TextShadow is cleared.
TTextInput::TTextInput()
    : TextCol(std::make_shared<TColor>()),
      TextShadow(std::make_shared<TShadow>()),
      DotCol(std::make_shared<TColor>()),
      CursorCol(std::make_shared<TColor>())
{
}

int TTextInput::Length() const
{
    return static_cast<int>(platform::DecodeUtf8(Text).size());
}

void TTextInput::Init(std::shared_ptr<ImageFont> font, const std::string& text, int x, int y)
{
    Font = std::move(font);
    Text = text;
    // Editing carries on after the given text: "abc" leaves CurrentChar at 4.
    CurrentChar = Length() + 1;
    X = x;
    Y = y;
    TextCol->Set(255, 255, 255, 1.0f);
    DotCol->Set(150, 150, 150, 1.0f);
    CursorCol->Set(0, 255, 255, 1.0f);
    SetCursorFlashSpeed(250);
    Reset();
}

void TTextInput::Reset()
{
    Active = 1;
    Done = 0;
    Game->BlockKeys = 1;
    FlushKeys();
}

void TTextInput::SetCursorFlashSpeed(int ms)
{
    // Restarting the counter with the cursor shown makes a new speed begin with a full visible
    // phase.
    CursorFlashSpeed = static_cast<int>(MsToTicks(ms));
    CursorFlashCounter = 0;
    CursorOn = 1;
}

void TTextInput::MakeCharsFileNameSafe()
{
    BannedChars = "\"|*\\/:;~?<>,+=%";
}

void TTextInput::Finish()
{
    Active = 0;
    Done = 1;
    Game->BlockKeys = 0;
    FlushInput();
}

int TTextInput::GetWidth(const std::string& s)
{
    const std::string whole = Text + s;
    // Without its own font the width comes from the drawing layer's current font.
    if (Font) return Font->TextWidth(whole);
    return TextWidth(whole);
}

int TTextInput::Manage()
{
    if (Active == 0) return 0;
    int code = GetChar();
    if (Banned(BannedChars, code)) code = 0;

    // Backspace acts before the digit filter below, so number-only fields can still delete. From
    // CurrentChar 4 on "añb" it keeps PrefixBytes(Text, 2) = 3 bytes.
    if (code == kBackspace && CurrentChar > 1) {
        --CurrentChar;
        Text.resize(PrefixBytes(Text, CurrentChar - 1));
    }
    if (NumbersOnly == 1 && code != kEnter && (code < '0' || code > '9')) code = 0;

    // A letter the font cannot draw would show as an empty box: not taken.
    const bool printable = (code >= kFirstPrintable && code <= kLastPlainAscii) ||
                           (code >= kFirstExtended && code <= MaxCharCode && AllowExtendedChars == 1 &&
                            (!Font || Font->HasGlyph(static_cast<uint32_t>(code))));
    // After MaxLength characters CurrentChar is MaxLength + 1, so with 10 the eleventh letter is
    // refused.
    if (printable && CurrentChar <= MaxLength) {
        std::string typed;
        platform::AppendUtf8(typed, static_cast<uint32_t>(code));
        // The width test measures the whole text with the new letter, so one too wide is dropped
        // and the text stays as it was.
        if (MaxPixelWidth == 0 || GetWidth(typed) <= MaxPixelWidth) {
            Text += typed;
            ++CurrentChar;
        }
    }

    // With AllowNull 0, Enter on empty text is ignored and editing continues.
    if (code == kEnter && (AllowNull == 1 || !Text.empty())) {
        Finish();
        return 1;
    }
    if (code == kEscape && AllowEscToAbort == 1) {
        Text.clear();
        CurrentChar = 1;
        Finish();
        return -1;
    }

    // The blink only advances in ticks that did not finish the input.
    CursorFlashCounter += Delta;
    if (CursorFlashCounter >= static_cast<float>(CursorFlashSpeed)) {
        CursorOn = CursorOn ? 0 : 1;
        CursorFlashCounter = 0;
    }
    return 0;
}

int TTextInput::RedrawDueIn() const
{
    if (Active == 0 || CursorFlashSpeed <= 0) return redraw::kStill;
    // The counter runs in logic ticks of 5 ms.
    const float ticksLeft = static_cast<float>(CursorFlashSpeed) - CursorFlashCounter;
    // For a speed of 50 ticks and a counter at 20 this gives 150 ms. A counter past the speed
    // gives 0.
    return std::max(0, static_cast<int>(ticksLeft * 5.0f));
}

int TTextInput::Draw()
{
    if (Active == 0) return 0;
    if (Font) SetImageFont(Font);
    const bool shadowed = TextShadow != nullptr;
    if (shadowed) {
        TextShadow->ApplyToText();
        // The shadowed text takes its alpha from TextAlpha; it is set back to 1 after drawing.
        TextAlpha = TextCol->Alpha;
    }
    TextCol->Apply();
    const float left = static_cast<float>(X);
    const float top = static_cast<float>(Y);
    DrawPiece(Text, left, top, shadowed);

    const int length = Length();
    float next = left + static_cast<float>(TextWidth(Text));
    int used = length;
    // The underscore needs a free place: at MaxLength characters neither cursor nor its gap is
    // drawn.
    if (DrawUnderscore == 1 && length < MaxLength) {
        if (CursorOn) {
            CursorCol->Apply();
            DrawPiece("_", next, top, shadowed);
        }
        // The dots begin after the cursor's place, shown or not.
        next += static_cast<float>(TextWidth("_"));
        ++used;
    }
    if (DrawDots == 1 && MaxLength > used) {
        DotCol->Apply();
        // For MaxLength 10, three letters and the cursor, used is 4 and six dots follow.
        DrawPiece(std::string(static_cast<size_t>(MaxLength - used), '.'), next, top, shadowed);
    }
    TColor::Restore();
    if (shadowed) TextAlpha = 1.0f;
    return 1;
}
