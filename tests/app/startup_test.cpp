#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_root.h"
#include "app/startup.h"
#include "base/error.h"
#include "base/globals.h"
#include "config/ini_file.h"
#include "core/application_file.h"
#include "core/game.h"
#include "core/input.h"
#include "core/player_files_move.h"
#include "files/high_score_list.h"
#include "model/mahjong.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_platform.h"
#include "support/restore.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(TopLevelReport, TextsByKindAndStep)
{
    struct Case {
        std::exception_ptr error;
        int step;
        const char* text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(RuntimeError("Error loading bitmap Data/graphics/x.png")), 8002,
         "(8002) Error loading bitmap Data/graphics/x.png"},
        {std::make_exception_ptr(RuntimeError("Before any step")), 0, "Before any step"},
        {std::make_exception_ptr(std::runtime_error("Error reading from stream")), 12, "Error reading from stream"},
        {std::make_exception_ptr(42), 3, "Unknown error"},
    };
    for (const Case& c : cases) EXPECT_EQ(TopLevelReportText(c.error, c.step), c.text);
}

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<fixtures::TempFolder>();
        root_ = folder_->Folder();
    }
    void TearDown() override { folder_.reset(); }
    std::string Path(const std::string& rel) const { return (root_ / rel).string(); }
    std::string ReadFile(const std::string& rel) const { return Read(rel); }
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

