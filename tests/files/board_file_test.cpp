/*
 * Tests the text board format and how saves and dealing use it. WriteBoardFile turns a BoardLayout
 * into text of a fixed size. ReadBoardFile parses it back; on damaged text it returns false with a
 * message and leaves the target layout as it was. The save tests go through TSaveGame and the
 * fixture's model m. The dealing test sets m->layoutReader to ReadBoardLayoutFile, so MakeBoard
 * reads the file at m->filename and reports a failure as a TFileError that carries the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/board_file.h"
#include "files/file_error.h"
#include "files/save_game.h"
#include "files_fixture.h"

namespace {

// Replaces every occurrence of from with to. Each new search starts after the inserted text, so a
// to that contains from is not replaced again; turning "\r\n" into "\n" changes each line end
// once.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Five marked cells, an odd count. They include (34, 14, 8) on the top layer and (35, 15, 3) in
// the last column and row with nothing beneath it, so the format is exercised on cells no playable
// layout would use.
BoardLayout SomeLayout()
{
    BoardLayout layout;
    layout.Set(0, 0, 0, true);
    layout.Set(2, 0, 0, true);
    layout.Set(1, 0, 1, true);
    layout.Set(34, 14, 8, true);
    layout.Set(35, 15, 3, true);  // a file may mark any cell
    return layout;
}

TEST(BoardFile, EmptyBoardIsTheFixedSizeOfZeros)
{
    const std::string bytes = WriteBoardFile(BoardLayout{});
    // 25 bytes of header, then 9 layers of 617 bytes (a 9-byte "Layer N\r\n" line plus 16 rows of
    // 38, each 36 cells and CRLF) make 5553, then 5 bytes of "End\r\n": 5583 in all.
    EXPECT_EQ(bytes.size(), 5583u);
    EXPECT_EQ(bytes.substr(0, 25), "Quorrelstane Tile Board\r\n");
    EXPECT_EQ(bytes.substr(25, 9), "Layer 0\r\n");
    EXPECT_EQ(bytes.substr(34, 38), std::string(36, '0') + "\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "End\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '1'), 1);  // only in "Layer 1"
}

TEST(BoardFile, OneTileAtTheOriginIsTheFirstCharacterOfLayerZero)
{
    BoardLayout layout;
    layout.Set(0, 0, 0, true);
    const std::string bytes = WriteBoardFile(layout);
    // Layer 0's rows start at byte 34, after the two 25- and 9-byte lines. Cell x of row y sits at
    // the layer's rows plus y × 38 + x, so (0, 0, 0) is byte 34.
    EXPECT_EQ(bytes.substr(34, 38), "1" + std::string(35, '0') + "\r\n");
    // Searching from byte 35 skips the marked cell. The next '1' is the digit of "Layer 1", six
    // bytes into that line, so no other cell was marked.
    EXPECT_EQ(bytes.find('1', 35), bytes.find("Layer 1") + 6);  // the next "1" is the layer number
}

TEST(BoardFile, RoundTripKeepsEveryCell)
{
    const BoardLayout layout = SomeLayout();
    BoardLayout read;
    std::string error;
    ASSERT_TRUE(ReadBoardFile(WriteBoardFile(layout), read, error)) << error;
    EXPECT_EQ(read, layout);
    EXPECT_EQ(read.Count(), 5);  // odd counts are read as they are
}

// Variants of the same file that must read exactly like the written one.
TEST(BoardFile, TolerantVariantsReadTheSame)
{
    const BoardLayout layout = SomeLayout();
    const std::string written = WriteBoardFile(layout);
    std::string extraColumn;  // every row with a stray 37th character
    // The text ends with a CRLF, so the loop stops exactly at its end. Only the 36-character cell
    // rows gain a stray '1', which the reader must ignore.
    for (size_t at = 0; at < written.size();) {
        const size_t end = written.find("\r\n", at);
        std::string line = written.substr(at, end - at);
        if (line.size() == 36) line += "1";
        extraColumn += line + "\r\n";
        at = end + 2;
    }
    // Replacing "0" with "x" also turns "Layer 0" into "Layer x", which the reader accepts like
    // any other layer text.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"LF line ends", Replace(written, "\r\n", "\n")},
        {"other header and layer texts", Replace(Replace(written, "Quorrelstane Tile Board", "x"), "Layer ", "Lvl ")},
        {"rows of 37 characters", extraColumn},
        {"no end line", written.substr(0, written.size() - 5)},
        {"other characters as empty cells", Replace(written, "0", "x")},
    };
    for (const auto& c : cases) {
        BoardLayout read;
        std::string error;
        EXPECT_TRUE(ReadBoardFile(c.bytes, read, error)) << c.what << ": " << error;
        EXPECT_EQ(read, layout) << c.what;
    }
}

TEST(BoardFile, DamagedFilesAreRefusedAndLeaveTheLayoutAlone)
{
    const std::string written = WriteBoardFile(SomeLayout());
    // A layer line takes 9 bytes and each row 38, so this is the first cell of row 5 in layer 2.
    // Erasing 6 cells from column 30 leaves a row of 30, and the NUL lands in column 10 of the
    // same row.
    const size_t row5OfLayer2 = written.find("Layer 2") + 9 + 5 * 38;
    std::string shortRow = written;
    shortRow.erase(row5OfLayer2 + 30, 6);
    std::string nulInRow = written;
    nulInRow[row5OfLayer2 + 10] = '\0';
    // Keeping 200 bytes after "Layer 4" leaves its 9-byte line, 5 × 38 = 190 bytes of rows and one
    // cell of row 5. Cutting 20 bytes off the end drops "End\r\n" and 15 bytes of the last row.
    const struct {
        const char* what;
        std::string bytes;
        const char* mention;
    } cases[] = {
        {"empty file", "", "ends before row 0 of layer 0"},
        {"header only", "Quorrelstane Tile Board\r\n", "ends before row 0 of layer 0"},
        {"cut inside layer 4", written.substr(0, written.find("Layer 4") + 200), "layer 4"},
        {"cut in the last row", written.substr(0, written.size() - 20), "row 15 of layer 8"},
        {"a row of 30 cells", shortRow, "row 5 of layer 2 is shorter than 36 cells"},
        {"a 0 byte inside a row", nulInRow, "row 5 of layer 2"},
    };
    for (const auto& c : cases) {
        BoardLayout layout;
        layout.Set(7, 7, 7, true);
        const BoardLayout before = layout;
        std::string error;
        EXPECT_FALSE(ReadBoardFile(c.bytes, layout, error)) << c.what;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(layout, before) << c.what;
    }
}

using SaveGameBoardTest = FilesTest;

TEST_F(SaveGameBoardTest, EditorBoardSavedAndLoadedBack)
{
    PutLayout(*m, SomeLayout());
    state.StartCustom();
    TSaveGame::Create("My Board")->Save();
    EXPECT_EQ(ReadText("My Board.board"), WriteBoardFile(SomeLayout()));

    m->ClearPuzzle();
    m->numActiveTiles = 0;
    m->filename = "kept";
    auto reader = TSaveGame::Create("My Board");
    // Loading turns each cell back into a tile marker placed on screen: x comes from the cell's
    // column and layer, y from its row and layer.
    ASSERT_EQ(reader->Load(0), 1);
    EXPECT_EQ(m->numActiveTiles, 5);
    EXPECT_EQ(m->board[1][0][1].tile, 1);  // the layout marker
    EXPECT_EQ(m->board[1][0][1].x, TMahjong::GetScreenX(1, 1));
    EXPECT_EQ(m->board[1][0][1].y, TMahjong::GetScreenY(0, 1));
    EXPECT_EQ(m->board[1][1][1].tile, -1);
    EXPECT_EQ(m->filename, "kept");  // nothing else of the model changes
}

TEST_F(SaveGameBoardTest, EmptyEditorBoardIsAFileOfZeros)
{
    state.StartCustom();
    TSaveGame::Create("empty")->Save();
    EXPECT_EQ(ReadText("empty.board").size(), 5583u);
    m->numActiveTiles = 9;
    ASSERT_EQ(TSaveGame::Create("empty")->LoadCustom(0), 1);
    EXPECT_EQ(m->numActiveTiles, 0);
}

TEST_F(SaveGameBoardTest, DamagedBoardFileLeavesModelAndFileAsTheyWere)
{
    // 3000 bytes hold the 25-byte header, four whole layers of 617 (2468) and 507 bytes of layer
    // 4. Those are its 9-byte line, rows 0 to 12 (494) and 4 cells of row 13, the row the error
    // names.
    const std::string damaged = WriteBoardFile(SomeLayout()).substr(0, 3000);
    WriteText("broken.board", damaged);
    PutLayout(*m, SomeLayout());
    try {
        TSaveGame::Create("broken")->LoadCustom(0);
        FAIL() << "read";
    } catch (const TFileError& e) {
        EXPECT_EQ(e.Path(), Path("broken.board"));
        EXPECT_EQ(std::string(e.what()),
                  "The board file '" + Path("broken.board") + "' is damaged: row 13 of layer 4 is shorter than 36 cells.");
    }
    EXPECT_EQ(TakeLayout(*m), SomeLayout());
    EXPECT_EQ(m->numActiveTiles, 5);
    EXPECT_EQ(ReadText("broken.board"), damaged);
}

// Dealing a board file that cannot be read, or holds nothing to deal,
// keeps the board that was there (here one pair in play) and tells why.
TEST_F(SaveGameBoardTest, AnUnusableBoardFileIsNeverDealt)
{
    // Only the "Could Not Load Board" key gets a text; every other key comes back as it is.
    FilesContext().text = [](const std::string& key) { return key == "Could Not Load Board" ? "Cannot load '" : key; };
    WriteText("good.board", WriteBoardFile(SomeLayout()));
    WriteText("broken.board", "Quorrelstane Tile Board\r\nLayer 0\r\n0101\r\n");
    // Turning every '1' into 'x' empties each cell and turns "Layer 1" into another layer text, so
    // the file reads but holds no tiles.
    WriteText("blank.board", Replace(WriteBoardFile(SomeLayout()), "1", "x"));
    const struct {
        const char* file;
        const char* error;  // nullptr: read, but nothing to deal
    } cases[] = {
        {"broken.board", "' is damaged: row 0 of layer 0 is shorter than 36 cells."},
        {"nowhere.board", "Cannot load '"},
        {"blank.board", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BoardLayout pair;
        pair.Set(0, 0, 0, true);
        pair.Set(4, 0, 0, true);
        PutLayout(*m, pair);
        m->board[0][0][0].tile = m->board[4][0][0].tile = 7;
        m->score = 30;
        m->layoutReader = ReadBoardLayoutFile;
        m->filename = Path(c.file);
        if (c.error == nullptr) {
            EXPECT_EQ(m->MakeBoard(), 0);
        } else {
            try {
                m->MakeBoard();
                ADD_FAILURE() << "dealt";
            } catch (const TFileError& e) {
                EXPECT_EQ(e.Path(), Path(c.file));
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(Path(c.file)), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(m->numActiveTiles, 2);
        EXPECT_EQ(m->board[4][0][0].tile, 7);
        EXPECT_EQ(m->board[2][0][0].tile, -1);
        EXPECT_EQ(m->score, 30);
        EXPECT_EQ(state.isMakingLevel, 0);
        EXPECT_EQ(state.stateCustomMode, 0);
        EXPECT_EQ(state.stateBuildingLevel, 0);
    }
    EXPECT_EQ(ReadText("broken.board"), "Quorrelstane Tile Board\r\nLayer 0\r\n0101\r\n");
}

TEST_F(SaveGameBoardTest, MissingBoardFileIsAnErrorForTheScreenToShow)
{
    FilesContext().text = [](const std::string& key) { return key == "Could Not Load Board" ? "Cannot load '" : key; };
    try {
        TSaveGame::Create("nowhere")->LoadCustom(0);
        FAIL() << "no error";
    } catch (const TFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot load '" + Path("nowhere.board") + "'");
    }
}

}  // namespace
