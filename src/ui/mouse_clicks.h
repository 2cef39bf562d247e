#pragma once

// Double-click tracker, updated once per logic tick right before the current
// screen's logic, so screens read the values of the same tick. A second left
// press within DoubleClickTime ms that lands strictly inside the square of
// half side DoubleClickSquare around the first is a double click; presses
// with Ctrl held are no clicks. A press counts in the tick that reads it,
// held or already released.
class PTMouse {
public:
    int MBL = 0;
    int MBLDC = 0;
    int x = 0, y = 0;
    float DoubleClickTime = 500.0f;
    float DoubleClickCounter = 0;
    int DoubleClickX = -1, DoubleClickY = -1;
    int DoubleClickSquare = 30;
    int _milliCounter = 0;

    int DoubleClick() const { return MBLDC; }
    int UpdateMouseClicks();
};

// The one tracker, created by start-up.
extern PTMouse* MouseClicks;
