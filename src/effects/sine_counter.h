#pragma once
#include <cmath>

// The sine of an angle in degrees, as the effects count their angles.
inline float SinDeg(float degrees) { return std::sin(degrees * 3.14159265358979323846f / 180.0f); }

// An angle in degrees that advances at a fixed speed and wraps inside
// [StartPoint, EndPoint), with its sine in `ratio`. Drives glow pulses.
class TSineCounter {
public:
    void Init(float start, float end, float speed);
    // One call per tick; wraps at most once per tick.
    void Manage();
    void SetCounter(float counter);

    float Counter = 0.0f;
    float Speed = 1.0f;
    float StartPoint = 0.0f;
    float EndPoint = 360.0f;
    float ratio = 0.0f;
};
