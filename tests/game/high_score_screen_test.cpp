#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "core/game.h"
#include "effects/slide_line.h"
#include "files/high_score_list.h"
#include "game/high_score_screen.h"
#include "game/menu_screens.h"
#include "game/screens.h"
#include "support/world.h"
#include "ui/dialog_buttons.h"

namespace {

using testsupport::Rgb;

constexpr int kKeyY = 'Y';
constexpr int kKeyN = 'N';

class HighScoreScreenTest : public ::testing::Test {
protected:
    // The screen made current with its fade-in skipped, so that every frame
    // of 5 ms is one tick of the sliding lines.
    void ShowAtOnce()
    {
        if (Game->CurrentTScreen != nullptr) Game->CurrentTScreen->Kill();
        HighScoreScreen->Load();
        HighScoreScreen->Start();
        Game->GameFade.Finish();
        Game->GameFade.GetDone();
    }
    // `ticks` ticks of logic, then a frame drawn.
    void Run(int ticks)
    {
        menutest::RunLogic(world, ticks * 5);
        menutest::Draw();
    }
    THighScoreScreen& Screen() { return static_cast<THighScoreScreen&>(*HighScoreScreen); }
    std::vector<const TSlideLine*> Lines()
    {
        std::vector<const TSlideLine*> lines;
        for (const TSlideLine& line : Screen().SlideLines->Lines()) lines.push_back(&line);
        return lines;
    }

    // Pixels of the band through the middle of entry k's letters, where no
    // other entry reaches, between x `from` and `to`.
    std::vector<Rgb> Band(int k, int from, int to) const
    {
        std::vector<Rgb> pixels;
        for (int y = 165 + 25 * k + 14; y <= 165 + 25 * k + 20; ++y)
            for (int x = from; x < to; ++x) pixels.push_back(world.Pixel(x, y));
        return pixels;
    }
    bool BandHas(int k, Rgb colour, int from = 150, int to = 450) const
    {
        const std::vector<Rgb> pixels = Band(k, from, to);
        return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
    }
    // The right-most column of entry k's band holding a pixel of `colour`.
    int RightMost(int k, Rgb colour) const
    {
        int right = -1;
        for (int y = 165 + 25 * k + 14; y <= 165 + 25 * k + 20; ++y)
            for (int x = 400; x < 800; ++x)
                if (world.Pixel(x, y) == colour) right = std::max(right, x);
        return right;
    }

