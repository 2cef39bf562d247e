/*
 * Pixel helpers for Pixmap buffers of four bytes per pixel. They mask black, force alpha opaque,
 * copy a clipped rectangle and cut a sheet into equal cells. CutCells builds each cell with
 * CopyRect, so parts of a cell outside the sheet stay zero.
 */
#include "platform/pixmap_ops.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"

namespace platform {

void MaskBlack(Pixmap& pixmap)
{
    for (size_t i = 0; i + 3 < pixmap.pixels.size(); i += 4) {
        uint8_t* p = pixmap.pixels.data() + i;
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[3] = 0;
    }
}

int EffectiveImageFlags(int flags)
{
    return flags == kImageDefaultFlags ? kImageFiltered : flags;
}

void CopyRect(const Pixmap& from, int x, int y, Pixmap& to)
{
    std::fill(to.pixels.begin(), to.pixels.end(), 0);
    for (int row = 0; row < to.height; ++row) {
        const long long sy = static_cast<long long>(y) + row;
        if (sy < 0 || sy >= from.height) continue;
        // Working in long long keeps x + to.width from overflowing int; e.g. x = -2, to.width 5,
        // from.width 10 gives x0 0, x1 3, written from column 2 of `to`.
        const long long x0 = std::max<long long>(0, x);
        const long long x1 = std::min<long long>(from.width, static_cast<long long>(x) + to.width);
        if (x0 >= x1) continue;
        std::memcpy(to.At(static_cast<int>(x0 - x), row), from.At(static_cast<int>(x0), static_cast<int>(sy)),
                    static_cast<size_t>(x1 - x0) * 4);
    }
}

std::optional<std::vector<Pixmap>> CutCells(const Pixmap& pixmap, int cellWidth, int cellHeight, int first, int count)
{
    if (pixmap.Empty() || cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return std::nullopt;
    const int across = pixmap.width / cellWidth;
    const int down = pixmap.height / cellHeight;
    // Only whole cells count; e.g. a 100x50 sheet with 32x32 cells gives across 3, down 1, so
    // first + count may be at most 3.
    if (static_cast<long long>(first) + count > static_cast<long long>(across) * down) return std::nullopt;
    std::vector<Pixmap> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int cell = first; cell < first + count; ++cell) {
        Pixmap frame(cellWidth, cellHeight);
        CopyRect(pixmap, (cell % across) * cellWidth, (cell / across) * cellHeight, frame);
        cells.push_back(std::move(frame));
    }
    return cells;
}

void MakeOpaque(Pixmap& pixmap)
{
    for (size_t i = 3; i < pixmap.pixels.size(); i += 4) pixmap.pixels[i] = 255;
}

}  // namespace platform
