#include "platform/graphics.h"

#include <algorithm>

namespace platform {

void Graphics::SetColor(int r, int g, int b)
{
    red_ = std::clamp(r, 0, 255);
    green_ = std::clamp(g, 0, 255);
    blue_ = std::clamp(b, 0, 255);
}

void Graphics::GetColor(int& r, int& g, int& b) const
{
    r = red_;
    g = green_;
    b = blue_;
}

void Graphics::SetScale(float x, float y)
{
    scaleX_ = x;
    scaleY_ = y;
}

void Graphics::GetScale(float& x, float& y) const
{
    x = scaleX_;
    y = scaleY_;
}

void Graphics::SetOrigin(float x, float y)
{
    originX_ = x;
    originY_ = y;
}

void Graphics::SetViewport(int x, int y, int width, int height)
{
    viewX_ = x;
    viewY_ = y;
    viewW_ = std::max(0, width);
    viewH_ = std::max(0, height);
    ViewportChanged();
}

}  // namespace platform
