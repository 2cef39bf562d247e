// Measures the board selection on the headless platform with the game's own
// data: the processor time from a click on "play" to the first frame of the
// game screen for the 144-tile board 011, and the processor time of drawing
// a page of eight thumbnails the first time (reading the boards and painting
// their thumbnails) and afterwards (drawing the kept pictures).
//
//   selection_bench [ROUNDS]
//
// The clock is the headless one, advanced 16 ms a frame, so the two 500 ms
// fades cost frames, not waiting; processor time is this thread's. Each
// figure is taken twice: drawing through the headless (software) layer,
// which paints every pixel in memory as a graphics card would (an upper
// bound), and through a layer that takes the drawing calls and paints
// nothing, which leaves the game's own work. Not a test: run it by hand.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_world.h"
#include "core/game.h"
#include "core/input.h"
#include "game/generate_screen.h"
#include "game/play_screen.h"
#include "game/screens.h"
#include "platform/headless/fake_audio.h"
#include "platform/headless/headless_platform.h"
#include "platform/services.h"

namespace {

// Takes every drawing call and draws nothing.
class NullImage final : public platform::Image {
public:
    NullImage(int w, int h, int frames) : Image(w, h, frames) {}
};

class NullGraphics final : public platform::Graphics {
public:
    std::vector<platform::DisplayMode> Modes() override { return {{800, 600, 32, 60}}; }
    bool OpenWindow(int, int) override { return true; }
    bool OpenFullScreen(int, int, int, int) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    int RefreshRate() override { return 60; }
    void SetClsColor(int, int, int) override {}
    void Cls() override {}
    void Flip(bool) override {}
    std::shared_ptr<platform::Image> CreateImage(const platform::Pixmap& p, int) override { return Made(p.width, p.height, 1); }
    std::shared_ptr<platform::Image> CreateAnimImage(const platform::Pixmap&, int w, int h, int, int count, int) override
    {
        return Made(w, h, count);
    }
    std::shared_ptr<platform::Image> CreateBlankImage(int w, int h, int frames, int) override { return Made(w, h, frames); }
    void GrabImage(platform::Image&, int, int, int) override {}
    void DrawImage(const platform::Image&, float, float, int) override { ++calls; }
    void DrawSubImageRect(const platform::Image&, float, float, float, float, float, float, float, float, int) override { ++calls; }
    void DrawRect(float, float, float, float) override { ++calls; }
    void DrawLine(float, float, float, float) override { ++calls; }
    void DrawOval(float, float, float, float) override { ++calls; }
    void Plot(float, float) override { ++calls; }
    platform::Pixmap ReadPixels(int, int, int w, int h) override { return platform::Pixmap(w, h); }

    long calls = 0;

private:
    std::shared_ptr<platform::Image> Made(int w, int h, int frames)
    {
        auto image = std::make_shared<NullImage>(w, h, frames);
        if (AutoMidHandle()) image->MidHandle();
        return image;
    }
};

double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

struct Run {
    platform::HeadlessPlatform headless{1000};
    platform::FakeAudioDevice audio{headless.clock};
    std::unique_ptr<TProgramWorld> world;

    explicit Run(const std::string& shared)
    {
        ::setenv("XDG_DATA_HOME", shared.c_str(), 1);
        platform::Get().audio = &audio;
        audio.SetDriver("OpenAL Generic Software");
        // The pointer follows the pushed moves, not the headless cursor.
        headless.system.SetCursor(0, 0, false);
        world = std::make_unique<TProgramWorld>();
        TWorldPlaces places;
        places.dataPrefix = std::string(ORIELWYN_SOURCE_ROOT) + "/";
        places.resourcesPath = std::string(ORIELWYN_BUILD_ROOT) + "/data/resources/";
        places.splash = false;
        world->Start(places);
    }

