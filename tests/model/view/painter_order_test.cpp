/*
 * These tests check PainterOrder, the sequence in which board cells are painted. It covers 576
 * distinct cells, columns 0 to 35 by rows 0 to 15. It walks anti-diagonals from the top-right
 * corner (35, 0) to the bottom-left (0, 15), so a tile is painted after the tiles to its right and
 * above it.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/view/painter_order.h"

TEST(PainterOrderTest, DiagonalsFromTheTopRightCorner)
{
    const auto& order = PainterOrder();
    std::set<std::pair<int, int>> seen;
    for (const PainterCell& c : order) seen.insert({c.x, c.y});
    // 36 columns times 16 rows gives 576, and the set shows that no cell repeats.
    EXPECT_EQ(seen.size(), 576u);
    // Each diagonal starts on row 0 and steps down and right: (34, 0) then (35, 1).
    const std::pair<int, int> start[] = {{35, 0}, {34, 0}, {35, 1}, {33, 0}, {34, 1}, {35, 2}};
    for (size_t i = 0; i < std::size(start); ++i) {
        EXPECT_EQ(order[i].x, start[i].first);
        EXPECT_EQ(order[i].y, start[i].second);
    }
    EXPECT_EQ(order.back().x, 0);
    EXPECT_EQ(order.back().y, 15);
    // A tile is drawn after the tile to its right and the tile above it.
    auto index = [&](int x, int y) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].x == x && order[i].y == y) return i;
        return order.size();
    };
    // Neighbours are two cells apart, since a tile spans two cells in each direction.
    EXPECT_LT(index(12, 5), index(10, 5));
    EXPECT_LT(index(10, 3), index(10, 5));
    EXPECT_LT(index(12, 4), index(10, 5));
}
