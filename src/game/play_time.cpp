/*
 * Keeps one clock for the board in play as file state: ResetPlayTime records the board clock and
 * the game's paused total, and StopPlayTime freezes both. The elapsed time takes away whatever
 * pause grew in between.
 */
#include "game/play_time.h"

#include "core/game.h"
#include "model/mahjong.h"

int32_t PlayTimeStart = 0;
int32_t PlayTimeStop = 0;

namespace {
// The game's paused milliseconds when the clock started and when it stopped:
// what grows between the two was not played.
int32_t pausedAtStart = 0;
int32_t pausedAtStop = 0;

// With no game object, no pause is counted, so the elapsed time is plain clock time.
int32_t PausedNow() { return Game != nullptr ? Game->PausedMs() : 0; }

std::string LastTwo(int value)
{
    // Pads and keeps the last two digits: 7 gives "007" and then "07", and 123 gives "23".
    const std::string text = "00" + std::to_string(value);
    return text.substr(text.size() - 2);
}
}  // namespace

void ResetPlayTime()
{
    PlayTimeStop = 0;
    PlayTimeStart = BoardNow();
    pausedAtStart = PausedNow();
}

void StopPlayTime()
{
    PlayTimeStop = BoardNow();
    pausedAtStop = PausedNow();
}

int32_t PlayTimeElapsed()
{
    // Once stopped, both ends are frozen, so the value no longer grows.
    if (PlayTimeStop != 0) return PlayTimeStop - PlayTimeStart - (pausedAtStop - pausedAtStart);
    return BoardNow() - PlayTimeStart - (PausedNow() - pausedAtStart);
}

std::string PlayTimeText() { return FormatPlayTime(PlayTimeElapsed()); }

std::string FormatPlayTime(int32_t ms)
{
    // Worked: 125000 ms gives 125 seconds, which is 2 minutes with 5 left over, so the text is
    // "02:05".
    const int seconds = ms / 10 / 100;
    const int minutes = seconds / 60;
    return LastTwo(minutes) + ":" + LastTwo(seconds - 60 * minutes);
}
