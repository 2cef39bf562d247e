// The language row of the options screen: its arrows step through the
// twelve languages, every text of the game changes at once, the choice is
// kept in the game's own settings, and the row itself shows the language
// by its own name in its own script.
#include <gtest/gtest.h>

#include "core/game.h"
#include "files/own_settings.h"
#include "game/menu_screens.h"
#include "game/options_screen.h"
#include "game/screens.h"
#include "resources/game_text.h"
#include "support/world.h"
#include "resources/font_label.h"
#include "ui/button.h"
#include "ui/menu.h"

namespace {

class OptionsLanguage : public ::testing::Test {
protected:
    void SetUp() override
    {
        menutest::Show(world_, OptionsScreen);
        screen_ = static_cast<TOptionsScreen*>(OptionsScreen);
    }
    void Click(const char* arrow) { menutest::ClickButton(world_, *screen_->LanguageMenu, arrow); }
    std::string Kept() const
    {
        TOwnSettings settings;
        settings.Load(Game->SubPath);
        return settings.Value(TOwnSettings::kLanguage);
    }
    // The lit pixels of the row between the arrows: the language's name.
    int NamePixels()
    {
        world_.DrawNow();
        int lit = 0;
        for (int y = 468; y < 500; ++y)
            for (int x = 320; x < 480; ++x) {
                const testsupport::Rgb c = world_.Pixel(x, y);
                if (c.r > 200 && c.g > 200 && c.b > 200) ++lit;
            }
        return lit;
    }

    testsupport::World world_;
    TOptionsScreen* screen_ = nullptr;
};

TEST_F(OptionsLanguage, TheArrowsStepThroughTheLanguagesAndEveryTextFollowsAtOnce)
{
    EXPECT_EQ("en", GameText->Language());
    EXPECT_EQ("Start over from the beginning?", GameText->FindString("Restart Puzzle"));
    Click("languageOn");
    EXPECT_EQ("de", GameText->Language());
    EXPECT_EQ("Ganz von vorn beginnen?", GameText->FindString("Restart Puzzle"));
    EXPECT_EQ("de", Kept());
    // Back past English wraps round to the last language.
    Click("languageBack");
    Click("languageBack");
    EXPECT_EQ("zh_CN", GameText->Language());
    EXPECT_EQ("从头重新开始吗？", GameText->FindString("Restart Puzzle"));
    EXPECT_EQ("zh_CN", Kept());
    Click("languageBack");
    EXPECT_EQ("ja", GameText->Language());
    EXPECT_EQ("ja", Kept());
}

TEST_F(OptionsLanguage, TheRowShowsTheLanguagesOwnNameInItsOwnScript)
{
    const int english = NamePixels();
    EXPECT_GT(english, 40);
    Click("languageBack");  // Simplified Chinese: drawn by its own face, not as empty boxes
    const int chinese = NamePixels();
    EXPECT_GT(chinese, 40);
    EXPECT_NE(english, chinese);
}

// The buttons' words follow the language at once: the English picture with
// its words drawn in, or the wordless one with the words drawn by the game.
TEST_F(OptionsLanguage, TheButtonsWordsChangeWithTheLanguage)
{
    const auto ok = screen_->Menu->FindButton("ok");
    const auto timer = screen_->OptionsMenu->FindButton("showtimer");
    ASSERT_TRUE(ok && timer);
    EXPECT_EQ(nullptr, ok->Caption);
    EXPECT_EQ("", screen_->HeaderWords);
    Click("languageOn");
    EXPECT_EQ("Optionen", screen_->HeaderWords);
    ASSERT_NE(nullptr, timer->Caption);
    EXPECT_EQ("Zeit anzeigen", timer->Caption->Text);
    ASSERT_NE(nullptr, ok->Caption);
    EXPECT_EQ("OK", ok->Caption->Text);
    Click("languageBack");
    EXPECT_EQ("", screen_->HeaderWords);
    EXPECT_EQ(nullptr, timer->Caption);
    EXPECT_EQ(nullptr, ok->Caption);
}

}  // namespace
