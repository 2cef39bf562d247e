/*
 * Tests the board statistics table: a map from board kind and name to a record of starts, wins,
 * best time and best points. EncodeBoardStatistics writes a versioned header and one tab-separated
 * line per record. DecodeBoardStatistics reads that text back, or refuses it, naming the line at
 * fault and leaving the map empty. TBoardStatistics keeps the table for the file at filepath,
 * writes it after each count, and reports a failed write through the platform's save-failure
 * handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/board_statistics.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

using Records = std::map<TBoardStatistics::Key, TBoardRecord>;

TEST(BoardStatisticsFile, TheTextIsPinnedAndReadsBackAsWritten)
{
    // Built-in and custom boards of the same name are kept apart; a custom
    // name may hold blanks and tabs of its own.
    const Records records = {{{1, "001"}, {5, 3, 252000, 1840}},
                             {{2, "001"}, {1, 0, -1, -1}},
                             {{2, "MY\tBOARD 2"}, {2, 2, 0, 0}}};
    // Kind 1 is written as built-in and any other kind as custom. A -1 is written as "-", and the
    // name takes the rest of the line, tabs included.
    const std::string text = EncodeBoardStatistics(records);
    EXPECT_EQ(text,
              "Orielwyn board statistics 1\r\n"
              "built-in\t5\t3\t252000\t1840\t001\r\n"
              "custom\t1\t0\t-\t-\t001\r\n"
              "custom\t2\t2\t0\t0\tMY\tBOARD 2\r\n");
    Records read;
    std::string error;
    ASSERT_TRUE(DecodeBoardStatistics(text, read, error)) << error;
    EXPECT_EQ(read, records);
    // Line ends of one byte are read as well.
    ASSERT_TRUE(DecodeBoardStatistics("Orielwyn board statistics 1\nbuilt-in\t1\t0\t-\t-\t002", read, error)) << error;
    EXPECT_EQ(read, (Records{{{1, "002"}, {1, 0, -1, -1}}}));
}

TEST(BoardStatisticsFile, DamagedTextsAreRefusedWithTheirLine)
{
    const std::string header = "Orielwyn board statistics 1\r\n";
    const struct {
        std::string text;
        std::string where;
    } cases[] = {
        {"", "first line"},
        {"Orielwyn board statistics 2\r\n", "first line"},
        {"\xff\xfe\x01garbage", "first line"},
        {header + "built-in\t1\t0\t-\t-\r\n", "line 2"},                             // no name
        {header + "built-in\t1\t0\t-\t-\t001\r\nbuilt-in\t1\t0\t-\t\r\n", "line 3"}, // cut off
        {header + "normal\t1\t0\t-\t-\t001\r\n", "line 2"},
        {header + "built-in\tone\t0\t-\t-\t001\r\n", "line 2"},
        {header + "built-in\t-1\t0\t-\t-\t001\r\n", "line 2"},
        {header + "built-in\t+1\t0\t-\t-\t001\r\n", "line 2"},
        {header + "built-in\t99999999999\t0\t-\t-\t001\r\n", "line 2"},
        {header + "built-in\t1\t2\t10\t10\t001\r\n", "line 2"},  // more won than started
        {header + "built-in\t1\t1\t-\t10\t001\r\n", "line 2"},   // a win without a best time
        {header + "built-in\t1\t0\t10\t-\t001\r\n", "line 2"},   // a best without a win
        {header + "built-in\t1\t0\t-\t-\t001\r\n\r\nbuilt-in\t1\t0\t-\t-\t002\r\n", "line 3"},
        {header + "built-in\t1\t0\t-\t-\t001\r\nbuilt-in\t2\t0\t-\t-\t001\r\n", "line 3"},  // twice
    };
    for (const auto& c : cases) {
        // The map starts with a leftover record, so the test can check that a refused text leaves
        // it empty rather than half read.
        Records read = {{{1, "left over"}, {}}};
        std::string error;
        EXPECT_FALSE(DecodeBoardStatistics(c.text, read, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(read.empty()) << c.text;
    }
}

TEST(BoardStatisticsFile, StartsAndWinsAreCountedPerBoardAndSavedAtOnce)
{
    fixtures::TempFolder folder;
    TBoardStatistics stats;
    stats.filepath = folder.Path("statistics.txt");
    ASSERT_EQ(stats.Load(), 1) << "no file is an empty table";
    EXPECT_TRUE(stats.Records().empty());
    EXPECT_FALSE(platform::FileType(stats.filepath) == platform::FileKind::File) << "nothing to write yet";

    // Paths are cut to their file name, and names compare without case, with or without ".board".
    // So the kind-1 counts on both 001 paths meet in one record. The best time keeps the lowest
    // value (95000) and the best points the highest (900), each on its own.
    stats.CountStarted(1, "/game/boards/001.board");
    stats.CountStarted(1, "boards/001.board");
    stats.CountWon(1, "boards/001.board", 95000, 700);
    stats.CountStarted(1, "boards/001.board");
    stats.CountWon(1, "boards/001.board", 120000, 900);  // slower, but more points
    stats.CountStarted(2, "/home/p/profiles//My Board.board");
    stats.CountStarted(0, "/home/p/profiles//001.board");  // any kind but 1 is custom

    EXPECT_EQ(stats.Find(1, "001.board"), (TBoardRecord{3, 2, 95000, 900}));
    EXPECT_EQ(stats.Find(2, "my board.board"), (TBoardRecord{1, 0, -1, -1}));
    // The start counted with kind 0 is found under kind 2.
    EXPECT_EQ(stats.Find(2, "001"), (TBoardRecord{1, 0, -1, -1}));
    EXPECT_EQ(stats.Find(1, "002.board"), TBoardRecord{});

    TBoardStatistics reread;
    reread.filepath = stats.filepath;
    ASSERT_EQ(reread.Load(), 1) << reread.LastError();
    EXPECT_EQ(reread.Records(), stats.Records());
    // Once the table is written, no file with the saving suffix is left behind.
    EXPECT_FALSE(platform::FileType(stats.filepath + platform::SavingSuffix) == platform::FileKind::File);
}

TEST(BoardStatisticsFile, AWinWhoseStartWentUncountedCountsItsStartToo)
{
    fixtures::TempFolder folder;
    TBoardStatistics stats;
    stats.filepath = folder.Path("statistics.txt");
    // A win with no start before it counts a start too. That keeps won no higher than started, so
    // the written file passes the decoder's check.
    stats.CountWon(1, "001", 1000, 50);
    EXPECT_EQ(stats.Find(1, "001"), (TBoardRecord{1, 1, 1000, 50}));
    TBoardStatistics reread;
    reread.filepath = stats.filepath;
    EXPECT_EQ(reread.Load(), 1) << "the file written must read back: " << reread.LastError();
}

TEST(BoardStatisticsFile, ATableThatCannotBeWrittenIsToldAndKeptInMemory)
{
    fixtures::TempFolder folder;
    std::vector<std::string> told;
    platform::SetSaveFailureHandler([&](const std::string& message) { told.push_back(message); });
    TBoardStatistics stats;
    stats.filepath = folder.Path("statistics.txt");
    // The injected disk-full fault makes the write fail. The handler hears it once, with the
    // file's path, while the count stays in memory.
    platform::InjectWriteFault(platform::WriteFault::DiskFull, 10);
    stats.CountStarted(1, "001");
    platform::SetSaveFailureHandler(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(stats.filepath), std::string::npos) << told[0];
    EXPECT_EQ(stats.Find(1, "001").started, 1);
    EXPECT_FALSE(platform::FileType(stats.filepath) == platform::FileKind::File);
}

}  // namespace