// A development build looks next to the program, one folder up, then in its
// source tree; an installed program only in share/orielwyn beside its own
// folder, whatever trees lie around. Every folder looked in is named.
TEST_F(FolderTest, GameRootOfADevelopmentBuildAndOfAnInstalledProgram)
{
    fs::create_directories(root_ / "tree/Data");
    fs::create_directories(root_ / "tree/boards");
    fs::create_directories(root_ / "tree/build");
    fs::create_directories(root_ / "elsewhere/bin");
    fs::create_directories(root_ / "half/data");
    fs::create_directories(root_ / "usr/bin");
    fs::create_directories(root_ / "usr/games");
    fs::create_directories(root_ / "usr/share/orielwyn/data");
    fs::create_directories(root_ / "usr/share/orielwyn/boards");
    fs::create_directories(root_ / "opt/games");
    struct Case {
        const char* programDir;
        const char* sourceRoot;  // "" for an installed program
        const char* found;
        std::vector<std::string> searched;
    };
    const Case cases[] = {
        {"tree", "tree", "tree", {"tree"}},
        {"tree/build", "tree", "tree", {"tree/build", "tree"}},
        {"elsewhere/bin", "tree", "tree", {"elsewhere/bin", "elsewhere", "tree"}},
        {"half", "nowhere", "", {"half", "", "nowhere"}},
        {"usr/bin", "", "usr/share/orielwyn", {"usr/share/orielwyn"}},
        {"usr/games/", "", "usr/share/orielwyn", {"usr/share/orielwyn"}},
        // Installed, the source tree next door is never looked at.
        {"tree/build", "", "", {"tree/share/orielwyn"}},
        {"opt/games", "", "", {"opt/share/orielwyn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.programDir) + " / " + c.sourceRoot);
        const GameRootSearch search =
            FindGameRoot(Path(c.programDir), *c.sourceRoot ? Path(c.sourceRoot) : std::string());
        EXPECT_EQ(search.found, *c.found ? Path(c.found) : std::string());
        std::vector<std::string> want;
        for (const std::string& dir : c.searched) want.push_back(dir.empty() ? root_.string() : Path(dir));
        EXPECT_EQ(search.searched, want);
    }
    const std::string message = MissingDataMessage({Path("opt/share/orielwyn")});
    EXPECT_NE(message.find("\n  " + Path("opt/share/orielwyn") + "\n"), std::string::npos) << message;
}

// A whole run on the headless platform, from the first step to ShutDown,
// in a scratch game root and a scratch shared folder.
class RunGameTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        saved_ = platform::CurrentDir();
        fs::create_directories(root_ / "game/data");
        fs::create_directories(root_ / "game/boards");
        fs::create_directories(root_ / "share");
        for (const char* folder : {"text", "sound"})
            fs::copy(fs::path(ORIELWYN_SOURCE_ROOT) / "data" / folder, root_ / "game/data" / folder,
                     fs::copy_options::recursive);
        dataHome_.emplace("XDG_DATA_HOME", Path("share").c_str());
        configHome_.emplace("XDG_CONFIG_HOME", Path("config").c_str());
        stateHome_.emplace("XDG_STATE_HOME", Path("state").c_str());
        // A lock of our own, so a game running meanwhile does not make these
        // runs the second copy.
        fs::create_directories(root_ / "runtime");
        runtime_.emplace("XDG_RUNTIME_DIR", Path("runtime").c_str());
        savedApplication_ = ApplicationFile();
        SetApplicationFile("/usr/games/orielwyn");
        ASSERT_TRUE(platform::ChangeDir(Path("game")));
        platform::Get().audio = &audio_;
    }
    void TearDown() override
    {
        platform::ChangeDir(saved_);
        SetApplicationFile(savedApplication_);
        runtime_.reset();
        dataHome_.reset();
        configHome_.reset();
        stateHome_.reset();
        SetPolledInput(false);
        FlushKeys();
        StartupStep = 0;
        FolderTest::TearDown();
    }
    // A player's file by its place in the one folder older versions used:
    // where it is now, relative to the scratch folder.
    std::string Shared(const std::string& rel) const
    {
        return PlayerFilesMove("", {"config/orielwyn/", "share/orielwyn/", "state/orielwyn/"}).Destination(rel);
    }
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : headless_.system.Messages()) texts.push_back(m.text);
        return texts;
    }

    // A clock that moves a millisecond each time it is read, so the loop owes
    // ticks as it would in real time, and asks for the window to close once
    // the run is `closeAt` milliseconds old and start-up is over (it empties
    // the event queue), whatever screen is showing then.
    //
    // With `duringStartUp`, the request comes as soon as the run is
    // `closeAt` milliseconds old, whatever start-up is doing then; should it
    // go unheard, a second one is sent 20 s later so the run ends.
    struct ClosingClock : platform::Clock {
        explicit ClosingClock(int32_t closeAt = 2000, bool duringStartUp = false)
            : closeAt(closeAt), duringStartUp(duringStartUp)
        {
        }
        platform::HeadlessSystem* system = nullptr;
        int32_t closeAt;
        bool duringStartUp;
        int32_t now = 0;
        bool sent = false;
        bool sentAgain = false;
        // Starts the game again (as a second copy would) once the title shows.
        bool startAgain = false;
        int32_t Millisecs() override
        {
            ++now;
            if (startAgain && Game != nullptr && Game->CurrentTScreen != nullptr) {
                platform::AskHolderToRaise(kInstanceLockName);
                startAgain = false;
            }
            const bool started = duringStartUp || (Game != nullptr && Game->CurrentTScreen != nullptr);
            if (!sent && now > closeAt && started) {
                system->PushTerminate();
                sent = true;
            }
            if (sent && !sentAgain && now > closeAt + 20000) {
                system->PushTerminate();
                sentAgain = true;
            }
            return now;
        }
        void Delay(int ms) override { now += ms; }
    };

    // The whole game on its own data and the archive the build made, without
    // the splash unless asked for, until the clock closes the window; the
    // exit status.
    int RunWholeGame(ClosingClock& clock, bool splash = false)
    {
        fs::remove_all(root_ / "game/data");
        fs::copy(fs::path(ORIELWYN_SOURCE_ROOT) / "data", root_ / "game/data", fs::copy_options::recursive);
        std::ofstream(root_ / "game/data/Default.ini", std::ios::binary)
            << (splash ? "FULL SCREEN=0\r\nFADE=1\r\n" : "FULL SCREEN=0\r\nFADE=0\r\n");
        clock.system = &headless_.system;
        platform::Get().clock = &clock;
        TWorldPlaces places;
        places.resourcesPath = std::string(ORIELWYN_BUILD_ROOT) + "/data/resources/";
        const int status = RunGame(places);
        platform::Get().clock = &headless_.clock;
        return status;
    }
    void WriteShared(const std::string& rel, const std::string& bytes) const
    {
        fs::create_directories((root_ / Shared(rel)).parent_path());
        std::ofstream(root_ / Shared(rel), std::ios::binary) << bytes;
    }

    std::string saved_;
    std::string savedApplication_;
    std::optional<testsupport::ScopedEnv> dataHome_, configHome_, stateHome_, runtime_;
    platform::HeadlessPlatform headless_;
    platform::FakeAudioDevice audio_{headless_.clock};
};

TEST_F(RunGameTest, MissingArchiveEndsThroughTheReportAndShutDown)
{
    EXPECT_EQ(RunGame(), 1) << "the program's exit status tells of the failure";
    // One message, naming the folder the archive was looked for in.
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    const std::string missing =
        "The game data file data/resources/data.pak is missing.\r\nPlease reinstall Orielwyn.";
    EXPECT_EQ(texts[0], "(2) " + missing + "\r\nLooked in " + Path("game/data/resources/"));
    // Orderly end: clean-exit marker, and the configuration was written with
    // every key, the profiles folder made.
    EXPECT_TRUE(fs::exists(Path(Shared("GoodExit.dat"))));
    EXPECT_TRUE(fs::is_directory(Path(Shared("profiles"))));
    const std::string config = Read(Shared("orielwyn.ini"));
    EXPECT_EQ(config.rfind("FULL SCREEN=1\r\nSOUND=1\r\n", 0), 0u);
    EXPECT_EQ(IniSplitLines(config).size(), 22u);
    EXPECT_FALSE(headless_.graphics.IsOpen());
    EXPECT_TRUE(headless_.system.PointerVisible());
}

