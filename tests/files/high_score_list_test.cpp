/*
 * Tests the high score table, its file format and its ranking rules. Each entry is stored as its
 * name's bytes, each shifted by NameOffset, then a zero end byte and a four-byte score. Names
 * beyond ISO-8859-1 carry a mark byte followed by their UTF-8 bytes. Create names the file in the
 * profile folder. Load reads the file whole, or keeps the entries before any damage and reports
 * it. Insert places a score among the others and keeps ten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/high_score_list.h"
#include "platform/utf8.h"
#include "files_fixture.h"

namespace {

class HighScoreTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        list.Create("hs", 20);
    }
    void MakeDefault()
    {
        // Clearing first makes CreateDefault build its ten entries on an empty list.
        list.Clear();
        list.CreateDefault();
    }
    std::vector<int> Scores() const
    {
        std::vector<int> scores;
        for (const auto& e : list.Entries()) scores.push_back(e.score);
        return scores;
    }
    TMahjongHighScoreList list;
};

TEST_F(HighScoreTest, NameAndScoreBytes)
{
    // The bytes on disk, pinned: a file written by one version of the game
    // must read in every other.
    const std::string expected = {'\x2a', '\x2b', 0, 44, 1, 0, 0, '\x09', '\x4c', 0, '\xff', '\xff', '\xff', '\xff'};
    // A leading blank and a negative score must both survive the round trip.
    list.Add("AB", 300);
    list.Add(" c", -1);
    ASSERT_EQ(list.Save(), 1);
    EXPECT_EQ(ReadText("hs.hsdat"), expected);
    list.Clear();
    WriteText("hs.hsdat", expected);
    ASSERT_EQ(list.Load(), 1) << list.LastError();
    // Loading the pinned bytes gives back both entries in file order.
    EXPECT_TRUE(list.Entries() == (std::list<TMahjongHighScore>{{"AB", 300}, {" c", -1}}));
}

TEST_F(HighScoreTest, NamesUpTo255CharactersAreReadAndLongerOnesNeverWritten)
{
    std::list<TMahjongHighScore> read;
    std::string error;
    const std::string longest = EncodeHighScores({{std::string(255, 'n'), 5}});
    // 255 name bytes, the end byte and four score bytes make 260.
    ASSERT_EQ(longest.size(), 260u);
    EXPECT_TRUE(DecodeHighScores(longest, read, error)) << error;
    EXPECT_EQ(read.front().name.size(), 255u);
    // One byte more is a damaged file.
    const std::string tooLong = std::string(256, '\x57') + std::string(5, '\0');
    EXPECT_FALSE(DecodeHighScores(tooLong, read, error));
    EXPECT_NE(error.find("more than 255"), std::string::npos) << error;
    // So the writer never writes one: a longer name is cut to 255.
    list.Add(std::string(300, 'n'), 9);
    ASSERT_EQ(list.Save(), 1);
    list.Clear();
    ASSERT_EQ(list.Load(), 1) << list.LastError();
    EXPECT_TRUE(list.Entries() == (std::list<TMahjongHighScore>{{std::string(255, 'n'), 9}}));
}

TEST_F(HighScoreTest, NoNameCharacterIsWrittenAsTheEndByte)
{
    // Codes 32 to 255 each take one byte after the shift. None may become the zero end byte, or
    // the name would end early.
    for (uint32_t c = 32; c <= 255; ++c) {
        std::string name;
        platform::AppendUtf8(name, c);
        const std::string bytes = EncodeHighScores({{name, 0}});
        ASSERT_EQ(bytes.size(), 6u) << c << ": one byte, the end byte and the score";
        EXPECT_NE(bytes[0], '\0') << c;
    }
}

TEST_F(HighScoreTest, NamesAreStoredOneByteACharacterAndReadBackAsTyped)
{
    struct Case {
        const char* name;  // UTF-8, as typed
        std::vector<uint8_t> stored;  // the name's bytes in the file, before the offset
        const char* readBack;
    };
    const Case cases[] = {
        {"Zo\xC3\xAB", {'Z', 'o', 0xEB}, "Zo\xC3\xAB"},
        {"\xC3\x85ngstr\xC3\xB6m", {0xC5, 'n', 'g', 's', 't', 'r', 0xF6, 'm'}, "\xC3\x85ngstr\xC3\xB6m"},
        {"\xC3\xBF\xC2\xA0!", {0xFF, 0xA0, '!'}, "\xC3\xBF\xC2\xA0!"},
        // Beyond ISO-8859-1: a mark, then the name's UTF-8 bytes.
        {"Li \xE6\x9D\x8E", {0x01, 'L', 'i', ' ', 0xE6, 0x9D, 0x8E}, "Li \xE6\x9D\x8E"},
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", {0x01, 0xD0, 0x98, 0xD0, 0xB2, 0xD0, 0xB0, 0xD0, 0xBD},
         "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
        {"\xC5\x81ucja", {0x01, 0xC5, 0x81, 'u', 'c', 'j', 'a'}, "\xC5\x81ucja"},
    };
    const uint8_t k = TMahjongHighScoreList::NameOffset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        list.Clear();
        list.Add(c.name, 1234);
        list.Save();
        std::string expected;
        // Each stored byte is shifted by k, and the uint8_t casts keep the sum within 0 to 255.
        for (uint8_t b : c.stored) expected += static_cast<char>(static_cast<uint8_t>(b + k));
        // The zero end byte and the four score bytes follow the name.
        expected += std::string{0, static_cast<char>(0xD2), 4, 0, 0};
        EXPECT_EQ(ReadText("hs.hsdat"), expected);
        list.Clear();
        ASSERT_EQ(list.Load(), 1);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Entries().front().name, c.readBack);
    }
}

TEST_F(HighScoreTest, NamesBeyondLatin1KeepTheFormatAndNeverLoseAnEntry)
{
    const uint8_t k = TMahjongHighScoreList::NameOffset;
    // Shifts raw bytes the way the writer does, then appends the end byte and four score bytes.
    const auto stored = [k](const std::string& bytes) {
        std::string out;
        for (char c : bytes) out += static_cast<char>(static_cast<uint8_t>(static_cast<uint8_t>(c) + k));
        return out + std::string{0, 7, 0, 0, 0};
    };
    std::list<TMahjongHighScore> read;
    std::string error;
    // A marked name whose bytes are not UTF-8 was not written by us: every
    // byte reads as one character, as ever.
    ASSERT_TRUE(DecodeHighScores(stored("\x01\xE9t\xE9"), read, error)) << error;
    // The mark and each following byte read as single ISO-8859-1 characters, so each byte above
    // 127 comes back as two UTF-8 bytes.
    EXPECT_EQ("\x01\xC3\xA9t\xC3\xA9", read.front().name);
    // A long name in a three-byte script is cut before the 255th byte,
    // between two characters, and reads back whole up to there.
    std::string sakura;
    for (int i = 0; i < 100; ++i) sakura += "\xE3\x81\x95";  // さ
    // 100 three-byte characters make 300 bytes. After the mark, 254 of the 255 bytes remain, which
    // hold 84 whole characters (252 bytes). The name is cut there, and the next entry still reads.
    const std::string bytes = EncodeHighScores({{sakura, 7}, {"Anna", 3}});
    ASSERT_TRUE(DecodeHighScores(bytes, read, error)) << error;
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(sakura.substr(0, 84 * 3), read.front().name);
    EXPECT_EQ("Anna", read.back().name);
}

TEST_F(HighScoreTest, CreateNamesTheFileInTheProfileFolder)
{
    EXPECT_EQ(list.filepath, Path("hs.hsdat"));
    EXPECT_EQ(list.MaxNameLength, 20);
}

TEST_F(HighScoreTest, PositionsInTheDefaultTable)
{
    MakeDefault();
    const struct {
        int score, position;
    } cases[] = {{1000, 1}, {200, 2}, {201, 1}, {50, 9}, {11, 10}, {10, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(list.GetPosition(c.score), c.position) << c.score;
}

TEST_F(HighScoreTest, InsertKeepsOrderAndTen)
{
    MakeDefault();
    EXPECT_EQ(list.Insert("Equal", 50), 1);  // after the default 50
    EXPECT_EQ(Scores(), (std::vector<int>{200, 170, 150, 130, 110, 90, 70, 50, 50, 30}));
    EXPECT_EQ(std::next(list.Entries().begin(), 8)->name, "Equal");

    MakeDefault();
    EXPECT_EQ(list.Insert("Just", 11), 1);  // pushes the default 10 out
    EXPECT_EQ(list.Entries().back().name, "Just");
    EXPECT_EQ(list.Count(), 10);

    MakeDefault();
    EXPECT_EQ(list.Insert("Too low", 10), 0);  // equal to the tenth: no place
    EXPECT_EQ(Scores(), (std::vector<int>{200, 170, 150, 130, 110, 90, 70, 50, 30, 10}));
}

TEST_F(HighScoreTest, ShortTableTakesEveryScore)
{
    list.Add("One", 100);
    // With fewer than ten entries any score has a place, here after the 100.
    EXPECT_EQ(list.GetPosition(0), 2);
    EXPECT_EQ(list.Insert("Low", 0), 1);
    EXPECT_EQ(Scores(), (std::vector<int>{100, 0}));
}

TEST_F(HighScoreTest, MissingFileGivesTheSavedDefaultTable)
{
    FilesContext().text = [](const std::string& key) { return "~" + key; };
    // With no file, the default table is built from the looked-up texts and saved at once.
    ASSERT_EQ(list.Load(), 1);
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Entries().front().name, "~Highscore Name 1");
    EXPECT_EQ(ReadText("hs.hsdat"), EncodeHighScores(list.Entries()));
}

TEST_F(HighScoreTest, SaveAndLoadKeepTheFileOrderAndLength)
{
    for (int i = 0; i < 12; ++i) list.Add("P" + std::to_string(i), 1000 - i);
    list.Save();
    list.Clear();
    ASSERT_EQ(list.Load(), 1);
    EXPECT_EQ(list.Count(), 12);  // loaded whole
    list.Insert("New", 5000);
    EXPECT_EQ(list.Count(), 10);  // the next insertion trims
    EXPECT_EQ(list.Entries().front().name, "New");
}

TEST_F(HighScoreTest, EmptyFileIsAnEmptyTable)
{
    WriteText("hs.hsdat", "");
    // An empty file is a valid empty table and is not replaced by the defaults; in it any score
    // takes place 1.
    ASSERT_EQ(list.Load(), 1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetPosition(0), 1);
    EXPECT_EQ(ReadText("hs.hsdat"), "");
}

TEST_F(HighScoreTest, DamagedFileKeepsTheWholeEntriesAndTheFile)
{
    const std::string two = EncodeHighScores({{"Ann", 500}, {"Bob", 400}});
    const struct {
        const char* what;
        std::string bytes;
        int kept;
        const char* mention;
    } cases[] = {
        {"one byte cut off the second score", two.substr(0, two.size() - 1), 1, "entry 2 ends inside its score"},
        {"two bytes cut off the second score", two.substr(0, two.size() - 2), 1, "entry 2 ends inside its score"},
        {"three bytes cut off the second score", two.substr(0, two.size() - 3), 1, "entry 2 ends inside its score"},
        {"cut inside the second name", two.substr(0, 10), 1, "entry 2 ends inside its name"},
        {"a name without its end", std::string(300, 'x'), 0, "entry 1 ends inside its name"},
        {"a name of 300 characters", std::string(300, 'x') + std::string(5, '\0'), 0, "more than 255"},
    };
    // Each case adds a leftover entry first. A failed Load replaces it with the whole entries read
    // before the damage and leaves the file untouched.
    for (const auto& c : cases) {
        WriteText("hs.hsdat", c.bytes);
        list.Add("Stale", 1);
        EXPECT_EQ(list.Load(), 0) << c.what;
        EXPECT_NE(list.LastError().find(c.mention), std::string::npos) << c.what << ": " << list.LastError();
        EXPECT_EQ(list.Count(), c.kept) << c.what;
        EXPECT_EQ(ReadText("hs.hsdat"), c.bytes) << c.what;
    }
}

}  // namespace

namespace {

// What start-up does with the table right after making the board model.
TEST_F(HighScoreTest, StartUpNamesAndReadsTheTable)
{
    WriteText("hs.hsdat", EncodeHighScores({{"Kim", 77}}));
    // A fresh table, named and loaded the way start-up does it, finds the entry written before.
    TMahjongHighScoreList table;
    table.Create("hs", 20);
    table.Load();
    EXPECT_EQ(table.filepath, Path("hs.hsdat"));
    EXPECT_EQ(table.MaxNameLength, 20);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Entries().front().name, "Kim");
}

}  // namespace
