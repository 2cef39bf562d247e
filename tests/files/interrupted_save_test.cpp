// Every writer of the player's files, stopped at every point a save can
// stop: the process dies after n bytes of the new file, or the disk fills up
// after n bytes, or the folder is read-only. Afterwards the folder holds the
// old file or the new one, whole, never a mix and never neither; a failed
// save tells why and keeps the game's state in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/ini_file.h"
#include "files/board_statistics.h"
#include "files/file_error.h"
#include "files/game_options.h"
#include "files/high_score_list.h"
#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "files_fixture.h"

namespace {

class InterruptedSaveTest : public FilesTest {
protected:
    struct Writer {
        std::string file;                      // in the profile folder
        std::function<void()> makeOld, makeNew;  // the state in memory before each save
        std::function<int()> save;             // 1 written, 0 not
        std::function<std::string()> memory;   // the state in memory, as the file would hold it
        std::function<std::string()> lastError;
    };

    void SetUp() override
    {
        FilesTest::SetUp();
        platform::SetSaveFailureHandler([this](const std::string& message) { told.push_back(message); });
    }
    void TearDown() override
    {
        platform::SetSaveFailureHandler(nullptr);
        FilesTest::TearDown();
    }

    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        const auto folder = platform::ReadDir(Path(""));
        for (const std::string& name : *folder)
            if (name.find(platform::SavingSuffix) != std::string::npos) names.push_back(name);
        return names;
    }

    void Check(const Writer& w)
    {
        w.makeOld();
        ASSERT_EQ(w.save(), 1);
        const std::string oldBytes = ReadText(w.file);
        w.makeNew();
        const std::string newMemory = w.memory();
        ASSERT_EQ(w.save(), 1);
        const std::string newBytes = ReadText(w.file);
        ASSERT_EQ(newBytes, newMemory);
        ASSERT_NE(newBytes, oldBytes);

        // A sound save never touches the old file before its rename, so it
        // is written once and must stay as it is through every fault.
        WriteText(w.file, oldBytes);
        for (size_t n = 0; n <= newBytes.size(); n = NextPoint(n, newBytes.size())) {
            platform::InjectWriteFault(platform::WriteFault::Death, n);
            EXPECT_THROW(w.save(), platform::SimulatedDeath);
            // The next start finds the old file whole and the temporary,
            // which it removes.
            if (ReadText(w.file) != oldBytes) FAIL() << w.file << ": death after " << n << " bytes spoilt the old file";
            EXPECT_EQ(Leftovers().size(), 1u);
            EXPECT_EQ(platform::RemoveInterruptedSaves(Path("")), 1);
            if (n == newBytes.size()) break;

            told.clear();
            platform::InjectWriteFault(platform::WriteFault::DiskFull, n);
            EXPECT_EQ(w.save(), 0);
            if (ReadText(w.file) != oldBytes) FAIL() << w.file << ": a full disk after " << n << " bytes spoilt the old file";
            if (w.memory() != newMemory) FAIL() << w.file << ": a full disk lost the state in memory";
            EXPECT_TRUE(Leftovers().empty());
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], w.lastError());
            EXPECT_NE(told[0].find(Path(w.file)), std::string::npos) << told[0];
            EXPECT_NE(told[0].find("No space left on device"), std::string::npos) << told[0];
        }

        told.clear();
        platform::InjectWriteFault(platform::WriteFault::ReadOnly);
        EXPECT_EQ(w.save(), 0);
        EXPECT_EQ(ReadText(w.file), oldBytes);
        EXPECT_EQ(w.memory(), newMemory);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("Read-only file system"), std::string::npos) << told[0];

        // And the game saves again once the disk has room.
        EXPECT_EQ(w.save(), 1);
        EXPECT_EQ(ReadText(w.file), newBytes);
        EXPECT_EQ(w.lastError(), "");
        EXPECT_TRUE(Leftovers().empty());
    }

    // Every byte of the files up to a few kilobytes; inside a saved game's
    // 47 kilobytes, whose middle rows all go the same way through the file
    // layer, every byte of its first and last 2048 (the header, the first rows, the
    // whole solution line) and every 97th between.
    static size_t NextPoint(size_t n, size_t size)
    {
        const size_t edge = 2048;
        if (n < edge || n + edge >= size) return n + 1;
        return std::min(n + 97, size - edge);
    }

    // A board or saved game that cannot be written is an error for the
    // screen that asked for it to show, as it shows it here.
    int SaveAsTheScreenDoes(const std::function<int()>& save, std::string& shown)
    {
        try {
            save();
        } catch (const TFileError& e) {
            shown = e.what();
            told.push_back(shown);
            return 0;
        }
        shown.clear();
        return 1;
    }

    void DealShippedBoard(const char* number)
    {
        m->layoutReader = ReadBoardLayoutFile;
        m->filename = std::string(ORIELWYN_SOURCE_ROOT) + "/boards/" + number + ".board";
        ASSERT_EQ(m->MakeBoard(), 1);
        state.Clear();
    }

    std::vector<std::string> told;
};

