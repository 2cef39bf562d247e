#pragma once
#include <array>

// A timer of one or more phases that counts logic ticks. Forward (the
// default) its ratio runs from 1 at the start of a phase down to 0 at the
// end; reversed, from 0 up to 1. Owners advance it once per tick and turn
// the ratio into alpha, position or colour when they draw.
class TAnimation {
public:
    static constexpr int MAX_PHASES = 50;

    virtual ~TAnimation() = default;

    static TAnimation Create(int lengthMs, int leaveActive, int reverse, int cycle);
    void Init(int lengthMs, int leaveActive, int reverse, int cycle);
    // Appends a phase; owners add a handful, never more than MAX_PHASES.
    void AddPhase(int lengthMs);
    void Start();
    void Reset();
    void Stop();
    void Clear();
    // One call per tick: 1 in the tick in which a phase ended.
    virtual int Manage();
    // Ends the current phase: 1 when the whole timer ended.
    int EndAnim();

    float GetRatio() const;
    float GetRatioInv() const;
    float GetRatioSine() const;
    float GetRatioInvSine() const;
    float GetRatioSine180() const;
    float GetRatioInvSine180() const;
    int GetAnimFrame(int frames) const;

    int Active = 0;
    float Counter = 0.0f;
    int CurrentPhase = 0;
    int Finished = 0;
    int TotalPhases = 1;
    int Cycle = 0;
    std::array<float, MAX_PHASES> Length{};
    int LeaveActive = 0;
    int Reverse = 0;

protected:
    // Loads the counter for the phase now in force.
    void LoadCounter();
};