TEST_F(RunGameTest, DefaultConfigurationIsCopiedOnTheFirstRun)
{
    std::ofstream(root_ / "game/data/Default.ini", std::ios::binary) << "FULL SCREEN=0\r\nPROFILE NAME=Ann\r\n";
    RunGame();
    const std::string config = Read(Shared("orielwyn.ini"));
    EXPECT_EQ(config.rfind("FULL SCREEN=0\r\n", 0), 0u);
    EXPECT_NE(config.find("PROFILE NAME=Ann\r\n"), std::string::npos);
}

TEST_F(RunGameTest, CloseRequestEndsTheMainLoopThroughShutDown)
{
    ClosingClock clock;
    EXPECT_EQ(RunWholeGame(clock), 0);
    EXPECT_TRUE(clock.sent);
    EXPECT_TRUE(MessageTexts().empty()) << MessageTexts()[0];
    EXPECT_TRUE(fs::exists(Path(Shared("GoodExit.dat"))));
    EXPECT_NE(ReadFile(Shared("config.ini")).find("SHOWTIMER="), std::string::npos);
    // The high-score table was read (here: made, as there was none).
    EXPECT_TRUE(fs::exists(Path(Shared("profiles/hs.hsdat"))));
    // Every global the run installed is gone with it.
    EXPECT_EQ(Game, nullptr);
    EXPECT_EQ(Mahjong, nullptr);
}

// A second start of the game while it runs brings its window to the front.
TEST_F(RunGameTest, ASecondStartRaisesTheWindow)
{
    ClosingClock clock;
    clock.startAgain = true;
    EXPECT_EQ(RunWholeGame(clock), 0);
    EXPECT_FALSE(clock.startAgain) << "the title never showed";
    EXPECT_EQ(headless_.system.Raises(), 1);
}

// A close request (a desktop's log-out, the window's close button) is never
// lost, whenever it comes: before the window opens, during the splash, or
// once the title shows. The run ends through the orderly shutdown.
TEST_F(RunGameTest, ACloseRequestAtAnyMomentOfStartUpEndsTheGameInOrder)
{
    for (const int32_t closeAt : {1, 200, 1500, 3500}) {
        SCOPED_TRACE("close request at " + std::to_string(closeAt) + " ms");
        fs::remove(Path(Shared("GoodExit.dat")));
        ClosingClock clock(closeAt, true);
        EXPECT_EQ(RunWholeGame(clock, true), 0);
        EXPECT_TRUE(clock.sent);
        EXPECT_FALSE(clock.sentAgain) << "the first request went unheard";
        EXPECT_TRUE(fs::exists(Path(Shared("GoodExit.dat"))));
    }
}

// What a crash or a damaged disk left in the shared folder is dealt with at
// the next start: the temporaries of saves cut off are removed and the files
// they were to replace are read whole; a damaged high-score table is named
// to the player and left on disk as it was.
TEST_F(RunGameTest, TheNextStartRemovesInterruptedSavesAndReportsADamagedHighScoreTable)
{
    const std::string options = "SHOWTIMER=0\r\nSHOWGRID=1\r\nSHOWHINT=1\r\nDARKENLOCKED=1\r\n";
    // The second entry ends inside its name.
    const std::string scores = EncodeHighScores({{"Ann", 500}}) + "\x31\x32";
    WriteShared("config.ini", options);
    WriteShared("config.ini.saving", "SHOWTIMER=1\r\nSHOWG");
    WriteShared("profiles/hs.hsdat", scores);
    WriteShared("profiles/hs.hsdat.saving", std::string(3, '\x2a'));
    WriteShared("profiles/Evening.dat.saving", "Quorrelstane SaveGame\r\nLayer 0\r\n001");

    // Closed as soon as the main loop runs: start-up has done all by then.
    ClosingClock clock(1);
    EXPECT_EQ(RunWholeGame(clock), 0);
    for (const char* folder : {"config/orielwyn", "share/orielwyn", "state/orielwyn"})
        for (const auto& entry : fs::directory_iterator(root_ / folder))
            EXPECT_EQ(entry.path().string().find(platform::SavingSuffix), std::string::npos) << entry.path();
    // The options came from the old file: the run wrote back what it read.
    EXPECT_EQ(Read(Shared("config.ini")), options);
    EXPECT_EQ(Read(Shared("profiles/hs.hsdat")), scores);
    const auto texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("orielwyn/hs.hsdat"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("entry 2 ends inside its name"), std::string::npos) << texts[0];
}

}  // namespace
