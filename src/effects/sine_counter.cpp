/*
 * Steps an angle by Speed times Delta each tick and caches its sine in ratio.
 */
#include "effects/sine_counter.h"

#include <cmath>

#include "base/globals.h"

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
    // Wraps only once: with range 0 to 360, 350 plus a step of 20 is 370, then 10.
    if (Counter >= EndPoint) Counter -= EndPoint - StartPoint;
    if (Counter < StartPoint) Counter += EndPoint - StartPoint;
    ratio = SinDeg(Counter);
}

void TSineCounter::SetCounter(float counter)
{
    Counter = counter;
    ratio = SinDeg(counter);
}