TEST_F(InterruptedSaveTest, SavedGame)
{
    auto saver = TSaveGame::Create("game");
    std::unique_ptr<SavedGame> old;
    std::string shown;
    Check({"game.dat",
           [&] {
               DealShippedBoard("002");
               old = TakeSavedGame(*m);
           },
           [&] {
               // One pair of the solution taken.
               const TUndo a = m->solution->history[0], b = m->solution->history[1];
               state.isMakingLevel = 1;
               m->selectTile(a.x, a.y, a.d);
               m->selectTile(b.x, b.y, b.d);
               state.isMakingLevel = 0;
           },
           [&] { return SaveAsTheScreenDoes([&] { return saver->SaveNormal(); }, shown); },
           [&] { return WriteSavedGame(*TakeSavedGame(*m)); }, [&] { return shown; }});
    // The old game reads back whole.
    WriteText("game.dat", WriteSavedGame(*old));
    ASSERT_EQ(saver->loadNormal(), 1);
    EXPECT_EQ(WriteSavedGame(*TakeSavedGame(*m)), WriteSavedGame(*old));
}

TEST_F(InterruptedSaveTest, BoardFile)
{
    auto saver = TSaveGame::Create("layout");
    std::string shown;
    Check({"layout.board", [&] { DealShippedBoard("001"); },
           [&] {
               const TUndo a = m->solution->history[0];
               m->board[a.x][a.y][a.d].tile = -1;
           },
           [&] { return SaveAsTheScreenDoes([&] { return saver->SaveCustom(); }, shown); },
           [&] { return WriteBoardFile(TakeLayout(*m)); }, [&] { return shown; }});
}

TEST_F(InterruptedSaveTest, HighScores)
{
    TMahjongHighScoreList list;
    list.Create("hs", 20);
    Check({"hs.hsdat",
           [&] {
               list.Clear();
               list.CreateDefault();
           },
           [&] { list.Insert("Newcomer", 999); }, [&] { return list.Save(); },
           [&] { return EncodeHighScores(list.Entries()); }, [&] { return list.LastError(); }});
}

TEST_F(InterruptedSaveTest, BoardStatistics)
{
    TBoardStatistics stats;
    stats.filepath = Path("statistics.txt");
    Check({"statistics.txt",
           [&] {
               stats.Clear();
               stats.CountStarted(1, "001.board");
           },
           [&] { stats.CountWon(1, "001.board", 61000, 3600); }, [&] { return stats.Save() ? 1 : 0; },
           [&] { return EncodeBoardStatistics(stats.Records()); }, [&] { return stats.LastError(); }});
}

TEST_F(InterruptedSaveTest, OptionsAndWonBoards)
{
    TIniFile& options = *OptionsIni;
    options.FileName = Path("config");
    Check({"config.ini",
           [&] {
               ShowGrid = 0;
               OptionsToIni();
           },
           [&] {
               ShowGrid = 1;
               OptionsToIni();
           },
           [&] { return options.Save() ? 1 : 0; }, [&] { return options.Text(); },
           [&] { return options.LastError(); }});
    ShowGrid = 0;

    TIniFile won;
    won.FileName = Path("normal");
    Check({"normal.ini", [&] { won.Add("001", "1"); }, [&] { won.Add("002", "1"); },
           [&] { return won.Save() ? 1 : 0; }, [&] { return won.Text(); }, [&] { return won.LastError(); }});
}

}  // namespace
