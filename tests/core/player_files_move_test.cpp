// The move of a player's files from the one folder older versions used to
// the desktop's configuration, data and state folders: every file lands in
// its place unchanged, no file is open to more people than before, and a
// move cut short at any step loses nothing and is finished by the next
// start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/player_files_move.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A player's old folder as the last version left it: name below the old
// folder, bytes, and where the file belongs now.
struct OldFile {
    const char* name;
    std::string bytes;
    const char* now;  // below the scratch folder
};

const OldFile kOldFiles[] = {
    {"orielwyn.ini", "FULL SCREEN=0\r\nSOUND=1\r\n", "config/orielwyn/orielwyn.ini"},
    {"config.ini", "SHOWTIMER=0\r\n", "config/orielwyn/config.ini"},
    {"settings.txt", "language=de\n", "config/orielwyn/settings.txt"},
    {"window.txt", "1024 768\n", "config/orielwyn/window.txt"},
    {"normal.ini", "001=1\r\n", "share/orielwyn/normal.ini"},
    {"custom.ini", "CASTLE=1\r\n", "share/orielwyn/custom.ini"},
    {"statistics.txt", "001 3 2 120\n", "share/orielwyn/statistics.txt"},
    {"GoodExit.dat", "", "state/orielwyn/GoodExit.dat"},
    {"profiles/hs.hsdat", std::string("\x03\x00\x00\x00" "Ann", 7), "share/orielwyn/hs.hsdat"},
    {"profiles/Evening.dat", "Quorrelstane SaveGame\r\nLayer 0\r\n", "share/orielwyn/Evening.dat"},
    {"profiles/My Castle.board", "Quorrelstane Tile Board\r\n", "share/orielwyn/My Castle.board"},
};

class PlayerFilesMoveTest : public ::testing::Test {
protected:
    void TearDown() override { platform::InjectStopAfter(-1); }

    std::string Old() const { return temp_.Path("share/Pelorin Games/Orielwyn") + "/"; }
    PlayerFolders Folders() const
    {
        return {temp_.Path("config/orielwyn") + "/", temp_.Path("share/orielwyn") + "/",
                temp_.Path("state/orielwyn") + "/"};
    }
    PlayerFilesMove Move() const { return PlayerFilesMove(Old(), Folders()); }

