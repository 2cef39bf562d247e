#pragma once

// Turns a held mouse button into a stream of presses: the first press at
// once, then, after an initial delay, one press per repeat interval. Delays
// are given in milliseconds and counted in logic ticks.
class TMouseRepeat {
public:
    // A first press reads 1, a repeated one 2 (a button can give repeats a
    // sound of their own).
    static constexpr int kFirstPress = 1;
    static constexpr int kRepeatedPress = 2;

    int InitialDelayLength = 0;    // ms
    float InitialDelayCounter = 0;  // ticks
    int DelayLength = 0;           // ms
    // Whole ticks: a fractional last tick of a frame counts as a whole one
    // in the repeat phase.
    int DelayCounter = 0;
    int LastState = 0;  // 1 while the button is held

    static TMouseRepeat Create(int initialDelayMs, int repeatMs);
    int ClearDelays();
    // One call per logic tick: 0, kFirstPress or kRepeatedPress. Any mouse
    // button counts; nothing is consumed.
    int GetButton();
};
