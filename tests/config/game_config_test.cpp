/*
 * Runs TGame's settings against files in a fixture folder. IniFill registers every key of
 * kConfigKeys with the game's values, Ini.Load reads the file and writes it back, IniExtract
 * parses the values into the game's fields, and IniUpdate writes the fields out. The file is named
 * after the application file, so SetUp fixes that name and TearDown puts back the one before.
 * CheckGoodExit reads two markers, GoodExit.dat and inichanged.dat, to decide whether the
 * installed defaults replace the settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "config/config_keys.h"
#include "core/application_file.h"
#include "support/case_names.h"
#include "support/game_fixture.h"

namespace {

class GameConfigTest : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // This application path makes the settings file orielwyn.ini in the fixture folder, and
        // DataPrefix points installed data at its install subfolder.
        SetApplicationFile("/opt/games/orielwyn");
        Game->UseCorrectPath = 1;
        Game->DataPrefix = Path("install") + "/";
        Game->Ini.FileName = Game->ConfigBasePath();
    }
    void TearDown() override
    {
        SetApplicationFile(savedApplication_);
        GameFixture::TearDown();
    }

private:
    // Initialized when the fixture is built, before SetUp replaces the application file, so it
    // holds the path to restore.
    const std::string savedApplication_ = ApplicationFile();
};

TEST_F(GameConfigTest, FreshFileHoldsAllKeysInOrderWithCrLf)
{
    Game->SoundVolume = 50;
    Game->MusicVolume = 50;
    Game->IniFill();
    Game->Ini.Load();
    // Ini.FileName is the base path without an extension; Load adds ".ini".
    EXPECT_EQ(Game->Ini.Path(), Path("orielwyn.ini"));
    // A fresh file lists all 22 keys in registration order, upper case, each ended by CR LF, with
    // the fields' current values.
    EXPECT_EQ(ReadFile("orielwyn.ini"),
              "FULL SCREEN=1\r\nSOUND=1\r\nMUSIC=1\r\nSPEECH=1\r\nSOUND VOLUME=50\r\nMUSIC VOLUME=50\r\n"
              "SPEECH VOLUME=100\r\nFADE=1\r\nPARTICLES=80\r\nPORTAL SPLASH=0\r\nPORTAL SPLASH2=0\r\nINTRO=0\r\n"
              "VSYNC=1\r\nDRIVER=0\r\nSOUND DRIVER=FreeAudio\r\nFULL SCREEN PROCESS PRIORITY=0\r\n"
              "FULL SCREEN THREAD PRIORITY=0\r\nWINDOWED PROCESS PRIORITY=0\r\nWINDOWED THREAD PRIORITY=0\r\n"
              "PROFILE NAME=\r\nREGION=0\r\nSUB-REGION=0\r\n");
    EXPECT_EQ(Game->Ini.size(), kConfigKeys.size());
}

TEST_F(GameConfigTest, ExtractParsesEveryKeyTheWayTheFileGivesIt)
{
    // Keys match in any case. "75dB" reads as 75, an empty value as 0, "$1F" as hex 31 and "%11"
    // as binary 3. Text keeps its spaces and every "=" after the first, and the unknown key is
    // dropped when the file is written back.
    WriteFile("orielwyn.ini",
              "full screen=0\r\nMUSIC VOLUME=75dB\r\nSOUND VOLUME=\r\nPARTICLES=$1F\r\nSOUND DRIVER=Open=AL\r\n"
              "PROFILE NAME= Ann \r\nREGION=-3\r\nSUB-REGION=%11\r\nBOGUS=1\r\n");
    Game->IniFill();
    Game->Ini.Load();
    Game->IniExtract();
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_EQ(Game->MusicVolume, 75);
    EXPECT_EQ(Game->SoundVolume, 0);
    EXPECT_EQ(Game->Particles, 31);
    EXPECT_EQ(Game->SoundDriver, "Open=AL");
    EXPECT_EQ(Game->ProfileName, " Ann ");
    EXPECT_EQ(Game->Region, -3);
    EXPECT_EQ(Game->SubRegion, 3);
    EXPECT_EQ(ReadFile("orielwyn.ini").find("BOGUS"), std::string::npos);
}

// Whatever settings the game holds are written, read back equal and
// written again byte for byte: every number, the edges of an Int too, and
// the two texts with any byte a line can carry ("=" included; only the line
// breaks and the 0 byte end a line).
TEST_F(GameConfigTest, AnySettingsReadBackAsWrittenAndWriteAgainByteForByte)
{
    int TGame::*const numbers[] = {
        &TGame::FullScreen,        &TGame::Sound,           &TGame::Music,        &TGame::Speech,
        &TGame::SoundVolume,       &TGame::MusicVolume,     &TGame::SpeechVolume, &TGame::Fade,
        &TGame::Particles,         &TGame::PortalSplash,    &TGame::PortalSplash2, &TGame::IntroShow,
        &TGame::VSync,             &TGame::Driver,          &TGame::FullScreenProcess, &TGame::FullScreenThread,
        &TGame::WindowedProcess,   &TGame::WindowedThread,  &TGame::Region,       &TGame::SubRegion};
    // The 20 number fields plus the two texts cover every key, so a key added to kConfigKeys
    // without a field here fails this check.
    ASSERT_EQ(std::size(numbers) + 2, kConfigKeys.size());
    std::mt19937 random(20261213);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Each value is as likely to come from these edges as from the whole Int range.
    const int edges[] = {INT_MIN, -1, 0, 1, 100, INT_MAX};
    auto text = [&] {
        std::string value;
        for (int n = pick(0, 24); n > 0; --n) {
            char c;
            // Only bytes 1 to 255 are drawn, and CR and LF are skipped, since 0, CR and LF would
            // end the line.
            do c = static_cast<char>(pick(1, 255));
            while (c == '\n' || c == '\r');
            value += c;
        }
        return value;
    };
    for (int round = 0; round < 100; ++round) {
        std::vector<int> values;
        for (int TGame::*field : numbers) {
            Game->*field = pick(0, 1) == 0 ? edges[pick(0, 5)] : pick(INT_MIN, INT_MAX);
            values.push_back(Game->*field);
        }
        const std::string driver = Game->SoundDriver = text();
        const std::string name = Game->ProfileName = text();
        Game->IniUpdate(0);
        const std::string first = ReadFile("orielwyn.ini");

        // Every field is overwritten before reading back, so a key that is not read shows 7 or
        // "stale" instead of the written value.
        for (int TGame::*field : numbers) Game->*field = 7;
        Game->SoundDriver = Game->ProfileName = "stale";
        Game->IniFill();
        Game->Ini.Load();  // reads the file and writes it again at once
        Game->IniExtract();
        for (size_t i = 0; i < std::size(numbers); ++i) EXPECT_EQ(Game->*numbers[i], values[i]) << round << " " << i;
        EXPECT_EQ(Game->SoundDriver, driver) << round;
        EXPECT_EQ(Game->ProfileName, name) << round;
        // The file that Load writes back must equal, byte for byte, the one IniUpdate wrote.
        EXPECT_EQ(ReadFile("orielwyn.ini"), first) << round;
    }
}

TEST_F(GameConfigTest, UpdateMarksChangedSettingsOnlyWhenAsked)
{
    Game->IniUpdate(0);
    // IniUpdate(0) writes the file without the marker; only IniUpdate(1) leaves inichanged.dat.
    EXPECT_FALSE(Exists("inichanged.dat"));
    Game->VSync = 0;
    Game->IniUpdate(1);
    EXPECT_TRUE(Exists("inichanged.dat"));
    EXPECT_NE(ReadFile("orielwyn.ini").find("VSYNC=0\r\n"), std::string::npos);
}

// --fullscreen and --windowed set the mode of one run: the configuration
// file keeps the player's setting, until the player switches the mode in
// the run.
TEST_F(GameConfigTest, ADisplayModeForThisRunLeavesTheSettingAlone)
{
    struct Case {
        int configured;
        bool run;
        int switchedTo;  // -1: the player does not switch
        int fullScreen;  // the mode of the run
        const char* written;
    };
    const Case cases[] = {
        {1, false, -1, 0, "FULL SCREEN=1\r\n"},
        {0, true, -1, 1, "FULL SCREEN=0\r\n"},
        {1, true, -1, 1, "FULL SCREEN=1\r\n"},
        {0, true, 0, 0, "FULL SCREEN=0\r\n"},
        {1, false, 1, 1, "FULL SCREEN=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.configured) + " " + std::to_string(c.run) + " " + std::to_string(c.switchedTo));
        // Each case uses a fresh game, so one case's run mode cannot carry into the next.
        UseGame(std::make_unique<TPelorinGame>());
        Game->FullScreen = c.configured;
        Game->SetFullScreenForThisRun(c.run);
        if (c.switchedTo >= 0) Game->FullScreen = c.switchedTo;
        EXPECT_EQ(Game->FullScreen, c.switchedTo >= 0 ? c.switchedTo : c.fullScreen);
        Game->IniUpdate(0);
        // FULL SCREEN is the first key, so the file must start with the expected line: the
        // configured value, or the one the player switched to.
        EXPECT_EQ(ReadFile("orielwyn.ini").rfind(c.written, 0), 0u) << ReadFile("orielwyn.ini");
    }
}

TEST_F(GameConfigTest, DebugBuildSharesTheSettingsName)
{
    // The ".debug" and ".exe" parts of the application name are both dropped, so a debug build
    // uses the same orielwyn settings.
    SetApplicationFile("/opt/games/orielwyn.debug.exe");
    EXPECT_EQ(Game->ConfigBasePath(), Path("orielwyn"));
}

struct GuardCase {
    const char* what;
    bool goodExit;
    bool changed;
    bool restored;
};

class CrashGuardTest : public GameConfigTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(CrashGuardTest, RestoresDefaultsOnlyAfterACrashThatChangedSettings)
{
    const GuardCase& c = GetParam();
    // The defaults and the player's file differ in full screen and vsync, and the profile name
    // shows what restoring keeps.
    WriteFile("install/data/Default.ini", "FULL SCREEN=1\r\nPROFILE NAME=\r\nVSYNC=1\r\n");
    WriteFile("orielwyn.ini", "FULL SCREEN=0\r\nPROFILE NAME=Morwen\r\nVSYNC=0\r\n");
    if (c.goodExit) WriteFile("GoodExit.dat", "");
    if (c.changed) WriteFile("inichanged.dat", "");

    Game->CheckGoodExit();

    // Both markers are gone after the check in every case.
    EXPECT_FALSE(Exists("GoodExit.dat"));
    EXPECT_FALSE(Exists("inichanged.dat"));
    if (c.restored) {
        // Only a crash after a change copies the defaults in; the player's profile name is kept
        // and one message is shown.
        EXPECT_EQ(ReadFile("orielwyn.ini"), "FULL SCREEN=1\r\nPROFILE NAME=Morwen\r\nVSYNC=1\r\n");
        ASSERT_EQ(headless_.system.Messages().size(), 1u);
        EXPECT_EQ(headless_.system.Messages()[0].text, "Default ini file restored!");
    } else {
        EXPECT_EQ(ReadFile("orielwyn.ini"), "FULL SCREEN=0\r\nPROFILE NAME=Morwen\r\nVSYNC=0\r\n");
        EXPECT_TRUE(headless_.system.Messages().empty());
    }
    // The next start finds no markers and shows nothing.
    headless_.system.ClearMessages();
    Game->CheckGoodExit();
    EXPECT_TRUE(headless_.system.Messages().empty());
}

// Only the last case, with no good-exit marker but a change marker, restores.
INSTANTIATE_TEST_SUITE_P(Cases, CrashGuardTest,
                         ::testing::Values(GuardCase{"clean exit", true, false, false},
                                           GuardCase{"clean exit after a change", true, true, false},
                                           GuardCase{"crash without a change", false, false, false},
                                           GuardCase{"crash after a change", false, true, true}),
                         fixtures::NamedByDescription());

TEST_F(GameConfigTest, CrashGuardWithoutDefaultFileStillDropsTheBadSettings)
{
    // With no Default.ini to copy, the settings file is deleted instead, and the message still
    // shows.
    WriteFile("orielwyn.ini", "FULL SCREEN=0\r\n");
    WriteFile("inichanged.dat", "");
    Game->CheckGoodExit();
    EXPECT_FALSE(Exists("orielwyn.ini"));
    EXPECT_EQ(headless_.system.Messages().size(), 1u);
}

TEST_F(GameConfigTest, GoodExitMarkerIsAnEmptyFile)
{
    // MakeGoodExit writes the marker into the game's SubPath, which here is the fixture folder.
    TGame::MakeGoodExit(Game->SubPath);
    ASSERT_TRUE(Exists("GoodExit.dat"));
    EXPECT_EQ(ReadFile("GoodExit.dat"), "");
}

}  // namespace
