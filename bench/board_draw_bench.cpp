// Processor time of one drawn frame of the board: a dealt board of 144 tiles
// with four pairs in flight, the hint's per-frame search included.
//
//   board_draw_bench [--benchmark_repetitions=N ...]
//
// Two drawing layers: "layer:null" draws nothing, so it measures the board
// drawing's own work (cell walk, free-tile checks, picture lookups, hint
// search); "layer:headless" adds the software drawing of the test platform,
// a stand-in for the real layer's cost of sending each picture. Pictures are
// plain 38 x 54 tiles, the size of the game's art.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "base/globals.h"
#include "files/save_game.h"
#include "model/board_host.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless_graphics.h"
#include "platform/services.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"

namespace {

// A drawing layer that accepts everything and draws nothing.
class NullImage final : public platform::Image {
public:
    NullImage(int w, int h, int frames) : Image(w, h, frames) {}
};

// Every drawing call is a no-op except DrawImage, which only bumps draws, so the "pictures"
// counter counts whole pictures, not sub-rectangles or shapes; created images still carry the
// requested width, height and frame count.
class NullGraphics final : public platform::Graphics {
public:
    std::vector<platform::DisplayMode> Modes() override { return {}; }
    bool OpenWindow(int, int) override { return true; }
    bool OpenFullScreen(int, int, int, int) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    int RefreshRate() override { return 60; }
    void SetClsColor(int, int, int) override {}
    void Cls() override {}
    void Flip(bool) override {}
    std::shared_ptr<platform::Image> CreateImage(const platform::Pixmap& p, int) override
    {
        return std::make_shared<NullImage>(p.width, p.height, 1);
    }
    std::shared_ptr<platform::Image> CreateAnimImage(const platform::Pixmap&, int w, int h, int, int count,
                                                     int) override
    {
        return std::make_shared<NullImage>(w, h, count);
    }
    std::shared_ptr<platform::Image> CreateBlankImage(int w, int h, int frames, int) override
    {
        return std::make_shared<NullImage>(w, h, frames);
    }
    void GrabImage(platform::Image&, int, int, int) override {}
    void DrawImage(const platform::Image&, float, float, int) override { ++draws; }
    void DrawSubImageRect(const platform::Image&, float, float, float, float, float, float, float, float,
                          int) override
    {
    }
    void DrawRect(float, float, float, float) override {}
    void DrawLine(float, float, float, float) override {}
    void DrawOval(float, float, float, float) override {}
    void Plot(float, float) override {}
    platform::Pixmap ReadPixels(int, int, int w, int h) override { return platform::Pixmap(w, h); }

    long draws = 0;
};

// The board model, its flags and pictures, with a board of 144 tiles dealt
// and four pairs in flight.
class Scene {
public:
    // Installs the clock, graphics, state, board and text as the game's globals, then fills the
    // four picture banks and deals, so that Draw later finds everything through the globals; the
    // destructor clears them again.
    explicit Scene(platform::Graphics& graphics)
    {
        platform::Get().clock = &clock_;
        platform::Get().graphics = &graphics;
        Delta = 1.0f;
        State = &state_;
        mahjong_.Init();
        mahjong_.SetHost(&host_);
        Mahjong = &mahjong_;
        mahjong_.layoutReader = ReadBoardLayoutFile;
        GameText = &text_;
        ImageBank1 = &banks_[0];
        ImageBank2 = &banks_[1];
        ImageBank3 = &banks_[2];
        ImageBank4 = &banks_[3];

        // One grey 38 x 54 pixmap backs every picture, so drawing cost does not depend on the art.
        platform::Pixmap tile(38, 54);
        std::fill(tile.pixels.begin(), tile.pixels.end(), uint8_t{200});
        // Each picture gets its handle at the top-left corner and goes into the bank under the
        // given name.
        auto add = [&](TImageBank& bank, const std::string& name) {
            auto image = graphics.CreateImage(tile, 0);
            image->SetHandle(0, 0);
            bank.Insert(TGameImage::CreateFromImage(image, name, 0));
        };
        // Every tile of the set is entered three times, with its name upper-cased: a tile named
        // "ab" becomes "AB" in the fourth bank, "S_AB" in the second and "H_AB" in the third.
        for (const TTile& t : mahjong_.tileSet) {
            std::string upper = t.imageName;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            add(banks_[3], upper);
            add(banks_[1], "S_" + upper);
            add(banks_[2], "H_" + upper);
        }
        for (const char* name : {"SELECTED", "IDENTICAL", "SCOREPLUS", "SCOREMINUS"}) add(banks_[0], name);

        // Without a deal the constructor stops here, Ready() stays false and DrawFrames skips the
        // run.
        dealt_ = Deal144();
        if (!dealt_) return;
        // Four pairs leave the board and are part-way along their paths.
        for (int pair = 0; pair < 4; ++pair) {
            mahjong_.identical1x = -1;
            mahjong_.FindTwoIdentical();
            if (mahjong_.identical1x < 0) break;
            int x1, y1, d1, x2, y2, d2;
            if (!CellAt(mahjong_.identical1x, mahjong_.identical1y, x1, y1, d1) ||
                !CellAt(mahjong_.identical2x, mahjong_.identical2y, x2, y2, d2))
                break;
            mahjong_.selectTile(x1, y1, d1);
            mahjong_.selectTile(x2, y2, d2);
            for (int tick = 0; tick < 20; ++tick) mahjong_.ManageNormal();
        }
    }

