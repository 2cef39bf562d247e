#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

AreaBox FitArea(int outputWidth, int outputHeight, int areaWidth, int areaHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {0, 0, areaWidth, areaHeight};
    const double scale = std::min(static_cast<double>(outputWidth) / areaWidth,
                                  static_cast<double>(outputHeight) / areaHeight);
    const int w = std::max(1, static_cast<int>(std::lround(areaWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(areaHeight * scale)));
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

void OutputToArea(const AreaBox& box, int areaWidth, int areaHeight, int ox, int oy, int& x, int& y)
{
    // The area pixel under the middle of the output pixel: under its corner
    // a click on an enlarged area's edge would land on the pixel before.
    x = static_cast<int>(std::floor((ox - box.x + 0.5) * areaWidth / box.w));
    y = static_cast<int>(std::floor((oy - box.y + 0.5) * areaHeight / box.h));
}

void AreaToOutput(const AreaBox& box, int areaWidth, int areaHeight, int x, int y, int& ox, int& oy)
{
    ox = box.x + static_cast<int>(std::floor((x + 0.5) * box.w / areaWidth));
    oy = box.y + static_cast<int>(std::floor((y + 0.5) * box.h / areaHeight));
}

}  // namespace platform
