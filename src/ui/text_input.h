#pragma once
#include <memory>
#include <string>

class ImageFont;
class TColor;
class TShadow;

// A one-line text editor fed from the typed-character queue: one character
// per tick, Backspace deletes the last, Enter confirms, Escape aborts. While
// it edits, the game's own key handling is blocked so that typed letters do
// not also act as hot keys.
//
// Text is kept as UTF-8; lengths and positions count characters.
class TTextInput {
public:
    TTextInput();

    std::string Text;
    int MaxLength = 10;     // most characters
    int MaxPixelWidth = 0;  // most width in pixels; 0: no limit
    int CurrentChar = 0;    // 1-based place of the next character
    int Active = 0;
    int Done = 0;  // 1 once confirmed or aborted
    int X = 0, Y = 0;
    std::shared_ptr<TColor> TextCol;
    std::shared_ptr<TShadow> TextShadow;
    std::shared_ptr<TColor> DotCol;
    std::shared_ptr<TColor> CursorCol;
    std::shared_ptr<ImageFont> Font;
    int DrawDots = 0;        // 1: free places show as dots
    int DrawUnderscore = 1;  // 1: an underscore cursor follows the text
    float CursorFlashCounter = 0;
    int CursorFlashSpeed = 0;  // ticks between cursor toggles
    int CursorOn = 1;
    int AllowEscToAbort = 1;
    int AllowNull = 1;  // 1: Enter confirms an empty text
    std::string BannedChars;
    int AllowExtendedChars = 0;  // 1: codes 127 and above are accepted
    // The highest character code accepted: a text bound for a file of one
    // byte a character takes nothing it could not store.
    int MaxCharCode = 0x10FFFF;
    int NumbersOnly = 0;

    void Init(std::shared_ptr<ImageFont> font, const std::string& text, int x, int y);
    // Starts editing: blocks the game's keys and forgets pending key presses
    // and typed characters.
    void Reset();
    void SetCursorFlashSpeed(int ms);
    // When the cursor blinks next, in ms; redraw::kStill while inactive.
    int RedrawDueIn() const;
    // One call per tick: 0 while editing, 1 when confirmed, -1 when aborted.
    int Manage();
    // Characters that cannot be part of a file name.
    void MakeCharsFileNameSafe();
    // Ends editing: lets the game's keys through and clears pending input.
    void Finish();
    // Width of Text + s in pixels.
    int GetWidth(const std::string& s);
    int Draw();
    // Number of characters of Text.
    int Length() const;
};
