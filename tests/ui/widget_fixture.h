#pragma once
// A game object on the headless platform with what the widgets load: button
// pictures in a scratch menu folder, panel pictures in ImageBank1, the two
// menu sounds on the fake audio device with the game's pool of 16 effect
// channels, and a block font as Font20 (every glyph an 8 x 8 square, 10
// pixels apart). Logic runs through the game's real tick: events pushed on
// the headless system, then Tick().
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/globals.h"
#include "audio/game_audio.h"
#include "core/game.h"
#include "core/input.h"
#include "platform/headless/fake_audio.h"
#include "platform/image_decoder.h"
#include "resources/font_image.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_sound.h"
#include "resources/image_bank.h"
#include "screens/screen.h"
#include "support/game_fixture.h"
#include "support/media_fixtures.h"
#include "../resources/font_test_fonts.h"

namespace widgettest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The game object with a sound output, for as long as the game object does
// not bring its own.
template <class G>
class WithAudio : public G, public TGameAudio {
public:
    float CalcAnimLength(int milliseconds) override { return G::CalcAnimLength(milliseconds); }
    float EffectFadeRatio() override { return G::GameFade.Active ? G::GameFade.Ratio : 1.0f; }
    void AudioSettingsChanged(int) override {}
    std::string MusicFolder() const override { return G::MusicPath; }
    std::string SoundFolder() const override { return G::SoundPath; }
};
using AudioGame = std::conditional_t<std::is_base_of_v<TGameAudio, TPelorinGame>, TPelorinGame,
                                     WithAudio<TPelorinGame>>;

// The current screen of the tests: its logic and drawing are the test's.
struct ScriptScreen : TScreen {
    std::function<void()> logic;
    std::function<void()> draw;
    int Logic() override
    {
        if (logic) logic();
        return 0;
    }
    int Draw() override
    {
        if (draw) draw();
        return 0;
    }
};

class WidgetFixture : public testsupport::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Get().audio = &device_;
        device_.SetDriver("OpenAL Generic Software");

        // The same game object, with a sound output.
        UseGame(std::make_unique<AudioGame>());
        Game->MenuPath = Path("menus/");
        Game->ImagePath = Path("graphics/");
        Game->SoundPath = Path("sound/");
        Audio().AllocateAudioChannels();
        Audio().ChannelsCreate(16);

        WriteFile("sound/buttonMO.wav", Bytes(fixtures::MakeWav(1, 16, 8000, 800)));
        WriteFile("sound/buttonclick.wav", Bytes(fixtures::MakeWav(1, 16, 8000, 800)));

        // Dialog buttons: 60 x 30, normal red, hovered green.
        for (const char* name : {"OK", "Cancel", "Yes", "No"}) Button(name, 60, 30);

        headless_.graphics.SetAutoMidHandle(false);
        ImageBank1->Insert(TGameImage::CreateFromImage(Solid(300, 150, 40, 40, 160), "INPUT", 0));
        ImageBank1->Insert(TGameImage::CreateFromImage(Solid(500, 150, 40, 40, 160), "INPUTLONG", 0));

        const auto fontBytes = fonttest::BlockFontBytes();
        Font20 = ImageFont::Load(fontBytes, 10, 0);
        ASSERT_NE(Font20, nullptr);

        Game->CurrentTScreen = &screen_;
        Delta = 1.0f;
    }

    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Get().audio = nullptr;
    }

    static std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

    TGameAudio& Audio() { return *dynamic_cast<TGameAudio*>(static_cast<TGame*>(Game)); }

    static platform::Pixmap SolidPixmap(int w, int h, int r, int g, int b)
    {
        platform::Pixmap p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* px = p.At(x, y);
                px[0] = static_cast<uint8_t>(r);
                px[1] = static_cast<uint8_t>(g);
                px[2] = static_cast<uint8_t>(b);
                px[3] = 255;
            }
        return p;
    }
    std::shared_ptr<platform::Image> Solid(int w, int h, int r, int g, int b)
    {
        return headless_.graphics.CreateImage(SolidPixmap(w, h, r, g, b), 0);
    }
    // A PNG picture file below the scratch folder.
    void Picture(const std::string& rel, int w, int h, Rgb c)
    {
        WriteFile(rel, Bytes(*platform::EncodePng(SolidPixmap(w, h, c.r, c.g, c.b))));
    }
    // A menu button's pictures: name (red) and name + "MO" (green).
    void Button(const std::string& name, int w, int h)
    {
        Picture("menus/" + name + ".png", w, h, kNormal);
        Picture("menus/" + name + "MO.png", w, h, kHover);
    }

    // One logic tick (one 5 ms frame) with the events pushed so far.
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) Frame(5);
    }
    void MoveTo(int x, int y) { headless_.system.PushMouseMove(x, y); }
    // A press and release of `button` at (x, y), seen in the next tick.
    void ClickAt(int x, int y, int button = 1) { headless_.system.PushClick(x, y, button); }
    void Key(int code, int character = 0) { headless_.system.PushKeyPress(code, character); }
    void Type(const std::string& text) { headless_.system.PushText(text); }

    Rgb Pixel(int x, int y)
    {
        const platform::Pixmap p = headless_.graphics.ReadPixels(x, y, 1, 1);
        return {p.At(0, 0)[0], p.At(0, 0)[1], p.At(0, 0)[2]};
    }
    // Clears the back buffer to a colour and runs `draw` on it.
    void DrawOn(Rgb background, const std::function<void()>& draw)
    {
        headless_.graphics.SetClsColor(background.r, background.g, background.b);
        headless_.graphics.Cls();
        draw();
    }

    // Effects started on the device with the sound of `record`.
    int Plays(const TGameSound& record) const
    {
        const auto* sound = dynamic_cast<const platform::FakeSound*>(record.sound.get());
        if (!sound) return 0;
        int n = 0;
        for (const auto& call : device_.CallsOf(platform::AudioCall::Kind::Cue))
            if (call.sound == sound->Id()) ++n;
        return n;
    }

    static constexpr Rgb kNormal{200, 0, 0};
    static constexpr Rgb kHover{0, 200, 0};
    static constexpr Rgb kPressed{0, 0, 200};
    static constexpr Rgb kDisabled{100, 100, 100};

    platform::FakeAudioDevice device_{headless_.clock};
    ScriptScreen screen_;
};

}  // namespace widgettest
