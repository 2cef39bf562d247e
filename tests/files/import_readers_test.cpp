// The readers of other Mahjong games' board files: every version, element
// and line ending they meet, and the damaged files they must refuse with
// the place that is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/import_lay_reader.h"
#include "files/import_layout_reader.h"
#include "files/import_map_reader.h"
#include "files/import_triples_reader.h"
#include "import_files.h"

namespace {

using importfiles::Tile;

// Takes the list by value and sorts the copy by layer, then row, then column (Tile's operator<),
// so boards compare by their cells whatever order a reader gives them in.
std::vector<Tile> SortedTiles(std::vector<Tile> tiles)
{
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// The tiles of the file's only board.
std::vector<Tile> OnlyBoard(const SourceReading& reading)
{
    // EXPECT rather than ASSERT, so a failed reading still reports the board count and the
    // comparison that follows; the fault text is printed beside it.
    EXPECT_FALSE(reading.Failed()) << reading.fault;
    EXPECT_EQ(reading.boards.size(), 1u);
    // With no board, nothing is indexed: the empty list returned makes the caller's comparison
    // fail as well.
    return reading.boards.empty() ? std::vector<Tile>{} : SortedTiles(importfiles::TilesOf(reading.boards[0]));
}

// A fault must say where: each expected piece appears in it.
void ExpectReadingFault(const SourceReading& reading, const std::vector<std::string>& pieces, const std::string& what)
{
    // ASSERT returns from this helper at once, so the piece checks never search the fault of a
    // file that read as sound.
    ASSERT_TRUE(reading.Failed()) << what << ": read as sound";
    EXPECT_TRUE(reading.boards.empty()) << what;
    for (const std::string& piece : pieces)
        EXPECT_NE(reading.fault.find(piece), std::string::npos) << what << ": \"" << reading.fault << "\" lacks \"" << piece << "\"";
}

// Anchors spread over the 32 x 16 x 5 grid of version 1.0: (30,14,0) is the last anchor whose
// right and lower halves (31, 15) still fit, layer 3 holds nothing, and (6,7,1) lies half a tile
// across (5,7,0) one layer up.
const std::vector<Tile> kSpread = {{0, 0, 0}, {30, 14, 0}, {5, 7, 0}, {6, 7, 1}, {2, 2, 4}, {3, 9, 2}};

// --- .layout -----------------------------------------------------------------

TEST(LayoutReader, ReadsEveryAnchorOfVersionOneZeroWithEitherLineEnd)
{
    for (const std::string end : {"\n", "\r\n"})
        EXPECT_EQ(OnlyBoard(ReadLayoutFile(importfiles::Layout10(kSpread, end))), SortedTiles(kSpread))
            << "line end " << (end.size() == 2 ? "CR LF" : "LF");
}

TEST(LayoutReader, VersionOneOneTakesItsSizeFromItsSizeLines)
{
    // 10 cells across: the rows of a 32-wide reading would run into each other.
    const std::vector<Tile> tiles = {{0, 0, 0}, {8, 4, 0}, {4, 2, 1}, {1, 1, 2}};
    // Ten cells by six rows by three layers, 18 rows in all; (8,4,0) fills the last column (9) and
    // the last row (5).
    for (const std::string end : {"\n", "\r\n"})
        EXPECT_EQ(OnlyBoard(ReadLayoutFile(importfiles::Layout11(tiles, 10, 6, 3, end))), SortedTiles(tiles));
}

TEST(LayoutReader, CommentsAnywhereAreNotCells)
{
    std::string text = importfiles::Layout10(kSpread);
    // After the header, between two rows, and at the end.
    text.insert(text.find('\n') + 1, "# before the cells\n");
    // The first row of 32 dots is row 2 of layer 0, since no kSpread tile touches it; the search
    // then finds that row's own line end.
    const size_t row = text.find('\n', text.find("................................\n") + 1);
    // The digits in this comment would read as anchors if comment lines were taken for cells.
    text.insert(row + 1, "#a comment between rows 1111\n");
    text += "# the end\n";
    EXPECT_EQ(OnlyBoard(ReadLayoutFile(text)), SortedTiles(kSpread));
}

TEST(LayoutReader, RefusesDamagedFilesSayingWhere)
{
    const std::string sound = importfiles::Layout10(kSpread);
    std::string badCell = sound;
    badCell[badCell.find("12") + 1] = 'x';  // first anchor's right-hand neighbour
    struct Case {
        std::string what, text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"another first line", "kmahjongg-layout-v2.0\n" + sound.substr(sound.find('\n') + 1), {"first line"}},
        {"empty", "", {"first line"}},
        {"cut in layer 3", sound.substr(0, sound.size() - 20 * 33), {"ends early", "in row 13 of layer 3"}},
        {"a row too many", sound + std::string(32, '.') + "\n", {"more cells", "line 83"}},
        {"a cell that is none", badCell, {"line 3", "column 2", "'x'"}},
        {"a size line that is no size", "kmahjongg-layout-v1.1\nw0\nh2\nd1\n", {"line 2", "\"w0\""}},
        {"a size too large to be a board", "kmahjongg-layout-v1.1\nw20\nh999999\nd1\n", {"line 3"}},
    };
    for (const Case& c : cases) ExpectReadingFault(ReadLayoutFile(c.text), c.pieces, c.what);
}

TEST(LayoutReader, NameComesFromItsGroupOfTheDesktopFile)
{
    struct Case {
        std::string what, text, name;
    };
    // Only the Name of the [KMahjonggLayout] group counts: translated keys such as Name[de] are
    // passed over, spaces around '=' are trimmed, and a file without it gives an empty name.
    const std::vector<Case> cases = {
        {"plain", "[KMahjonggLayout]\nName=Four Winds\n", "Four Winds"},
        {"translations passed over", "[KMahjonggLayout]\r\nName[de]=Vier Winde\r\nName=Four Winds\r\nAuthor=x\r\n",
         "Four Winds"},
        {"another group's name", "[Desktop Entry]\nName=Wrong\n[KMahjonggLayout]\nName = Right\n", "Right"},
        {"no name", "[KMahjonggLayout]\nAuthor=someone\n", ""},
        {"not in the group", "Name=Loose\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadLayoutDesktopName(c.text), c.name) << c.what;
}

// --- .map --------------------------------------------------------------------

std::string OneMap(const std::string& body) { return "<mahjongg>\n<map name=\"m\">\n" + body + "</map>\n</mahjongg>\n"; }

TEST(MapReader, EveryElementPlacesItsTilesOneTileApart)
{
    struct Case {
        std::string what, element;
        std::vector<Tile> tiles;
    };
    // Map positions are in whole tiles and come out doubled in half tiles: x="3" becomes 6, 0.5
    // becomes 1. Row, column and block ranges include both ends, one tile (two half tiles) apart.
    const std::vector<Case> cases = {
        {"tile", "<tile x=\"3\" y=\"2\"/>", {{6, 4, 0}}},
        {"row", "<row y=\"1\" left=\"2\" right=\"4\"/>", {{4, 2, 0}, {6, 2, 0}, {8, 2, 0}}},
        {"column", "<column x=\"0\" top=\"1\" bottom=\"2\"/>", {{0, 2, 0}, {0, 4, 0}}},
        {"block", "<block left=\"1\" right=\"2\" top=\"0\" bottom=\"1\"/>", {{2, 0, 0}, {4, 0, 0}, {2, 2, 0}, {4, 2, 0}}},
        {"half positions", "<row y=\"0.5\" left=\"1.5\" right=\"2.5\"/>", {{3, 1, 0}, {5, 1, 0}}},
        {"a one-tile range", "<block left=\"7\" right=\"7\" top=\"3\" bottom=\"3\"/>", {{14, 6, 0}}},
        {"any case", "<TILE X=\"1\" Y=\"1\" Z=\"2\"/><Row Y=\"4\" Left=\"0\" RIGHT=\"0\"/>", {{2, 2, 2}, {0, 8, 0}}},
        {"unquoted and single-quoted values", "<tile x=1 y='2'/>", {{2, 4, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(OnlyBoard(ReadMapFile(OneMap(c.element))), SortedTiles(c.tiles)) << c.what;
}

TEST(MapReader, LayersGiveTheirZAndAnElementsOwnZWins)
{
    const std::string body =
        "<tile x=\"0\" y=\"0\"/>\n"                    // no layer: 0
        "<layer z=\"2\">\n"
        "  <tile x=\"1\" y=\"0\"/>\n"                  // the layer's
        "  <tile x=\"2\" y=\"0\" z=\"4\"/>\n"          // its own
        "  <layer z=\"3\"><tile x=\"3\" y=\"0\"/></layer>\n"
        "  <tile x=\"4\" y=\"0\"/>\n"                  // the outer layer again
        "</layer>\n"
        "<tile x=\"5\" y=\"0\"/>\n";                   // after it: 0
    // The x values 0 to 5 become 0 to 10; each z comes from the element itself, else the innermost
    // open layer, else 0.
    EXPECT_EQ(OnlyBoard(ReadMapFile(OneMap(body))),
              SortedTiles({{0, 0, 0}, {2, 0, 2}, {4, 0, 4}, {6, 0, 3}, {8, 0, 2}, {10, 0, 0}}));
}

TEST(MapReader, EachMapIsABoardNamedByItsNameOrScoreName)
{
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- two boards; <tile x=\"9\" y=\"9\"/> in a comment is none -->\n"
        "<mahjongg>\n"
        "<map name=\"Turtle\" scorename=\"turtle\"><tile x=\"0\" y=\"0\"/><tile x=\"1\" y=\"0\"/></map>\r\n"
        "<map scorename=\"bridge\">\r\n<row y=\"0\" left=\"0\" right=\"1\" z=\"1\"/>\r\n</map>\r\n"
        "<map><tile x=\"0\" y=\"0\"/></map>\n"
        "</mahjongg>\n";
    const SourceReading reading = ReadMapFile(text);
    ASSERT_FALSE(reading.Failed()) << reading.fault;
    ASSERT_EQ(reading.boards.size(), 3u);
    EXPECT_EQ(reading.boards[0].name, "Turtle");
    // Compared unsorted: the tiles keep the order of their elements in the file.
    EXPECT_EQ(importfiles::TilesOf(reading.boards[0]), (std::vector<Tile>{{0, 0, 0}, {2, 0, 0}}));
    // A map without name falls back to scorename; the third map has neither and gets an empty
    // name.
    EXPECT_EQ(reading.boards[1].name, "bridge");
    EXPECT_EQ(importfiles::TilesOf(reading.boards[1]), (std::vector<Tile>{{0, 0, 1}, {2, 0, 1}}));
    EXPECT_EQ(reading.boards[2].name, "");
}

TEST(MapReader, RefusesDamagedFilesSayingWhere)
{
    struct Case {
        std::string what, text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"no map", "<mahjongg></mahjongg>", {"no <map>"}},
        {"not markup at all", "just some words", {"no <map>"}},
        {"a missing position", OneMap("<tile x=\"1\"/>\n<row y=\"1\" left=\"0\"/>"), {"line 3", "<tile>", "\"y\""}},
        {"a quarter tile", OneMap("<tile x=\"1\" y=\"0\"/>\n<tile x=\"1.25\" y=\"0\"/>"), {"line 4", "x=\"1.25\""}},
        {"a word for a number", OneMap("<tile x=\"one\" y=\"0\"/>"), {"line 3", "x=\"one\""}},
        {"a half layer", OneMap("<tile x=\"1\" y=\"0\" z=\"0.5\"/>"), {"line 3", "z=\"0.5\""}},
        {"a range running backwards", OneMap("<row y=\"0\" left=\"5\" right=\"2\"/>"), {"line 3", "<row>", "backwards"}},
        {"a tile outside any map", "<mahjongg>\n<tile x=\"1\" y=\"1\"/>\n</mahjongg>", {"line 2", "outside"}},
        {"a map never closed", "<mahjongg>\n<map name=\"m\">\n<tile x=\"0\" y=\"0\"/>\n", {"line 2", "never closed"}},
        {"a tag never closed", "<mahjongg>\n<map name=\"m\">\n<tile x=\"0\" y=\"0\"", {"line 3", "never closed"}},
        {"a range of millions", OneMap("<block left=\"0\" right=\"9999\" top=\"0\" bottom=\"9999\"/>"), {"line 3"}},
    };
    for (const Case& c : cases) ExpectReadingFault(ReadMapFile(c.text), c.pieces, c.what);
}

// --- .lay --------------------------------------------------------------------

TEST(LayReader, ReadsTheNameAndEveryAnchorWithEitherLineEnd)
{
    // The .lay grid is 34 by 20: (32,19,0) anchors in the last row, its right half in the last
    // column (33).
    const std::vector<Tile> tiles = {{0, 0, 0}, {32, 19, 0}, {10, 5, 4}, {11, 6, 3}};
    for (const std::string end : {"\n", "\r\n"}) {
        const SourceReading reading = ReadLayFile(importfiles::Lay("  Dragon Gate ", tiles, end));
        EXPECT_EQ(OnlyBoard(reading), SortedTiles(tiles));
        if (!reading.boards.empty()) {
            // The name line's leading and trailing spaces are trimmed.
            EXPECT_EQ(reading.boards[0].name, "Dragon Gate");
        }
    }
}

TEST(LayReader, SpacesAndLineBreaksBetweenDigitsDoNotCount)
{
    // The same cells, the digits regrouped in lines of 17 with spaces.
    const std::vector<Tile> tiles = {{1, 0, 0}, {20, 3, 1}};
    const std::string sound = importfiles::Lay("n", tiles, "\n");
    // The cells start after the second line end: the header line and the name line come first.
    const size_t cellsStart = sound.find('\n', sound.find('\n') + 1) + 1;
    std::string digits;
    for (char c : sound.substr(cellsStart))
        if (c == '0' || c == '1') digits += c;
    std::string regrouped = "Kyodai 3.0\nn\n";
    // Five layers of 20 rows of 34 digits give 3400 digits, written as 200 lines of 17, spaces
    // between the digits.
    for (size_t i = 0; i < digits.size(); ++i) regrouped += std::string(1, digits[i]) + (i % 17 == 16 ? "\n" : " ");
    EXPECT_EQ(OnlyBoard(ReadLayFile(regrouped)), SortedTiles(tiles));
}

TEST(LayReader, ANameOfLatinOneBytesBecomesText)
{
    const SourceReading reading = ReadLayFile(importfiles::Lay("Caf\xE9", {{0, 0, 0}, {2, 0, 0}}));
    ASSERT_EQ(reading.boards.size(), 1u) << reading.fault;
    // The Latin-1 byte E9 becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(reading.boards[0].name, "Caf\xC3\xA9");
}

TEST(LayReader, RefusesDamagedFilesSayingWhere)
{
    const std::string sound = importfiles::Lay("n", {{0, 0, 0}, {2, 0, 0}}, "\n");
    std::string badDigit = sound;
    badDigit[badDigit.find("\nn\n") + 3 + 35 * 2 + 4] = '7';  // row 3, column 5
    struct Case {
        std::string what, text;
        std::vector<std::string> pieces;
    };
    // Cutting 30 of 100 rows leaves 70: three whole layers and 10 rows of the fourth, so the fault
    // names layer 4, row 11; these layers count from 1.
    const std::vector<Case> cases = {
        {"another first line", "Kyodai 2.0\n" + sound.substr(sound.find('\n') + 1), {"first line"}},
        {"no name line", "Kyodai 3.0", {"name"}},
        {"cut in layer 4", sound.substr(0, sound.size() - 35 * 30), {"ends early", "layer 4", "row 11"}},
        {"a digit that is neither", badDigit, {"line 5", "row 3", "column 5", "'7'"}},
    };
    for (const Case& c : cases) ExpectReadingFault(ReadLayFile(c.text), c.pieces, c.what);
}

// --- triples -----------------------------------------------------------------

TEST(TriplesReader, ReadsRowColumnLevelPassingOverComments)
{
    const std::vector<Tile> tiles = {{4, 2, 0}, {6, 2, 0}, {5, 2, 1}};
    for (const std::string end : {"\n", "\r\n"}) {
        // Triples writes row before column, so the tile (6,2,0) is the line "2 6 0"; an empty line
        // and an indented comment are added after the last tile.
        std::string text = importfiles::Triples(tiles, end) + end + "  # indented comment" + end;
        // The comment goes just before that tile's line end, after its three numbers.
        text.insert(text.find(end, text.find("2 6 0")), "   # after a tile");
        EXPECT_EQ(OnlyBoard(ReadTriplesFile(text)), SortedTiles(tiles));
        EXPECT_TRUE(LooksLikeTriples(text));
    }
}

TEST(TriplesReader, RefusesALineOfOtherThanThreeNumbersByItsNumber)
{
    for (const std::string line : {"1 2", "1 2 3 4", "1 2 x", "1.5 2 0"}) {
        const std::string text = "# row column level\n0 0 0\n" + line + "\n";
        ExpectReadingFault(ReadTriplesFile(text), {"line 3"}, line);
        EXPECT_FALSE(LooksLikeTriples(text)) << line;
    }
    // A file with no tile line at all is not taken for triples.
    EXPECT_FALSE(LooksLikeTriples("# nothing but comments\n\n"));
}

}  // namespace