    // Clears every global the constructor set, so nothing points into this scene's members once
    // they are destroyed.
    ~Scene()
    {
        Mahjong = nullptr;
        State = nullptr;
        GameText = nullptr;
        ImageBank1 = ImageBank2 = ImageBank3 = ImageBank4 = nullptr;
        platform::Get().graphics = nullptr;
        platform::Get().clock = nullptr;
    }

    bool Ready() const { return dealt_; }
    TMahjong& Board() { return mahjong_; }

private:
    // Tries the ".board" files in name order and keeps the first whose deal returns 1 with exactly
    // 144 active tiles; sorting makes the chosen board the same on every run, and isReShuffling is
    // reset before each attempt.
    bool Deal144()
    {
        const std::string folder = std::string(ORIELWYN_SOURCE_ROOT) + "/boards";
        auto names = platform::ReadDir(folder);
        if (!names) return false;
        std::sort(names->begin(), names->end());
        for (const std::string& name : *names) {
            if (name.size() < 6 || name.substr(name.size() - 6) != ".board") continue;
            mahjong_.filename = folder + "/" + name;
            state_.isReShuffling = 0;
            if (mahjong_.MakeBoard() == 1 && mahjong_.numActiveTiles == 144) {
                // Straight to play: every tile at rest.
                state_.StopBuildingLevel();
                // The scene is built once per repetition, so the static flag prints the board's
                // name only for the first.
                static bool named = false;
                if (!named) std::printf("board %s, 144 tiles\n", name.c_str());
                named = true;
                return true;
            }
        }
        std::fprintf(stderr, "no built-in board of 144 tiles could be dealt\n");
        return false;
    }

    // The anchor whose tile rests at the screen position (sx, sy).
    bool CellAt(int sx, int sy, int& x, int& y, int& d) const
    {
        // Depth is scanned from the top down, so when several cells share a screen position the
        // topmost occupied one is returned; x, y and d hold its indices on success.
        for (d = BoardDepth - 1; d >= 0; --d)
            for (x = 0; x < BoardWidth; ++x)
                for (y = 0; y < BoardHeight; ++y) {
                    const TCell& cell = mahjong_.board[x][y][d];
                    if (cell.tile > -1 && cell.x == sx && cell.y == sy) return true;
                }
        return false;
    }

    platform::ManualClock clock_{100000};
    TState state_;
    TMahjong mahjong_;
    TBoardHost host_;
    TGameText text_;
    std::array<TImageBank, 4> banks_;
    bool dealt_ = false;
};

// The scene is built before the timed loop, so only board.Draw() is measured; after the loop the
// run is marked failed unless the last frame was still drawing moving tiles.
void DrawFrames(benchmark::State& run, platform::Graphics& graphics)
{
    Scene scene(graphics);
    if (!scene.Ready()) {
        run.SkipWithError("no board of 144 tiles");
        return;
    }
    TMahjong& board = scene.Board();
    for (auto _ : run) {
        board.Draw();
        benchmark::DoNotOptimize(board.isDrawingMovingTiles);
    }
    if (board.isDrawingMovingTiles != 1) run.SkipWithError("no tile was flying");
}

void BM_DrawBoard_NullLayer(benchmark::State& run)
{
    NullGraphics graphics;
    DrawFrames(run, graphics);
    // Pictures per frame is draws divided by iterations, with a floor of one so a skipped run with
    // zero iterations does not divide by zero.
    run.counters["pictures"] = static_cast<double>(graphics.draws) / static_cast<double>(std::max<int64_t>(1, run.iterations()));
}

void BM_DrawBoard_HeadlessLayer(benchmark::State& run)
{
    platform::HeadlessGraphics graphics;
    DrawFrames(run, graphics);
}

}  // namespace

// Nine repetitions each, reported only as aggregates and in microseconds.
BENCHMARK(BM_DrawBoard_NullLayer)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawBoard_HeadlessLayer)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
