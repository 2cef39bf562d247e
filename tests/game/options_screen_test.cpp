/*
 * Drives the options screen in a headless World. Check boxes flip program-wide flags, the
 * fullscreen box switches the fake display, the sliders set the music and sound volumes by click,
 * drag and key, and OK or Escape decide whether the options file and the configuration are
 * written. The fixture shows the options screen in a fresh world before each test and afterwards
 * restores the four flags, which outlive the world. SliderPoint turns a slider value into a pixel
 * to click, and sound samples are counted from the fake audio's Cue calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/game.h"
#include "core/key_codes.h"
#include "files/game_options.h"
#include "game/menu_screens.h"
#include "game/options_screen.h"
#include "game/screens.h"
#include "platform/headless/fake_audio.h"
#include "resources/game_image.h"
#include "resources/game_sound.h"
#include "support/world.h"
#include "ui/slider.h"

namespace {

using platform::AudioCall;

// The option flags are program-wide and outlive a world: each test puts
// them back as it found them.
class OptionsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world sits in an optional so that TearDown can destroy it before the flags are
        // written back.
        world_.emplace();
        menutest::Show(*world_, OptionsScreen);
        screen_ = static_cast<TOptionsScreen*>(OptionsScreen);
    }
    void TearDown() override
    {
        world_.reset();
        ShowTimer = saved_[0];
        ShowGrid = saved_[1];
        ShowHint = saved_[2];
        DarkenLocked = saved_[3];
    }

    testsupport::World& world() { return *world_; }

    // The check box's picture says on.
    bool ShowsOn(const std::string& name) const
    {
        const auto button = screen_->OptionsMenu->FindButton(name);
        // A box's state is read from its image name containing "ON"; a missing button reads as
        // off.
        return button && button->image->name.find("ON") != std::string::npos;
    }
    void ClickToggle(const std::string& name) { menutest::ClickButton(world(), *screen_->OptionsMenu, name); }

    // The pointer on a slider where it reads `value`.
    menutest::Point SliderPoint(const TSlider& slider, int value) const
    {
        // The track leaves Border pixels free at each end and maps values linearly: x 100, w 220
        // and Border 10 give a span of 200, and value 80 lands at 100 + 10 + 160 = 270, on the
        // slider's middle row.
        const float span = static_cast<float>(slider.w - 2 * slider.Border);
        return {static_cast<int>(
                    std::lround(slider.x + static_cast<float>(slider.Border) + span * static_cast<float>(value) / 100.0f)),
                static_cast<int>(slider.y) + slider.h / 2};
    }
    void SetSlider(const TSlider& slider, int value)
    {
        const menutest::Point p = SliderPoint(slider, value);
        world().Click(p.x, p.y);
    }

    std::string ReadFile(const std::string& path) const
    {
        // Reads the file in binary, so the \r\n line ends survive for exact comparison.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Configuration() const { return ReadFile(Game->ConfigBasePath() + ".ini"); }

    TOptionsScreen* screen_ = nullptr;

private:
    // Captured when the fixture is constructed, before SetUp shows the screen, so TearDown
    // restores the values the test started with.
    const int saved_[4] = {ShowTimer, ShowGrid, ShowHint, DarkenLocked};
    std::optional<testsupport::World> world_;
};

TEST_F(OptionsScreenTest, EachCheckBoxFlipsItsOptionAtOnceAndShowsIt)
{
    const struct {
        const char* name;
        int* flag;
    } boxes[] = {{"showtimer", &ShowTimer}, {"showgrid", &ShowGrid}, {"showhint", &ShowHint},
                 {"darkenlockedtiles", &DarkenLocked}};
    // Each box is clicked twice: the first click flips the flag and its picture, the second flips
    // both back, so the loop leaves the flags as it found them.
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        const int before = *box.flag;
        EXPECT_EQ(ShowsOn(box.name), before != 0);
        ClickToggle(box.name);
        EXPECT_EQ(*box.flag, before ? 0 : 1);
        EXPECT_EQ(ShowsOn(box.name), before == 0);
        ClickToggle(box.name);
        EXPECT_EQ(*box.flag, before);
        EXPECT_EQ(ShowsOn(box.name), before != 0);
    }
}

TEST_F(OptionsScreenTest, FullScreenSwitchesTheDisplayAndShowsTheModeReached)
{
    // Gives the fake display a single mode to switch into.
    world().headless.graphics.SetModes({{800, 600, 32, 60}});
    ASSERT_EQ(Game->FullScreen, 0);
    ClickToggle("fullscreen");
    EXPECT_TRUE(world().headless.graphics.IsFullScreen());
    EXPECT_EQ(Game->FullScreen, 1);
    EXPECT_TRUE(ShowsOn("fullscreen"));

    ClickToggle("fullscreen");
    EXPECT_FALSE(world().headless.graphics.IsFullScreen());
    EXPECT_TRUE(world().headless.graphics.IsOpen());
    EXPECT_FALSE(ShowsOn("fullscreen"));

    // A display that refuses full screen leaves the game in its window and
    // the box unticked.
    world().headless.graphics.SetFullScreenFails(true);
    ClickToggle("fullscreen");
    EXPECT_FALSE(world().headless.graphics.IsFullScreen());
    EXPECT_TRUE(world().headless.graphics.IsOpen());
    EXPECT_EQ(Game->FullScreen, 0);
    EXPECT_FALSE(ShowsOn("fullscreen"));
}

TEST_F(OptionsScreenTest, SlidersSetMusicAndSoundVolumeLive)
{
    // One click at the point for 80 sets the slider value, MusicVolume and the channel volume (80
    // / 100 = 0.8) at once.
    SetSlider(*screen_->MusicSlider, 80);
    EXPECT_EQ(screen_->MusicSlider->Value, 80);
    EXPECT_EQ(Game->MusicVolume, 80);
    auto* music = dynamic_cast<platform::FakeChannel*>(Game->MusicChannel.get());
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);

    SetSlider(*screen_->SoundSlider, 20);
    EXPECT_EQ(screen_->SoundSlider->Value, 20);
    EXPECT_EQ(Game->SoundVolume, 20);
    // Moving the sound slider leaves the music volume untouched.
    EXPECT_EQ(Game->MusicVolume, 80);
}

TEST_F(OptionsScreenTest, DraggingTheSoundSliderPlaysItsSampleAtMostEvery250Ms)
{
    // The sample counted is the OK button's click sound; its fake id picks its Cue calls out of
    // all the audio calls.
    const TGameSound* click = Game->CurrentTScreen->Menu->FindButton("ok")->SoundClick.get();
    ASSERT_NE(click, nullptr);
    const int sampleId = dynamic_cast<const platform::FakeSound&>(*click->sound).Id();
    const auto samples = [&] {
        int count = 0;
        for (const AudioCall& call : world().audio.CallsOf(AudioCall::Kind::Cue)) count += call.sound == sampleId;
        return count;
    };

    const TSlider& slider = *screen_->SoundSlider;
    world().audio.ClearCalls();
    // The drag starts at value 10. Each of the 198 frames of 5 ms moves the pointer to 10 + tick *
    // 80 / 198, and the last frame (tick 197) gives 10 + 79 = 89, hence a sound volume of at least
    // 85.
    world().headless.system.PushMouseMove(SliderPoint(slider, 10).x, SliderPoint(slider, 10).y);
    world().headless.system.PushMouseDown(1);
    // 198 ticks of dragging (990 ms), the pointer moving all the while: a
    // sample at 0, 250, 500 and 750 ms.
    for (int tick = 0; tick < 198; ++tick) {
        const menutest::Point p = SliderPoint(slider, 10 + tick * 80 / 198);
        world().headless.system.PushMouseMove(p.x, p.y);
        world().Frame(5);
    }
    world().headless.system.PushMouseUp(1);
    world().Ticks(2);
    EXPECT_EQ(samples(), 4);
    EXPECT_GE(Game->SoundVolume, 85);
}

TEST_F(OptionsScreenTest, AFocusedSliderTakesLeftRightHomeAndEndWithTheSameLiveEffect)
{
    // The sliders come after the check boxes, before OK.
    TKeyFocus& focus = screen_->KeyFocus;
    world().Key(keys::kTab);
    // Tabs on, at most eight more times, until the music slider has the focus, so the test does
    // not depend on how many check boxes come first.
    for (int i = 0; i < 8 && focus.FocusedSlider() != screen_->MusicSlider.get(); ++i) world().Key(keys::kTab);
    ASSERT_EQ(focus.FocusedSlider(), screen_->MusicSlider.get());
    EXPECT_EQ(screen_->MusicSlider->KeyFocus, 1);
    // The slider and the music volume both start at 50. Right and Left then move by 5, End and
    // Home jump to 100 and 0, and neither end is passed.
    screen_->MusicSlider->SetValue(50);
    Game->MusicSetVolume(50, 0);
    const struct {
        int key;
        int music;
    } steps[] = {{keys::kRight, 55}, {keys::kRight, 60}, {keys::kLeft, 55}, {keys::kEnd, 100},
                 {keys::kRight, 100}, {keys::kHome, 0},  {keys::kLeft, 0},  {keys::kRight, 5}};
    for (const auto& step : steps) {
        world().Key(step.key);
        EXPECT_EQ(screen_->MusicSlider->Value, step.music) << step.key;
        EXPECT_EQ(Game->MusicVolume, step.music) << step.key;
    }
    const int sound = Game->SoundVolume;
    // Down goes on to the sound slider, whose value the keys set as well.
    world().Key(keys::kDown);
    ASSERT_EQ(focus.FocusedSlider(), screen_->SoundSlider.get());
    EXPECT_EQ(screen_->MusicSlider->KeyFocus, 0);
    EXPECT_EQ(Game->SoundVolume, sound);
    world().Key(keys::kLeft);
    // Left lowers the sound by kSliderStep, clamped at 0.
    EXPECT_EQ(Game->SoundVolume, std::max(0, sound - TKeyFocus::kSliderStep));
    EXPECT_EQ(Game->MusicVolume, 5);
    // The pointer moving takes the focus away; the arrows then move nothing.
    world().MoveTo(20, 20);
    world().Key(keys::kRight);
    // With the focus gone, Right reaches no slider and the sound volume stays as it was.
    EXPECT_EQ(focus.FocusedSlider(), nullptr);
    EXPECT_EQ(Game->SoundVolume, std::max(0, sound - TKeyFocus::kSliderStep));
}

TEST_F(OptionsScreenTest, TheSoundSliderByKeyPlaysItsSampleAtMostEvery250Ms)
{
    const TGameSound* click = Game->CurrentTScreen->Menu->FindButton("ok")->SoundClick.get();
    const int sampleId = dynamic_cast<const platform::FakeSound&>(*click->sound).Id();
    const auto samples = [&] {
        int count = 0;
        for (const AudioCall& call : world().audio.CallsOf(AudioCall::Kind::Cue)) count += call.sound == sampleId;
        return count;
    };
    world().Key(keys::kTab);
    for (int i = 0; i < 8 && screen_->KeyFocus.FocusedSlider() != screen_->SoundSlider.get(); ++i)
        world().Key(keys::kTab);
    ASSERT_EQ(screen_->KeyFocus.FocusedSlider(), screen_->SoundSlider.get());
    // The value starts at 50, and 300 ms, more than the 250 ms gap, pass before the calls are
    // cleared and counting starts.
    screen_->SoundSlider->SetValue(50);
    world().Wait(300);
    world().audio.ClearCalls();
    // A key every 50 ms for 990 ms: a sample at 0, 250, 500 and 750 ms.
    for (int press = 0; press < 20; ++press) {
        // Alternating Right and Left keeps the value between 50 and 55; each press gets one 5 ms
        // frame followed by a 45 ms wait, except the last press.
        world().headless.system.PushKeyPress(press % 2 == 0 ? keys::kRight : keys::kLeft, 0);
        world().Frame(5);
        if (press < 19) world().Wait(45, 5);
    }
    EXPECT_EQ(samples(), 4);
}

TEST_F(OptionsScreenTest, OkWritesTheOptionsFileAndTheConfiguration)
{
    const std::string options = world().ReadShared("config.ini");
    const std::string configuration = Configuration();
    // These are the files as found: the flags sit in config.ini with \r\n line ends, and the
    // volumes are two lines among others in the configuration.
    ASSERT_EQ(options, "SHOWTIMER=1\r\nSHOWGRID=0\r\nSHOWHINT=1\r\nDARKENLOCKED=1\r\n");
    ASSERT_NE(configuration.find("MUSIC VOLUME=45\r\n"), std::string::npos);
    ASSERT_NE(configuration.find("SOUND VOLUME=60\r\n"), std::string::npos);
    // Every box is flipped and both sliders are moved.
    for (const char* box : {"showtimer", "showgrid", "showhint", "darkenlockedtiles"}) ClickToggle(box);
    SetSlider(*screen_->MusicSlider, 70);
    SetSlider(*screen_->SoundSlider, 25);
    // Nothing is written before OK.
    EXPECT_EQ(world().ReadShared("config.ini"), options);
    EXPECT_EQ(Configuration(), configuration);

    // Clicking OK writes both files at once, before the change of screen runs.
    menutest::ClickButton(world(), *Game->CurrentTScreen->Menu, "ok");
    EXPECT_EQ(world().ReadShared("config.ini"), "SHOWTIMER=0\r\nSHOWGRID=1\r\nSHOWHINT=0\r\nDARKENLOCKED=0\r\n");
    std::string expected = configuration;
    // Only the two volume lines change; each replaced span is the 15 characters of "MUSIC
    // VOLUME=45" or "SOUND VOLUME=60".
    expected.replace(expected.find("MUSIC VOLUME=45"), 15, "MUSIC VOLUME=70");
    expected.replace(expected.find("SOUND VOLUME=60"), 15, "SOUND VOLUME=25");
    EXPECT_EQ(Configuration(), expected);
    menutest::ThroughChange(world());
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
}

TEST_F(OptionsScreenTest, EscapeKeepsTheChangesInMemoryWithoutWritingEitherFile)
{
    const std::string options = world().ReadShared("config.ini");
    const std::string configuration = Configuration();
    ClickToggle("showhint");
    SetSlider(*screen_->SoundSlider, 30);

    // Escape leaves for the title screen but keeps ShowHint at 0 and SoundVolume at 30 in memory,
    // while both files stay as they were read.
    world().Key(menutest::kEscape);
    menutest::ThroughChange(world());
    EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_EQ(ShowHint, 0);
    EXPECT_EQ(Game->SoundVolume, 30);
    EXPECT_EQ(world().ReadShared("config.ini"), options);
    EXPECT_EQ(Configuration(), configuration);
}

}  // namespace
