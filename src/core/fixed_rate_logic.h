#pragma once
#include <vector>

class TGame;

// Turns the time between two drawn frames into a number of 5 ms logic ticks.
// Frame times are averaged over recent frames to take out the jitter of a
// display locked to the vertical blank; a gap longer than Threshold counts as
// Threshold, so a stall never turns into a burst of catch-up ticks; Init
// restarts timing after anything that blocked the program.
class TFixedRateLogic {
public:
    explicit TFixedRateLogic(TGame& game) : game_(game) {}

    int FramerateDefault = 200;
    float Framerate = 200.0f;
    double LastTime = 0;
    double TmpMS = 0;
    double NumTicks = 0;
    double LastNumTicks = 0;
    float MS = 0;
    float DeltaMultiplier = 1.0f;
    int Threshold = 50;
    int JitterCorrection = 1;
    int HistorySize = 1;
    int HistorySizeMax = 50;
    std::vector<int> History;
    int HistoryCounter = 0;
    int First = 0;
    int FirstMax = 5;
    int IgnoreHistoryOnSpeedUp = 1;

    // Restarts timing from now: the time before this call is never owed.
    void Init();
    // Allocates the history ring (once, at start-up).
    void Create();
    void CalcMS();
    // Measures this frame and sets NumTicks. Called once per frame before
    // any logic of that frame.
    void Calc();
    // Calc for a frame after the loop rested (slept, or drew nothing because
    // nothing moved): every millisecond since the last frame is owed as it
    // is, up to kRestMaxMs, and the history of drawn frames stays as it was.
    static constexpr int kRestMaxMs = 1000;
    void CalcAfterRest();
    void SetDelta(float ticks);
    void HistoryClear();

private:
    // A window dragged by the player blocks the program while it moves.
    void RestartAfterWindowMoved();

    TGame& game_;
};
