#pragma once
#include <optional>
#include <vector>

#include "platform/pixmap.h"

// Pixel work both drawing layers share when they make images.
namespace platform {

// Pure black becomes transparent (masked images).
void MaskBlack(Pixmap& pixmap);

// The image flags a layer works with: kImageDefaultFlags means filtered.
int EffectiveImageFlags(int flags);

// Copies the rectangle whose top-left is (x, y) of `from` into all of `to`;
// what lies outside `from` becomes transparent black.
void CopyRect(const Pixmap& from, int x, int y, Pixmap& to);

// Cuts `count` cells of cellWidth x cellHeight, starting at cell `first`,
// counting left to right, top to bottom. Nothing when the sizes are not
// positive or the cells run past the picture.
std::optional<std::vector<Pixmap>> CutCells(const Pixmap& pixmap, int cellWidth, int cellHeight, int first,
                                            int count);

// Sets every alpha to 255 (pixels read back from the screen are opaque).
void MakeOpaque(Pixmap& pixmap);

}  // namespace platform
