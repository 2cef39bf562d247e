/*
 * Builds the per-layer drawing order once, in a function-local static, so every caller shares one
 * array.
 */
#include "model/view/painter_order.h"

#include <cstddef>

namespace {
std::array<PainterCell, BoardWidth * BoardHeight> MakeOrder()
{
    std::array<PainterCell, BoardWidth * BoardHeight> order{};
    std::size_t n = 0;
    auto diagonal = [&](int x, int y) {
        // Starting from every cell of row 0 and column 0, the diagonals cover each cell exactly
        // once, filling all BoardWidth * BoardHeight entries.
        for (; x < BoardWidth && y < BoardHeight; ++x, ++y) order[n++] = {x, y};
    };
    for (int x = BoardWidth - 1; x >= 0; --x) diagonal(x, 0);
    for (int y = 1; y < BoardHeight; ++y) diagonal(0, y);
    return order;
}
}  // namespace

const std::array<PainterCell, BoardWidth * BoardHeight>& PainterOrder()
{
    static const auto order = MakeOrder();
    return order;
}
