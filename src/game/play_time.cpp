#include "game/play_time.h"

#include "platform/clock.h"
#include "platform/services.h"

int PlayTimeStart = 0;
int PlayTimeStop = 0;

namespace {

int Now()
{
    platform::Clock* clock = platform::Get().clock;
    return clock ? clock->Millisecs() : 0;
}

std::string LastTwo(int value)
{
    const std::string text = "00" + std::to_string(value);
    return text.substr(text.size() - 2);
}

}  // namespace

void ResetPlayTime()
{
    PlayTimeStop = 0;
    PlayTimeStart = Now();
}

void StopPlayTime()
{
    PlayTimeStop = Now();
}

std::string PlayTimeText()
{
    return FormatPlayTime((PlayTimeStop != 0 ? PlayTimeStop : Now()) - PlayTimeStart);
}

std::string FormatPlayTime(int milliseconds)
{
    const int seconds = milliseconds / 10 / 100;
    const int minutes = seconds / 60;
    return LastTwo(minutes) + ":" + LastTwo(seconds - 60 * minutes);
}
