#include "effects/sine_counter.h"

#include <cmath>

#include "base/globals.h"

namespace {
float SinDeg(float degrees) { return std::sin(degrees * 3.14159265358979323846f / 180.0f); }
}  // namespace

void TSineCounter::Init(float start, float end, float speed)
{
    StartPoint = start;
    EndPoint = end;
    Speed = speed;
    Counter = start;
    ratio = 0.0f;
}

void TSineCounter::Manage()
{
    Counter += Speed * Delta;
    if (Counter >= EndPoint) Counter -= EndPoint - StartPoint;
    if (Counter < StartPoint) Counter += EndPoint - StartPoint;
    ratio = SinDeg(Counter);
}

void TSineCounter::SetCounter(float counter)
{
    Counter = counter;
    ratio = SinDeg(counter);
}
