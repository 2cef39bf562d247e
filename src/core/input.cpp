/*
 * Keeps two sets of keyboard state: the framework arrays filled by the Record functions, and a
 * private polled state that Pump fills from the platform event queue while polled input is on.
 * Each reader checks the polled flag first: in polled mode it pumps pending events and reads the
 * private state, otherwise it reads the framework arrays, so the same calls serve both before and
 * after the game's own event handling runs. Presses are counted per key and consumed whole by
 * KeyHit, and typed characters pass through a fixed ring whose counters only grow. Window events
 * met while pumping are passed on to the game object, which must exist by then.
 */
#include "core/input.h"

#include <algorithm>
#include <stdexcept>

#include "core/game.h"
#include "platform/services.h"
#include "platform/system.h"

int KeyHits[kKeyCount];
int KeyDowns[kKeyCount];
CharRing CharQueue;

namespace {

// Off at start, so readers use the framework arrays until SetPolledInput(true).
bool polled = false;

// The platform-side state read while polling.
struct PolledState {
    int hits[kKeyCount] = {};
    int downs[kKeyCount] = {};
    CharRing chars;
    int mouseHits = 0;
};
PolledState polledState;

// The game object the input feeds; input read without it is a set-up fault.
TPelorinGame& InputGame()
{
    // Pump reaches this only for window events, but FlushInput always calls it, so flushing before
    // the game object exists throws.
    if (Game == nullptr) throw std::logic_error("input read without the game object");
    return *Game;
}

bool ValidCode(int code)
{
    return code >= 0 && code < kKeyCount;
}

void Store(int* hits, int* downs, int code)
{
    if (!ValidCode(code)) return;
    downs[code] = 1;
    hits[code] += 1;
}

void StoreChar(CharRing& ring, int code)
{
    // Unsigned wraparound keeps the difference right across the 2^32 boundary: write 2 and read
    // 4294967295 give 3 waiting. When 256 are waiting, a new character is dropped rather than
    // overwriting the oldest.
    if (ring.write - ring.read >= static_cast<uint32_t>(kCharQueueSize)) return;
    // 2^32 is a multiple of 256, so the slot sequence stays continuous when the counters wrap.
    ring.codes[ring.write % kCharQueueSize] = code;
    ring.write += 1;
}

int TakeChar(CharRing& ring)
{
    // An empty ring returns 0, so a typed character with code 0 cannot be told apart from no
    // character.
    if (ring.read == ring.write) return 0;
    const int code = ring.codes[ring.read % kCharQueueSize];
    ring.read += 1;
    return code;
}

int TakeHit(int* hits, int code)
{
    // A count of 3 is cleared in one call, so several presses before a read are reported as a
    // single hit.
    if (!ValidCode(code) || hits[code] == 0) return 0;
    hits[code] = 0;
    return 1;
}

int FirstSingleHit(const int* hits)
{
    // Only a count of exactly 1 qualifies: with hits[65] = 2 and hits[70] = 1 the result is 70.
    for (int code = 0; code < kKeyCount; ++code)
        if (hits[code] == 1) return code;
    return -1;
}

// Moves whatever the platform has queued into the polled state.
void Pump()
{
    platform::System* system = platform::Get().system;
    if (!system) return;
    platform::Event event;
    while (system->PollEvent(event)) {
        switch (event.kind) {
        case platform::EventKind::KeyDown:
            Store(polledState.hits, polledState.downs, event.data);
            break;
        case platform::EventKind::KeyUp:
            // A release clears only the held flag; the press count stays for KeyHit.
            if (ValidCode(event.data)) polledState.downs[event.data] = 0;
            break;
        case platform::EventKind::KeyChar:
            StoreChar(polledState.chars, event.data);
            break;
        case platform::EventKind::MouseDown:
            polledState.mouseHits += 1;
            break;
        // The window's own events still reach the game object, so a close
        // request or a focus change while polling is not lost.
        case platform::EventKind::Terminate:
            InputGame().TerminatedEvent = 1;
            break;
        case platform::EventKind::Suspend:
            InputGame().SuspendedEvent = 1;
            break;
        case platform::EventKind::Resume:
            InputGame().SuspendedEvent = 0;
            break;
        case platform::EventKind::FileDropped:
            InputGame().DropFile(event.text);
            break;
        default:
            break;
        }
    }
}

}  // namespace

void RecordKeyDown(int code)
{
    Store(KeyHits, KeyDowns, code);
}

void RecordKeyUp(int code)
{
    if (ValidCode(code)) KeyDowns[code] = 0;
}

void RecordChar(int code)
{
    StoreChar(CharQueue, code);
}

int KeyHit(int code)
{
    if (polled) {
        Pump();
        return TakeHit(polledState.hits, code);
    }
    return TakeHit(KeyHits, code);
}

int KeyDown(int code)
{
    if (!ValidCode(code)) return 0;
    if (polled) {
        Pump();
        return polledState.downs[code];
    }
    return KeyDowns[code];
}

int GetChar()
{
    if (polled) {
        Pump();
        return TakeChar(polledState.chars);
    }
    return TakeChar(CharQueue);
}

int CharsWaiting()
{
    if (polled) {
        Pump();
        return static_cast<int>(polledState.chars.write - polledState.chars.read);
    }
    return static_cast<int>(CharQueue.write - CharQueue.read);
}

int FirstKeyHit()
{
    if (polled) {
        Pump();
        return FirstSingleHit(polledState.hits);
    }
    return FirstSingleHit(KeyHits);
}

void FlushKeys()
{
    std::fill(std::begin(KeyHits), std::end(KeyHits), 0);
    std::fill(std::begin(KeyDowns), std::end(KeyDowns), 0);
    // Setting both counters to 0 empties the ring. The polled state is left untouched.
    CharQueue.read = 0;
    CharQueue.write = 0;
}

void FlushInput()
{
    if (polled) {
        if (platform::System* system = platform::Get().system) system->FlushInputEvents();
        // Resets the polled presses, held keys, characters and mouse hits; the framework arrays
        // keep their contents in this mode.
        polledState = PolledState();
    } else {
        FlushKeys();
    }
    InputGame().Mouse.ClearButtons();
}

void SetPolledInput(bool on)
{
    // Turning polling on from off starts with a clean state. Turning it off, or on again while
    // already on, keeps what was gathered.
    if (on && !polled) polledState = PolledState();
    polled = on;
}

bool PolledInput()
{
    return polled;
}

int PolledMouseHit()
{
    // Pumps even when polling is off, so a call outside polled mode drains the platform queue into
    // the private state.
    Pump();
    const int hits = polledState.mouseHits;
    polledState.mouseHits = 0;
    return hits;
}
