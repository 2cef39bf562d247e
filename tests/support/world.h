#pragma once
// The whole program world on the headless platform, in one line:
//
//   testsupport::World world;
//   world.Show(TitleScreen);
//   world.Click(400, 300);
//   world.Ticks(100);
//
// A manual clock, a fixed random seed, the silent recording audio device, the
// real data folder and archive, and fresh folders for the player's files
// (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME) that are removed
// afterwards. Every global of the program is installed for
// the world's lifetime and null again after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/program_world.h"
#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "core/player_files_move.h"
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/image_decoder.h"
#include "platform/random.h"
#include "screens/screen.h"
#include "support/restore.h"
#include "support/temp_folder.h"

namespace testsupport {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class World {
public:
    static constexpr uint32_t kSeed = 20261212;

    // The world shows its texts in `language` (English unless a test asks
    // for another), whatever the machine's locale.
    explicit World(bool focus = true, const std::string& language = "en") : headless(1000), audio(headless.clock)
    {
        homes_.emplace_back("XDG_CONFIG_HOME", folder_.Path("config").c_str());
        homes_.emplace_back("XDG_DATA_HOME", folder_.Path("share").c_str());
        homes_.emplace_back("XDG_STATE_HOME", folder_.Path("state").c_str());
        headless.system.SetFocus(focus);
        // A frame takes the time the test gives it, even when the loop
        // would sleep because nothing moves.
        headless.system.SetWaitsMoveClock(false);
        platform::Get().audio = &audio;
        audio.SetDriver("OpenAL Generic Software");
        SetPolledInput(false);
        world_ = std::make_unique<TProgramWorld>();
        TWorldPlaces places;
        places.dataPrefix = std::string(ORIELWYN_SOURCE_ROOT) + "/";
        places.resourcesPath = std::string(ORIELWYN_BUILD_ROOT) + "/data/resources/";
        places.splash = false;
        places.language = language;
        world_->Start(places);
        // Start-up seeds from the clock; tests deal from a seed of their own.
        platform::Rng().Seed(kSeed);
        // Tests start from a known draw: no fade owed from start-up.
        headless.clock.Advance(5);
    }

    ~World()
    {
        world_.reset();
        SetPolledInput(false);
    }

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A file of the player's, named by its place in the one folder older
    // versions kept everything in ("config.ini", "profiles/hs.hsdat"): where
    // it is now, in the configuration, data or state folder.
    std::string Shared(const std::string& relative = "") const
    {
        return PlayerFilesMove("", {Game->SubPath, Game->DataPath, Game->StatePath}).Destination(relative);
    }
    std::string ReadShared(const std::string& relative) const
    {
        std::ifstream in(Shared(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteShared(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = Shared(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    bool SharedExists(const std::string& relative) const { return std::filesystem::exists(Shared(relative)); }

    // Makes `screen` current at once, as a finished change would: the old
    // screen is killed, the new one loaded and started, and its fade-in run
    // to the end.
    void Show(TScreen* screen)
    {
        if (Game->CurrentTScreen != nullptr && Game->CurrentTScreen != screen) Game->CurrentTScreen->Kill();
        Game->DestinationTScreen = nullptr;
        screen->Load();
        screen->Start();
        Game->CurrentTScreen = screen;
        Settle();
    }

    // One frame of `ms` milliseconds: the clock moves, the loop runs its
    // owed ticks, then the frame is drawn. Returns the loop's answer (-1 when
    // the game ends).
    int Frame(int ms = 5)
    {
        headless.clock.Advance(ms);
        const int result = Game->MainLogicLoop();
        if (result != -1) {
            // The game chooses and draws its frames as ever, but their
            // pixels are left out until one is read: a board's deal alone
            // draws some 500 frames that nobody looks at.
            const long drawn = Game->FramesDrawn();
            headless.graphics.SetRasterizing(false);
            Game->ScreenDraw();
            headless.graphics.SetRasterizing(true);
            if (Game->FramesDrawn() != drawn) paintOwed_ = true;
        }
        return result;
    }
    // Draws a frame now, due or not: for a test that changed what a screen
    // shows behind the game's back (no input, nothing the screen foresaw),
    // which the game would not know to draw.
    void DrawNow()
    {
        paintOwed_ = false;
        Game->DrawFrame();
    }
    // `count` frames of one tick each.
    int Ticks(int count)
    {
        int result = 0;
        for (int i = 0; i < count && result != -1; ++i) result = Frame(5);
        return result;
    }
    // Runs frames until `ms` milliseconds have passed.
    int Wait(int ms, int frameMs = 20)
    {
        int result = 0;
        for (int passed = 0; passed < ms && result != -1; passed += frameMs) result = Frame(frameMs);
        return result;
    }
    // Lets fades and screen changes finish (a second of frames).
    int Settle() { return Wait(1000); }

    // Input, each followed by a few ticks so the game sees it.
    void MoveTo(int x, int y)
    {
        headless.system.PushMouseMove(x, y);
        Ticks(2);
    }
    void Click(int x, int y, int button = 1)
    {
        headless.system.PushMouseMove(x, y);
        Ticks(2);
        headless.system.PushMouseDown(button);
        Ticks(2);
        headless.system.PushMouseUp(button);
        Ticks(2);
    }
    void DoubleClick(int x, int y)
    {
        Click(x, y);
        Click(x, y);
    }
    void Key(int code, int character = 0)
    {
        headless.system.PushKeyPress(code, character);
        Ticks(2);
    }
    void Type(const std::string& text)
    {
        headless.system.PushText(text);
        // The line takes one character per tick.
        Ticks(static_cast<int>(text.size()) + 2);
    }

    // The picture of the last drawn frame; drawing changes no state, so it
    // is painted again now.
    const platform::Pixmap& Picture() const
    {
        if (paintOwed_) {
            paintOwed_ = false;
            Game->Paint();
        }
        return headless.graphics.BackBuffer();
    }
    // A pixel of the last drawn frame.
    Rgb Pixel(int x, int y) const
    {
        const uint8_t* p = Picture().At(x, y);
        return {p[0], p[1], p[2]};
    }

    // Writes the last drawn frame to a PNG file, for a person to look at
    // what a test saw; false when it cannot be written.
    bool SavePicture(const std::string& path) const
    {
        const auto png = platform::EncodePng(Picture());
        if (!png) return false;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        return static_cast<bool>(out);
    }

    // The message boxes the game showed, in order.
    const std::vector<platform::HeadlessSystem::Message>& Messages() const { return headless.system.Messages(); }

    platform::HeadlessPlatform headless;
    platform::FakeAudioDevice audio;

private:
    fixtures::TempFolder folder_;
    std::list<ScopedEnv> homes_;
    std::unique_ptr<TProgramWorld> world_;
    mutable bool paintOwed_ = false;
};

}  // namespace testsupport
