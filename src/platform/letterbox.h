#pragma once

namespace platform {

// Where the game's area lies on an output of another size: the largest
// rectangle of the area's shape that fits, centred; the rest stays black.
struct AreaBox {
    int x, y, w, h;
};

AreaBox FitArea(int outputWidth, int outputHeight, int areaWidth, int areaHeight);

// A point of the output to the area's pixel under it, and the middle of an
// area pixel back to the output. Clicks and the pointer go through the first,
// so both land where the picture shows them at any output size.
void OutputToArea(const AreaBox& box, int areaWidth, int areaHeight, int ox, int oy, int& x, int& y);
void AreaToOutput(const AreaBox& box, int areaWidth, int areaHeight, int x, int y, int& ox, int& oy);

}  // namespace platform
