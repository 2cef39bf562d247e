/*
 * Tests the options file and the two won-board files through the world's TIniFile objects, pointed
 * into the test's folder; ".ini" is added to each name given. StartUp follows the program's order.
 * It registers defaults before loading, so a first run writes them, and then reads the won records
 * of built-in and custom boards into the model.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ini_file.h"
#include "files/game_options.h"
#include "files_fixture.h"

namespace {

class OptionsTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        options.FileName = Path("config");
        normal.FileName = Path("normal");
        custom.FileName = Path("custom");
    }
    // The start-up order: register the defaults, load, take the values.
    void StartUp()
    {
        OptionsToIni();
        options.Load();
        OptionsFromIni();
        m->LoadBoardWon(normal);
        m->LoadBoardWon(custom);
    }
    // The world's files, with the options as start-up finds them.
    TIniFile& options = *OptionsIni;
    TIniFile& normal = *NormalWonIni;
    TIniFile& custom = *CustomWonIni;
};

TEST_F(OptionsTest, FirstRunWritesTheDefaultsAndEmptyRecords)
{
    StartUp();
    EXPECT_EQ(ReadText("config.ini"), "SHOWTIMER=1\r\nSHOWGRID=0\r\nSHOWHINT=1\r\nDARKENLOCKED=1\r\n");
    EXPECT_EQ(ReadText("normal.ini"), "");
    EXPECT_EQ(ReadText("custom.ini"), "");
}

TEST_F(OptionsTest, ValuesAreReadAndTheFileRewrittenInUpperCase)
{
    // Keys match without case. A value that is not a number reads as 0 but stays in the file until
    // SaveOptions writes the values back. An unknown key is dropped.
    WriteText("config.ini", "showgrid=1\nSHOWHINT=off\nOTHER=5\n");
    StartUp();
    EXPECT_EQ(ShowGrid, 1);
    EXPECT_EQ(ShowHint, 0);  // not a number
    EXPECT_EQ(ReadText("config.ini"), "SHOWTIMER=1\r\nSHOWGRID=1\r\nSHOWHINT=off\r\nDARKENLOCKED=1\r\n");
    ShowTimer = 0;  // the editor switches the timer off; leaving writes it
    SaveOptions();
    EXPECT_EQ(ReadText("config.ini"), "SHOWTIMER=0\r\nSHOWGRID=1\r\nSHOWHINT=0\r\nDARKENLOCKED=1\r\n");
}

TEST_F(OptionsTest, BoardKeys)
{
    const struct {
        const char* file;
        const char* key;
    } cases[] = {{"boards/001.board", "001"},
                 {"/home/p/profiles/My Board.board", "MY BOARD"},
                 {"C:\\games\\x\\tower.v2.board", "TOWER.V2"},
                 {"saved", "SAVED"}};
    // The key is the file name after the last / or \, without its last suffix, in upper case; a
    // name with no suffix stays whole.
    for (const auto& c : cases) EXPECT_EQ(BoardKey(c.file), c.key) << c.file;
}

TEST_F(OptionsTest, ClearedBoardIsRecordedOnceInTheFileOfItsKind)
{
    StartUp();
    m->filename = "boards/001.board";
    m->boardType = 1;
    m->AddBoardAsWon();
    m->AddBoardAsWon();
    EXPECT_EQ(ReadText("normal.ini"), "001=1\r\n");
    EXPECT_EQ(m->IsBoardWon("001.board", 1), 1);
    EXPECT_EQ(m->IsBoardWon("001.board", 2), 0);

    m->filename = Path("002.board");
    m->boardType = 2;
    m->AddBoardAsWon();
    EXPECT_EQ(ReadText("custom.ini"), "002=1\r\n");
    EXPECT_EQ(m->IsBoardWon("002", 1), 0);  // a custom 002 does not mark the built-in one
}

TEST_F(OptionsTest, RecordsAreReadBackInTheirNormalForm)
{
    // A line without "=" becomes a key with an empty value, and a blank line becomes an empty key.
    // A recorded key counts as won whatever its value, empty or "x=y".
    WriteText("normal.ini", "001=1\nabc\n\n005=x=y\n");
    StartUp();
    EXPECT_EQ(m->IsBoardWon("boards/abc.board", 1), 1);
    EXPECT_EQ(m->IsBoardWon("005", 1), 1);
    EXPECT_EQ(ReadText("normal.ini"), "001=1\r\nABC=\r\n=\r\n005=x=y\r\n");
}

}  // namespace
