#pragma once
#include <cstdint>

// The framework's own keyboard state, filled from the event queue by the game
// object. Key codes are Windows virtual-key codes 0 … 255.
inline constexpr int kKeyCount = 256;
inline constexpr int kCharQueueSize = 256;

// Per key code: key-down events not yet consumed.
extern int KeyHits[kKeyCount];
// Per key code: 1 while the key is held.
extern int KeyDowns[kKeyCount];

// Typed characters, oldest first. The counters only grow (modulo 2^32); the
// queue holds write - read characters.
struct CharRing {
    int codes[kCharQueueSize] = {};
    uint32_t read = 0;
    uint32_t write = 0;
};
extern CharRing CharQueue;

// Records a key press, release or typed character. Codes outside 0 … 255 are
// never stored; a character beyond the 256 waiting ones is dropped.
void RecordKeyDown(int code);
void RecordKeyUp(int code);
void RecordChar(int code);

// 1 once per unconsumed press (the press count is reset), else 0.
int KeyHit(int code);
// 1 while the key is held.
int KeyDown(int code);
// The oldest waiting character, or 0.
int GetChar();
// How many typed characters wait to be taken.
int CharsWaiting();
// The lowest key code pressed exactly once and not yet consumed, or -1.
int FirstKeyHit();
// Forgets every press, held key, typed character and mouse button.
void FlushInput();
// Forgets the keyboard state only (keys and characters).
void FlushKeys();

// While polled input is on (the start-up splash), the functions above read
// the platform's event queue directly into a state of their own instead of
// the framework's; the game object's event handling is not running then.
void SetPolledInput(bool on);
bool PolledInput();
// A mouse button press seen while polling, consumed by the call.
int PolledMouseHit();
