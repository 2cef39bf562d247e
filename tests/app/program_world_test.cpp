/*
 * Checks the lifetime of testsupport::World. While one lives, the game's globals point at objects
 * and the image banks hold the named pictures, with only the title background decoded. The
 * player's folders also sit under the XDG paths with owner-only permissions. Once the World leaves
 * its scope, every global checked is null again and its data folder is gone. A later World must
 * start from the default options, whatever the one before it changed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ini_file.h"
#include "core/game.h"
#include "files/board_statistics.h"
#include "files/game_options.h"
#include "files/high_score_list.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/pak_file_manager.h"
#include "resources/sound_bank.h"
#include "support/world.h"
#include "ui/mouse_clicks.h"

namespace {

TEST(ProgramWorld, InstallsEveryGlobalAndRemovesThemAgain)
{
    {
        testsupport::World world;
        // Only a sample of the globals is checked for being set, and the second half of the test
        // checks the same ones for being cleared.
        EXPECT_NE(Game, nullptr);
        EXPECT_NE(GameText, nullptr);
        EXPECT_NE(PakManager, nullptr);
        EXPECT_NE(Mahjong, nullptr);
        EXPECT_NE(State, nullptr);
        EXPECT_NE(MouseClicks, nullptr);
        EXPECT_NE(HighScoreList, nullptr);
        EXPECT_NE(OptionsIni, nullptr);
        EXPECT_NE(Font34, nullptr);
        // The title's background is decoded at start; the other screens'
        // wait for their first lookup.
        EXPECT_FALSE(ImageBank1->IsDeferred("titlescreen"));
        // The deferred check comes before any Find call on these names, since by the comment above
        // a first lookup decodes the picture and would change the answer.
        for (const char* name : {"gamescreen1", "gamescreen4", "playscreen", "optionsscreen", "helpimage", "manager"})
            EXPECT_TRUE(ImageBank1->IsDeferred(name)) << name;
        // Every picture start-up promises is in its bank.
        for (const char* name : {"gamescreen4", "titlescreen", "paused", "boardHighlight", "scoreminus"})
            EXPECT_NE(ImageBank1->Find(name), nullptr) << name;
        // The other banks and the sound bank are each probed with one known name, enough to show
        // they were filled from the archive.
        EXPECT_NE(ImageBank4->Find("ww"), nullptr);
        EXPECT_NE(ImageBank2->Find("s_d11"), nullptr);
        EXPECT_NE(ImageBank3->Find("h_a1"), nullptr);
        EXPECT_NE(SoundBank->Find("applause"), nullptr);
    }
    // The pointers are cast to const void* so globals of unrelated types fit in one initializer
    // list; Font34 is owned by a smart pointer, hence .get().
    for (const void* global : {static_cast<const void*>(Game), static_cast<const void*>(GameText),
                               static_cast<const void*>(PakManager), static_cast<const void*>(Mahjong),
                               static_cast<const void*>(State), static_cast<const void*>(MouseClicks),
                               static_cast<const void*>(HighScoreList), static_cast<const void*>(OptionsIni),
                               static_cast<const void*>(ImageBank1), static_cast<const void*>(SoundBank),
                               static_cast<const void*>(Font34.get())})
        EXPECT_EQ(global, nullptr);
}

// Settings in the desktop's configuration folder, the player's files in its
// data folder, the run's markers in its state folder, each the game's own
// folder "orielwyn" and open to the player alone.
TEST(ProgramWorld, KeepsThePlayersFilesInTheDesktopsFolders)
{
    std::string data;
    {
        testsupport::World world;
        // The test relies on World having set these XDG variables while it lives; they are read
        // inside the scope so they name the World's own folders.
        const std::string config = std::getenv("XDG_CONFIG_HOME");
        data = std::getenv("XDG_DATA_HOME");
        const std::string state = std::getenv("XDG_STATE_HOME");
        EXPECT_EQ(Game->SubPath, config + "/orielwyn/");
        EXPECT_EQ(Game->ProfilePath, data + "/orielwyn/");
        EXPECT_EQ(Game->DataPath, data + "/orielwyn/");
        EXPECT_EQ(Game->StatePath, state + "/orielwyn/");
        // Masking with the group and others bits must leave nothing, so only the owner's
        // permission bits may be set on each folder.
        for (const std::string& folder : {Game->SubPath, Game->DataPath, Game->StatePath})
            EXPECT_EQ(std::filesystem::status(folder).permissions() &
                          (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                      std::filesystem::perms::none)
                << folder;
        EXPECT_TRUE(std::filesystem::exists(config + "/orielwyn/config.ini"));
        EXPECT_TRUE(std::filesystem::exists(config + "/orielwyn/orielwyn.ini"));
        EXPECT_TRUE(std::filesystem::exists(data + "/orielwyn/hs.hsdat"));
        // The won-games file is kept without an extension, unlike statistics.txt.
        EXPECT_EQ(NormalWonIni->FileName, data + "/orielwyn/normal");
        EXPECT_EQ(BoardStatistics->filepath, data + "/orielwyn/statistics.txt");
        // Nothing goes to the folder older versions used.
        EXPECT_FALSE(std::filesystem::exists(data + "/Pelorin Games"));
        // The high-score table was read (and, missing, filled with its defaults).
        EXPECT_EQ(HighScoreList->Entries().size(), 10u);
    }
    // The data path was copied out of the scope so it can be checked after the World has been
    // destroyed and its folder removed.
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(ProgramWorld, StartsFromTheDefaultOptionsWhateverTheWorldBeforeItSwitched)
{
    {
        testsupport::World world;
        // Each option is set to the opposite of its default, so the second World can only pass by
        // resetting them rather than inheriting them.
        ShowTimer = 0;
        ShowGrid = 1;
        ShowHint = 0;
        DarkenLocked = 0;
    }
    testsupport::World world;
    EXPECT_EQ(ShowTimer, 1);
    EXPECT_EQ(ShowGrid, 0);
    EXPECT_EQ(ShowHint, 1);
    EXPECT_EQ(DarkenLocked, 1);
    // The file written holds the four defaults in this order, each line ending in CRLF.
    EXPECT_EQ(world.ReadShared("config.ini"), "SHOWTIMER=1\r\nSHOWGRID=0\r\nSHOWHINT=1\r\nDARKENLOCKED=1\r\n");
}

}  // namespace
