#pragma once

// A point moving along a cubic Bezier curve: how a matched tile flies from
// its place on the board to the resting place under the board.
class TBezier {
public:
    float ax = 0, ay = 0;  // start
    float bx = 0, by = 0;  // first control point
    float cx = 0, cy = 0;  // second control point
    float dx = 0, dy = 0;  // end
    float t = 0;           // curve parameter
    float x = 0, y = 0;    // current point
    float baseSpeed = 0;
    float currSpeed = 0;   // change of t per logic tick
    int speedCorr = 0;     // 1: keep the speed constant in pixels
    int goBackward = 0;
    int reset = 1;         // 1: running past an end starts the curve again

    void Init(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, float speed, int speedCorr,
              int goBackward, int reset);
    // The point at `at`, also outside 0 ... 1. Running past an end moves
    // the stored parameter back to the start (or holds it at the end).
    void GetPoint(float at, float& outX, float& outY);
    // One logic tick along the curve, scaled by Delta.
    void MovePoint(float& outX, float& outY);
};
