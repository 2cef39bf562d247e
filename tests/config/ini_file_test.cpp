/*
 * Tests TIniFile and its free helpers. A TIniFile holds registered key and value lines. Load reads
 * FileName plus ".ini", takes values only for registered keys and writes the file back. Save
 * writes the lines with upper-case keys and CR LF endings and leaves no temporary file. Find looks
 * a key up in any case. IniReadValue, IniCopyWithValue and IniSaveFailureText work without a
 * TIniFile, and ParseInt reads the numbers the settings use.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "base/error.h"
#include "base/globals.h"
#include "config/ini_file.h"
#include "config/parse_int.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new temporary folder, removed in TearDown.
        folder_ = std::make_unique<fixtures::TempFolder>();
        root_ = folder_->Folder();
    }
    void TearDown() override { folder_.reset(); }

    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }
    void Write(const std::string& rel, const std::string& bytes) const
    {
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& rel) const
    {
        std::ifstream in(root_ / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<fixtures::TempFolder> folder_;
    fs::path root_;
};

TEST_F(IniFileTest, LoadTakesKnownValuesDropsUnknownAddsMissingInOrder)
{
    // The last line has no line end and is still read.
    Write("game.ini", "music=0\r\nUNKNOWN=5\r\n full screen=0\nSOUND DRIVER=a=b=c\r\nSOUND=7\r\nSOUND=8");
    TIniFile ini;
    ini.FileName = Path("game");
    ini.Add("Full Screen", "1");
    ini.Add("Sound", "1");
    ini.Add("Music", "1");
    ini.Add("Sound Driver", "FreeAudio");
    ini.Add("Profile Name", "");
    ini.Load();

    // A key written in lower case counts; one starting with a space does not;
    // later lines win; further "=" belong to the value.
    EXPECT_EQ(*ini.Find("full screen"), "1");
    EXPECT_EQ(*ini.Find("SOUND"), "8");
    EXPECT_EQ(*ini.Find("Music"), "0");
    EXPECT_EQ(*ini.Find("Sound Driver"), "a=b=c");
    // The file is written back in registration order, with the missing Profile Name added and
    // UNKNOWN gone.
    EXPECT_EQ(Read("game.ini"), "FULL SCREEN=1\r\nSOUND=8\r\nMUSIC=0\r\nSOUND DRIVER=a=b=c\r\nPROFILE NAME=\r\n");
}

TEST_F(IniFileTest, MissingFileIsWrittenWithTheRegisteredValues)
{
    TIniFile ini;
    ini.FileName = Path("fresh");
    ini.Add("Fade", "1");
    ini.Add("Particles", "80");
    ini.Load();
    EXPECT_EQ(Read("fresh.ini"), "FADE=1\r\nPARTICLES=80\r\n");
    // The file is replaced whole, with no temporary left behind.
    EXPECT_FALSE(fs::exists(Path("fresh.ini.tmp")));
}

TEST_F(IniFileTest, LineEndsAtLineFeedOrZeroByteAndDropsEveryCarriageReturn)
{
    // Thirteen bytes include the literal's own closing zero. So the file is "A=1", zero, "B=2",
    // CR, "x", CR LF, "C", zero, CR: B's carriage returns are dropped, and a last line holds a
    // lone CR.
    Write("odd.ini", std::string("A=1\0B=2\rx\r\nC", 13) + "\r");
    TIniFile ini;
    ini.FileName = Path("odd");
    ini.Add("A", "");
    ini.Add("B", "");
    ini.Add("C", "untouched");
    ini.Load();
    EXPECT_EQ(*ini.Find("A"), "1");
    EXPECT_EQ(*ini.Find("B"), "2x");
    // A line without "=" is all key with an empty value.
    EXPECT_EQ(*ini.Find("C"), "");
}

TEST_F(IniFileTest, AddingANameTwiceGivesTwoLines)
{
    TIniFile ini;
    ini.FileName = Path("twice");
    ini.Add("Key", "a");
    // Keys are stored upper case and not merged, so "Key" and "key" both become KEY lines.
    ini.Add("key", "b");
    ini.Save();
    EXPECT_EQ(Read("twice.ini"), "KEY=a\r\nKEY=b\r\n");
}

TEST_F(IniFileTest, UnwritableFileIsReportedAndTheLinesKept)
{
    std::vector<std::string> told;
    // The handler receives the same text that LastError keeps. It is reset afterwards so that
    // later tests have none.
    platform::SetSaveFailureHandler([&](const std::string& message) { told.push_back(message); });
    TIniFile ini;
    ini.FileName = Path("no/such/folder/cfg");
    ini.Add("A", "1");
    EXPECT_FALSE(ini.Save());
    platform::SetSaveFailureHandler(nullptr);
    const std::string expected =
        "(5007) Failed to save the file: " + Path("no/such/folder/cfg.ini") + " (No such file or directory)";
    EXPECT_EQ(ini.LastError(), expected);
    EXPECT_EQ(told, std::vector<std::string>{expected});
    // A failed save keeps the registered lines in memory.
    EXPECT_EQ(ini.Text(), "A=1\r\n");
    // Loading does not stop at a file it cannot write back either.
    ini.Load();
    EXPECT_EQ(*ini.Find("a"), "1");
}

TEST(IniSaveFailureText, VistaGetsTheLongAdvice)
{
    const std::string text = IniSaveFailureText(5007, "x.ini", "Windows Vista");
    // That system name gets a longer text, with a different phrase and advice after a blank line;
    // any other name gets the one-line form.
    EXPECT_EQ(text.rfind("(5007) Failed to save file: x.ini\r\n\r\nYou may be able", 0), 0u);
    EXPECT_NE(text.find("'Compatability'"), std::string::npos);
    EXPECT_EQ(IniSaveFailureText(12, "x.ini", "Linux"), "(12) Failed to save the file: x.ini");
}

TEST_F(IniFileTest, ReadValueFindsFirstMatchingKeyInAnyCase)
{
    Write("cfg.ini", "SOUND=1\r\nProfile Name=Ann=Lee\r\nPROFILE NAME=Bob\r\n");
    // The first matching line wins, in any case, and the value keeps every "=" after the first. A
    // missing key or a missing file gives an empty value.
    EXPECT_EQ(IniReadValue(Path("cfg.ini"), "profile name"), "Ann=Lee");
    EXPECT_EQ(IniReadValue(Path("cfg.ini"), "music"), "");
    EXPECT_EQ(IniReadValue(Path("missing.ini"), "sound"), "");
}

TEST_F(IniFileTest, CopyWithValueReplacesEveryMatchingLine)
{
    Write("default.ini", "FULL SCREEN=0\nPROFILE NAME=\r\nMUSIC=1\r\nprofile name=x\r\n");
    // Every line whose key matches in any case gets the new value and an upper-case key, every
    // line ends in CR LF, and the call returns 1. With no source file it returns 0 and creates
    // nothing.
    EXPECT_EQ(IniCopyWithValue(Path("default.ini"), Path("user.ini"), "profile name", "Ann"), 1);
    EXPECT_EQ(Read("user.ini"), "FULL SCREEN=0\r\nPROFILE NAME=Ann\r\nMUSIC=1\r\nPROFILE NAME=Ann\r\n");
    EXPECT_EQ(IniCopyWithValue(Path("absent.ini"), Path("other.ini"), "profile name", "Ann"), 0);
    EXPECT_FALSE(fs::exists(Path("other.ini")));
}

struct ParseCase {
    const char* text;
    int value;
};

class ParseIntTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntTest, ReadsLikeTheSettingsFilesExpect)
{
    EXPECT_EQ(ParseInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Digits are read up to the first other character, so "%102" stops at the 2 and gives binary 10,
// which is 2. A sign must touch its digits, and "4294967297", 2^32 + 1, wraps to 1. INT_MIN is
// written as -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Values, ParseIntTest,
                         ::testing::Values(ParseCase{"75abc", 75}, ParseCase{"", 0}, ParseCase{"$1F", 31},
                                           ParseCase{"$1f", 31}, ParseCase{"%101", 5}, ParseCase{"%102", 2},
                                           ParseCase{"  -12", -12}, ParseCase{"+7", 7}, ParseCase{"- 7", 0},
                                           ParseCase{"abc", 0}, ParseCase{"$", 0}, ParseCase{"12 34", 12},
                                           ParseCase{"4294967297", 1}, ParseCase{"-2147483648", -2147483647 - 1}),
                         // Named by the text read: letters and digits as they stand, any other
                         // character by its code ("$1F" runs as x241F).
                         [](const auto& info) {
                             std::string name = "Text_";
                             for (const char c : std::string(info.param.text)) {
                                 char code[8];
                                 std::snprintf(code, sizeof code, "x%02X", static_cast<unsigned char>(c));
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : code;
                             }
                             // The empty text gets a name of its own instead of a bare "Text_".
                             return info.param.text[0] == 0 ? std::string("EmptyText") : name;
                         });

}  // namespace
