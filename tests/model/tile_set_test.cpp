/*
 * Checks the order and make-up of the board's tile set: sampled indices give face name, type and
 * number, and the whole set is counted per face name.
 */
#include <map>

#include "board_fixture.h"

TEST_F(BoardTest, TileSetOrderAndCounts)
{
    struct Case {
        int index;
        const char* name;
        int type, number;
    } cases[] = {
        {0, "a1", 1, 1}, {1, "b1", 2, 1}, {2, "c1", 3, 1}, {3, "a2", 1, 2}, {26, "c9", 3, 9},
        {27, "d5", 7, 1}, {28, "d10", 7, 2}, {29, "d11", 7, 3}, {30, "wn", 6, 1}, {33, "ww", 6, 4},
        {34, "a1", 1, 1}, {136, "d1", 4, 1}, {139, "d4", 4, 4}, {140, "d6", 5, 1}, {143, "d9", 5, 4},
        {144, "a1", 1, 1}, {287, "d9", 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(m->tileSet[c.index].imageName, c.name);
        EXPECT_EQ(m->tileSet[c.index].tileType, c.type);
        EXPECT_EQ(m->tileSet[c.index].number, c.number);
    }
    std::map<std::string, int> count;
    for (const TTile& t : m->tileSet) ++count[t.imageName];
    // Of the 42 names, the eight two-letter 'd' names other than d5 appear twice (16 tiles) and
    // the other 34 appear eight times (272 tiles), 288 in all, matching indices up to 287.
    EXPECT_EQ(count.size(), 42u);
    for (const auto& [name, n] : count) {
        SCOPED_TRACE(name);
        const bool single = name.size() == 2 && name[0] == 'd' && name != "d5";
        EXPECT_EQ(n, single ? 2 : 8);
    }
}
