#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ImageFont;

// Fitting texts into the places the screens give them. The English texts
// were written to fit as they stand, and are drawn exactly so; a longer
// translation is drawn smaller (a line) or wrapped anew in a smaller size
// (a block) until it fits.

// A line drawn narrower than this share of its size is no longer easy to
// read: a translation that needs it must be shortened (the tests say which).
inline constexpr float kSmallestFitScale = 0.7f;

// The scale (at most 1) at which `line` in `font` is no wider than `width`.
float FitScale(ImageFont& font, std::string_view line, float width);

// DrawTextBlock (shadowed, in the drawing colour) with each line made
// smaller where needed to stay within `width`: left-aligned lines start at
// x, centred ones (alignment 1, or x = -1 for the screen's centre) keep
// their centre, right-aligned ones (2) their right edge; a smaller line
// keeps the middle of its row. A line that fits is drawn as DrawTextBlock
// draws it, rounded to whole pixels with `round`.
void DrawTextBlockFitted(std::string_view text, float x, float y, const std::shared_ptr<ImageFont>& font, int raise,
                         int alignment, float width, int round = 1);

// One size a block may be set in, and its line spacing.
struct BlockSize {
    std::shared_ptr<ImageFont> font;
    int lineHeight = 25;
};

// A block of text laid out in a box.
struct FittedBlock {
    std::vector<std::string> lines;
    BlockSize size;
    bool fits = false;  // false: even the smallest size overflows the box
};

// Lays `text` out in a box `width` wide and `height` high, trying `sizes`
// largest first: the text's own lines when they fit, else the lines joined
// into one paragraph and wrapped anew. When nothing fits, the smallest
// size's wrapping, marked as not fitting.
FittedBlock FitBlock(std::string_view text, float width, int height, const std::vector<BlockSize>& sizes);