    void Write(const std::string& path, const std::string& bytes, fs::perms perms = fs::perms(0644)) const
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        fs::permissions(path, perms);
    }
    void MakeOldFolder() const
    {
        for (const OldFile& f : kOldFiles) Write(Old() + f.name, f.bytes);
        // The high scores were the player's alone.
        fs::permissions(Old() + "profiles/hs.hsdat", fs::perms(0600));
    }
    static std::optional<std::string> Read(const std::string& path)
    {
        if (!fs::is_regular_file(path)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every file of the old folder as the player had it, whole, in its old
    // place or its new one.
    void ExpectNothingLost() const
    {
        for (const OldFile& f : kOldFiles) {
            const auto before = Read(Old() + f.name);
            const auto after = Read(temp_.Path(f.now));
            EXPECT_TRUE(before == f.bytes || after == f.bytes) << f.name;
        }
    }
    void ExpectAllMoved() const
    {
        for (const OldFile& f : kOldFiles) EXPECT_EQ(Read(temp_.Path(f.now)), f.bytes) << f.name;
        EXPECT_FALSE(fs::exists(Old()));
    }

    fixtures::TempFolder temp_;
};

TEST_F(PlayerFilesMoveTest, EveryFileGoesToItsFolderUnchanged)
{
    MakeOldFolder();
    const PlayerFilesMove::Outcome outcome = Move().Run();
    EXPECT_TRUE(outcome.found);
    EXPECT_TRUE(outcome.complete);
    EXPECT_TRUE(outcome.problem.empty()) << outcome.problem;
    ExpectAllMoved();
    EXPECT_EQ(PlayerFilesMove::Message(outcome, Old()), "");
}

TEST_F(PlayerFilesMoveTest, NoFileOrFolderIsOpenedToMorePeople)
{
    MakeOldFolder();
    Move().Run();
    EXPECT_EQ(fs::status(temp_.Path("share/orielwyn/hs.hsdat")).permissions() & fs::perms(0777), fs::perms(0600));
    EXPECT_EQ(fs::status(temp_.Path("share/orielwyn/Evening.dat")).permissions() & ~fs::perms(0644), fs::perms::none);
    for (const char* folder : {"config/orielwyn", "share/orielwyn", "state/orielwyn"})
        EXPECT_EQ(fs::status(temp_.Path(folder)).permissions() & fs::perms(0077), fs::perms::none) << folder;
}

// The process dies before each change to the file system in turn (a
// folder made, a file half written, a file or folder deleted): after each
// death every file is still whole somewhere, and the next start finishes
// the move.
TEST_F(PlayerFilesMoveTest, AMoveCutShortAtAnyStepLosesNothingAndIsFinishedNextTime)
{
    int stops = 0;
    for (int step = 0;; ++step) {
        SCOPED_TRACE("died before change " + std::to_string(step));
        fs::remove_all(temp_.Folder());
        fs::create_directories(temp_.Folder());
        MakeOldFolder();
        platform::InjectStopAfter(step);
        bool died = false;
        try {
            Move().Run();
        } catch (const platform::SimulatedDeath&) {
            died = true;
        }
        platform::InjectStopAfter(-1);
        if (!died) break;
        ++stops;
        ExpectNothingLost();
        const PlayerFilesMove::Outcome next = Move().Run();
        EXPECT_TRUE(next.complete) << next.problem;
        ExpectAllMoved();
        ASSERT_LT(step, 200) << "the move never ends";
    }
    // Eleven files copied and deleted, the folders made and removed.
    EXPECT_GT(stops, 2 * static_cast<int>(std::size(kOldFiles)));
}

// A copy that cannot be written stops the move before anything is deleted;
// the player is told, and the next start tries again.
TEST_F(PlayerFilesMoveTest, ACopyThatFailsDeletesNothing)
{
    MakeOldFolder();
    platform::InjectWriteFault(platform::WriteFault::ReadOnly);
    const PlayerFilesMove::Outcome outcome = Move().Run();
    platform::InjectWriteFault(platform::WriteFault::None);
    EXPECT_FALSE(outcome.complete);
    EXPECT_NE(outcome.problem.find("cannot copy"), std::string::npos) << outcome.problem;
    for (const OldFile& f : kOldFiles) EXPECT_EQ(Read(Old() + f.name), f.bytes) << f.name;
    const std::string message = PlayerFilesMove::Message(outcome, Old());
    EXPECT_NE(message.find(Old()), std::string::npos) << message;
    EXPECT_NE(message.find("stay where they are"), std::string::npos) << message;
    EXPECT_TRUE(Move().Run().complete);
    ExpectAllMoved();
}

// A file already in the new place that differs from the old one is the
// player's newer file: it is kept, and so is the old one, in its folder.
TEST_F(PlayerFilesMoveTest, ANewerFileInTheNewPlaceIsKeptAndSoIsTheOldOne)
{
    MakeOldFolder();
    Write(temp_.Path("share/orielwyn/Evening.dat"), "newer");
    const PlayerFilesMove::Outcome outcome = Move().Run();
    EXPECT_FALSE(outcome.complete);
    ASSERT_EQ(outcome.keptOld.size(), 1u);
    EXPECT_EQ(outcome.keptOld[0], Old() + "profiles/Evening.dat");
    EXPECT_EQ(Read(temp_.Path("share/orielwyn/Evening.dat")), "newer");
    EXPECT_EQ(Read(Old() + "profiles/Evening.dat"), "Quorrelstane SaveGame\r\nLayer 0\r\n");
    EXPECT_FALSE(fs::exists(Old() + "config.ini"));
    EXPECT_NE(PlayerFilesMove::Message(outcome, Old()).find("profiles/Evening.dat"), std::string::npos);
}

TEST_F(PlayerFilesMoveTest, WithoutAnOldFolderNothingHappens)
{
    const PlayerFilesMove::Outcome outcome = Move().Run();
    EXPECT_FALSE(outcome.found);
    EXPECT_FALSE(fs::exists(temp_.Path("config")));
    EXPECT_FALSE(fs::exists(temp_.Path("share")));
    EXPECT_EQ(PlayerFilesMove::Message(outcome, Old()), "");
}

TEST_F(PlayerFilesMoveTest, DestinationsByName)
{
    const PlayerFilesMove move("/old/", {"/c/", "/d/", "/s/"});
    const std::pair<const char*, const char*> cases[] = {
        {"orielwyn.ini", "/c/orielwyn.ini"},   {"Config.ini", "/c/Config.ini"},
        {"inichanged.dat", "/s/inichanged.dat"}, {"NORMAL.INI", "/d/NORMAL.INI"},
        {"profiles", "/d/"},                    {"Profiles/a.board", "/d/a.board"},
        {"statistics.txt.damaged", "/d/statistics.txt.damaged"}, {"other/x", "/d/other/x"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(move.Destination(from), to) << from;
}

}  // namespace
