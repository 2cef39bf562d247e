/*
 * Makes small pictures of board layouts from the plain suit tile faces. The constructor loads and
 * shrinks each face once with ShrinkToQuarter. Paint then picks a face at random for each tile of
 * the layout and lays it onto the picture with BlendOver, lower layers first.
 */
#include "game/board_thumbnail.h"

#include <algorithm>

#include "platform/random.h"
#include "resources/pak_file_manager.h"

platform::Pixmap ShrinkToQuarter(const platform::Pixmap& picture)
{
    // Sizes round up, so a width of 30 gives 8 pixels, and the last of them covers only 2 source
    // columns.
    platform::Pixmap out((picture.width + 3) / 4, (picture.height + 3) / 4);
    for (int oy = 0; oy < out.height; ++oy)
        for (int ox = 0; ox < out.width; ++ox) {
            // Colours are averaged weighted by alpha, so transparent pixels
            // lend the result no colour.
            long r = 0, g = 0, b = 0, a = 0;
            for (int sy = oy * 4; sy < std::min(oy * 4 + 4, picture.height); ++sy)
                for (int sx = ox * 4; sx < std::min(ox * 4 + 4, picture.width); ++sx) {
                    const uint8_t* p = picture.At(sx, sy);
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                }
            uint8_t* q = out.At(ox, oy);
            // A fully transparent block leaves the colour bytes as the new pixmap holds them, and
            // also avoids dividing by zero.
            if (a > 0) {
                q[0] = static_cast<uint8_t>(r / a);
                q[1] = static_cast<uint8_t>(g / a);
                q[2] = static_cast<uint8_t>(b / a);
            }
            // Alpha is the block's total divided by all 16 cells, so a block cut by the edge is
            // fainter: 8 opaque pixels give 2040 / 16 = 127.
            q[3] = static_cast<uint8_t>(a / 16);
        }
    return out;
}

void BlendOver(platform::Pixmap& target, const platform::Pixmap& source, int left, int top)
{
    const int x0 = std::max(0, left), y0 = std::max(0, top);
    // The loops run only over the part where source and target overlap, so a negative left or top
    // cuts off the source's edge.
    const int x1 = std::min(target.width, left + source.width), y1 = std::min(target.height, top + source.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* s = source.At(x - left, y - top);
            uint8_t* d = target.At(x, y);
            const int sa = s[3];
            if (sa == 0) continue;
            // Straight alpha over straight alpha, in units of 1/255.
            const int da = d[3] * (255 - sa) / 255;
            const int oa = sa + da;
            // oa is at least sa, which is above 0 here, so the division is defined.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da) / oa);
            d[3] = static_cast<uint8_t>(oa);
        }
}

TBoardThumbnailPainter::TBoardThumbnailPainter()
{
    // Without the archive manager every face stays empty and Paint blends nothing.
    if (PakManager == nullptr) return;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 9; ++number) {
            const std::string file = std::string("t_") + static_cast<char>('a' + suit) + std::to_string(number) + ".png";
            // The index is suit * 9 + number - 1, so face "c5" (suit 2) lands at 22.
            if (auto picture = PakManager->GetPixmap(file)) faces_[static_cast<size_t>(suit * 9 + number - 1)] = ShrinkToQuarter(*picture);
        }
}

platform::Pixmap TBoardThumbnailPainter::Paint(const BoardLayout& layout) const
{
    platform::Pixmap picture(Width, Height);
    for (int d = 0; d < BoardLayout::Depth; ++d)
        for (int row = 0; row < BoardLayout::Height; ++row)
            for (int column = 0; column < BoardLayout::Width; ++column) {
                if (!layout.At(column, row, d)) continue;
                // Both draws are made for each tile, even when its face is missing, so the
                // generator advances the same way whatever faces the archive holds.
                const int suit = platform::Rng().Rand(1, 4) - 1;
                const int number = platform::Rng().Rand(1, 9);
                const auto& face = faces_[static_cast<size_t>(suit * 9 + number - 1)];
                // Example: column 2, row 3, layer 1 is placed at (1 + 8, 18 - 1) = (9, 17).
                if (face) BlendOver(picture, *face, d + column * 4, row * 6 - d);
            }
    return picture;
}