    testsupport::World world;
};

TEST_F(HighScoreScreenTest, LinesSlideInAlternatelyAndSettleInTheirRows)
{
    world.MoveTo(20, 580);
    ShowAtOnce();
    std::vector<const TSlideLine*> lines = Lines();
    ASSERT_EQ(lines.size(), 10u);

    // Line 1 waits off-screen for 30 ms, line 2 for 60 ms; then they come
    // from the right and the left edge.
    Run(5);
    EXPECT_LT(lines[0]->GetX(), -500.0f);
    EXPECT_GT(lines[0]->GetX(), -570.0f);
    EXPECT_FLOAT_EQ(lines[1]->GetX(), -570.0f);
    Run(1);
    EXPECT_FLOAT_EQ(lines[1]->GetX(), 800.0f);
    Run(1);
    EXPECT_LT(lines[1]->GetX(), 800.0f);
    EXPECT_GT(lines[1]->GetX(), 780.0f);
    Run(5);
    EXPECT_FLOAT_EQ(lines[2]->GetX(), -570.0f);
    Run(1);
    EXPECT_GT(lines[2]->GetX(), -570.0f);

    // Halfway through line 0's 600 ms slide.
    Run(61 - 13);
    EXPECT_NEAR(lines[0]->GetX(), -210.0f, 0.5f);
    EXPECT_NEAR(lines[1]->GetX(), 800.0f - 650.0f * 55.0f / 120.0f, 0.5f);

    // The last line settles after 270 ms of waiting, 600 of sliding and 500
    // of standing.
    Run(300 - 61);
    for (size_t k = 0; k < lines.size(); ++k) {
        EXPECT_FLOAT_EQ(lines[k]->GetX(), 150.0f) << k;
        EXPECT_FLOAT_EQ(lines[k]->GetY(), 165.0f + 25.0f * static_cast<float>(k)) << k;
    }
    // Scores end at x 650, right-aligned whatever their width.
    for (int k : {0, 5, 9}) {
        EXPECT_GE(RightMost(k, {255, 255, 255}), 645) << k;
        EXPECT_LE(RightMost(k, {255, 255, 255}), 650) << k;
    }
}

TEST_F(HighScoreScreenTest, TheHeadingsStandInYellowOverTheTwoColumns)
{
    world.MoveTo(20, 580);
    menutest::Show(world, HighScoreScreen);
    Run(300);
    // The band through the middle of the headings' letters, 30 pixels above
    // the first line: "Name" starts where the names start, "Score" ends
    // where the scores end, and nothing yellow lies between them.
    const Rgb yellow{255, 255, 0};
    int left = 800, right = -1, between = 0;
    for (int y = 135 + 14; y <= 135 + 20; ++y)
        for (int x = 0; x < 800; ++x) {
            if (world.Pixel(x, y) != yellow) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            between += x > 300 && x < 550;
        }
    EXPECT_GE(left, 150);
    EXPECT_LE(left, 154);
    EXPECT_GE(right, 645);
    EXPECT_LE(right, 650);
    EXPECT_EQ(between, 0);
    // The settled lines are white, not yellow.
    for (int k : {0, 9}) EXPECT_FALSE(BandHas(k, yellow, 0, 800)) << k;
}

TEST_F(HighScoreScreenTest, LinesArriveGreenAndFadeToWhite)
{
    world.MoveTo(20, 580);
    ShowAtOnce();
    // Line 0 reaches its place after one tick of waiting and 120 of sliding.
    Run(121);
    EXPECT_TRUE(BandHas(0, {100, 255, 0}));
    EXPECT_FALSE(BandHas(0, {255, 255, 255}));
    Run(50);
    EXPECT_TRUE(BandHas(0, {177, 255, 127}));
    Run(50);
    EXPECT_TRUE(BandHas(0, {255, 255, 255}));
    EXPECT_FALSE(BandHas(0, {100, 255, 0}));
}

TEST_F(HighScoreScreenTest, ClearWithYesSavesTheDefaultTableAndSlidesItIn)
{
    const std::string defaults = world.ReadShared("profiles/hs.hsdat");
    ASSERT_FALSE(defaults.empty());
    const std::list<TMahjongHighScore> defaultEntries = HighScoreList->Entries();
    HighScoreList->Clear();
    HighScoreList->Insert("Zed", 999999);
    HighScoreList->Save();
    ASSERT_NE(world.ReadShared("profiles/hs.hsdat"), defaults);

    menutest::Show(world, HighScoreScreen);
    ASSERT_EQ(Lines().size(), 1u);
    menutest::ClickButton(world, menutest::CurrentMenu(), "clear");
    ASSERT_NE(Screen().ClearHighscore, nullptr);
    menutest::RunLogic(world, 300);
    world.Key(kKeyY, 'y');
    Run(2);
    EXPECT_EQ(Screen().ClearHighscore, nullptr);
    EXPECT_EQ(world.ReadShared("profiles/hs.hsdat"), defaults);
    EXPECT_EQ(HighScoreList->Entries(), defaultEntries);
    // The default table slides in afresh.
    ASSERT_EQ(Lines().size(), 10u);
    EXPECT_LT(Lines()[0]->GetX(), 0.0f);

    // After the answer Escape stays here; OK still leaves.
    world.Key(menutest::kEscape);
    menutest::RunLogic(world, 1000);
    EXPECT_EQ(Game->CurrentTScreen, HighScoreScreen);
    menutest::ClickButton(world, menutest::CurrentMenu(), "ok");
    menutest::ThroughChange(world);
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
}

TEST_F(HighScoreScreenTest, ClearWithNoKeepsTheTableAndTheLines)
{
    menutest::Show(world, HighScoreScreen);
    Run(300);
    const std::string table = world.ReadShared("profiles/hs.hsdat");
    const std::list<TMahjongHighScore> entries = HighScoreList->Entries();
    const TSlideLine* first = Lines().front();

    menutest::ClickButton(world, menutest::CurrentMenu(), "clear");
    menutest::RunLogic(world, 300);
    world.Key(kKeyN, 'n');
    Run(2);
    EXPECT_EQ(Screen().ClearHighscore, nullptr);
    EXPECT_EQ(world.ReadShared("profiles/hs.hsdat"), table);
    EXPECT_EQ(HighScoreList->Entries(), entries);
    EXPECT_EQ(Lines().front(), first);
    EXPECT_FLOAT_EQ(first->GetX(), 150.0f);

    world.Key(menutest::kEscape);
    menutest::RunLogic(world, 1000);
    EXPECT_EQ(Game->CurrentTScreen, HighScoreScreen);
}

TEST_F(HighScoreScreenTest, ADamagedTableShowsItsWholeEntriesAndIsKeptBesideTheTableThatReplacesIt)
{
    // Two whole entries and the first letters of a third, cut off.
    const std::string damaged = EncodeHighScores({{"Ann", 500}, {"Bob", 400}}) + "\x2a\x2b";
    const std::list<TMahjongHighScore> whole{{"Ann", 500}, {"Bob", 400}};
    const struct {
        const char* how;
        std::function<void()> replace;
        std::list<TMahjongHighScore> written;  // empty: the ten default entries
    } cases[] = {
        {"a new score entered",
         [] {
             // As the game screen enters a name.
             HighScoreList->Insert("Cy", 450);
             HighScoreList->Save();
         },
         {{"Ann", 500}, {"Cy", 450}, {"Bob", 400}}},
        {"the table cleared",
         [this] {
             menutest::ClickButton(world, menutest::CurrentMenu(), "clear");
             menutest::RunLogic(world, 300);
             world.Key(kKeyY, 'y');
             Run(2);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        world.WriteShared("profiles/hs.hsdat", damaged);
        std::filesystem::remove(world.Shared("profiles/hs.hsdat.damaged"));
        // As start-up reads it: the player is told where the damage lies,
        // the whole entries are taken and the file is left as it is.
        const size_t told = world.Messages().size();
        EXPECT_EQ(HighScoreList->Load(), 0);
        ASSERT_EQ(world.Messages().size(), told + 1);
        EXPECT_NE(world.Messages().back().text.find("orielwyn/hs.hsdat"), std::string::npos);
        EXPECT_NE(world.Messages().back().text.find("entry 3 ends inside its name"), std::string::npos)
            << world.Messages().back().text;
        EXPECT_EQ(HighScoreList->Entries(), whole);
        menutest::Show(world, HighScoreScreen);
        EXPECT_EQ(Lines().size(), 2u);
        EXPECT_EQ(world.ReadShared("profiles/hs.hsdat"), damaged);
        EXPECT_FALSE(world.SharedExists("profiles/hs.hsdat.damaged"));

        c.replace();
        if (c.written.empty()) {
            EXPECT_EQ(HighScoreList->Count(), 10);
        } else {
            EXPECT_EQ(HighScoreList->Entries(), c.written);
        }
        EXPECT_EQ(world.ReadShared("profiles/hs.hsdat"), EncodeHighScores(HighScoreList->Entries()));
        EXPECT_EQ(world.ReadShared("profiles/hs.hsdat.damaged"), damaged);
        // The table written now reads whole: the next save keeps no copy.
        const std::string wholeTable = world.ReadShared("profiles/hs.hsdat");
        std::filesystem::remove(world.Shared("profiles/hs.hsdat.damaged"));
        EXPECT_EQ(HighScoreList->Load(), 1);
        HighScoreList->Save();
        EXPECT_EQ(world.ReadShared("profiles/hs.hsdat"), wholeTable);
        EXPECT_FALSE(world.SharedExists("profiles/hs.hsdat.damaged"));
    }
}

}  // namespace