    void Frame(int ms = 16)
    {
        headless.clock.Advance(ms);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    void Click(int x, int y)
    {
        headless.system.PushMouseMove(x, y);
        Frame();
        headless.system.PushMouseDown(1);
        Frame();
        headless.system.PushMouseUp(1);
        Frame();
    }
    void ShowSelection()
    {
        if (Game->CurrentTScreen) Game->CurrentTScreen->Kill();
        PlayScreen->Load();
        PlayScreen->Start();
        Game->CurrentTScreen = PlayScreen;
        for (int i = 0; i < 60; ++i) Frame();
    }
    TPlayScreen& Screen() { return *dynamic_cast<TPlayScreen*>(PlayScreen); }
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    std::vector<double> firstPage, keptPage, dealFrame, toGame;
    int frames = 0;
    // Read while the world stands: its screens are gone once it is taken down.
    bool reachedGame = false;
};

// One round: the selection shown, a fresh page drawn, then drawn again, then
// "play" on board 011 until the game screen (or, without one, the deal).
bool Round(const std::string& shared, bool nullDrawing, Figures& figures)
{
    Run run(shared);
    NullGraphics null;
    if (nullDrawing) platform::Get().graphics = &null;
    run.ShowSelection();
    TPlayScreen& screen = run.Screen();

    // A page never shown: its boards are read and painted on first draw.
    screen.builtInBoards.Fill(screen.builtInBoards.paths);
    double start = ThreadMs();
    screen.Logic();
    screen.DrawBoardList();
    figures.firstPage.push_back(ThreadMs() - start);
    for (int i = 0; i < 20; ++i) {
        start = ThreadMs();
        screen.DrawBoardList();
        figures.keptPage.push_back(ThreadMs() - start);
    }

    // Board 011 (144 tiles) sits on the second page, slot 2.
    const auto right = screen.NavMenu->FindButton("arrowRight");
    run.Click(static_cast<int>(right->x) + 10, static_cast<int>(right->y) + 10);
    run.Click(TPlayScreen::SlotX(2) + 70, TPlayScreen::SlotY(2) + 40);
    if (screen.Shelf().tileCounts[static_cast<size_t>(screen.startIndex + 2)] != "144") {
        std::fprintf(stderr, "selection_bench: board 011 is not the 144-tile board\n");
        return false;
    }
    const auto play = screen.MainMenu->FindButton("play");
    run.headless.system.PushMouseMove(static_cast<int>(play->x) + 10, static_cast<int>(play->y) + 10);
    run.Frame();
    const double clickStart = ThreadMs();
    run.headless.system.PushMouseDown(1);
    TGenerateScreen* overlay = Overlay();
    int frames = 0;
    for (; frames < 400; ++frames) {
        const bool dealing = overlay->Active == 1 && overlay->HasGenerated == 0;
        const double before = ThreadMs();
        run.Frame();
        if (dealing && overlay->HasGenerated == 1) figures.dealFrame.push_back(ThreadMs() - before);
        if (frames == 0) run.headless.system.PushMouseUp(1);
        if (GameScreen != nullptr ? Game->CurrentTScreen == GameScreen : overlay->HasGenerated == 1) break;
    }
    figures.toGame.push_back(ThreadMs() - clickStart);
    figures.frames = frames + 1;
    figures.reachedGame = GameScreen != nullptr && Game->CurrentTScreen == GameScreen;
    platform::Get().graphics = &run.headless.graphics;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path shared = std::filesystem::temp_directory_path() / "orielwyn_selection_bench";
    for (bool nullDrawing : {false, true}) {
        Figures f;
        for (int round = 0; round < rounds; ++round) {
            std::filesystem::remove_all(shared);
            if (!Round(shared.string(), nullDrawing, f)) return 1;
        }
        std::printf("%s\n", nullDrawing ? "drawing calls taken, nothing painted:" : "painted by the software layer:");
        std::printf("  page of 8 thumbnails, first draw       median %8.3f ms processor time\n", Median(f.firstPage));
        std::printf("  page of 8 thumbnails, kept pictures    median %8.3f ms processor time\n", Median(f.keptPage));
        std::printf("  deal of the 144-tile board (its frame) median %8.3f ms processor time\n", Median(f.dealFrame));
        std::printf("  play click to %-25s median %8.3f ms processor time over %d frames of 16 ms\n",
                    f.reachedGame ? "the game screen's frame" : "the deal (no game screen)", Median(f.toGame),
                    f.frames);
    }
    std::filesystem::remove_all(shared);
    return 0;
}
