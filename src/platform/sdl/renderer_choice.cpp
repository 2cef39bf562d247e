#include "platform/sdl/renderer_choice.h"

#include <SDL.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

constexpr int kProbeWaitMs = 3000;
constexpr int kLogicalW = 800;
constexpr int kLogicalH = 600;
// The busiest frame the game draws: a full board of tiles over a background.
constexpr int kTiles = 144;

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the OpenGL renderer's context is drawn by the processor.
bool SoftwareOpenGL()
{
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name) return true;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
        if (std::strstr(name, soft)) return true;
    }
    return false;
}

SDL_Texture* Texture(SDL_Renderer* renderer, int w, int h, Uint8 alpha)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<Uint8> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<Uint8>(i * 7);
        pixels[i + 1] = static_cast<Uint8>(i / 13);
        pixels[i + 2] = static_cast<Uint8>(i / 4);
        pixels[i + 3] = (i / 4) % 5 == 0 ? 255 : alpha;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Processor ms per frame of the busiest frame, drawn into a target of the
// logical size as the game draws, and read back so the drawing is done.
double MeasureFrames(SDL_Renderer* renderer)
{
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kLogicalW, kLogicalH);
    SDL_Texture* background = Texture(renderer, kLogicalW, kLogicalH, 255);
    SDL_Texture* tile = Texture(renderer, 40, 56, 200);
    if (!target || !background || !tile) return -1;
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    auto frame = [&] {
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (int i = 0; i < kTiles; ++i) {
            const SDL_Rect at{200 + (i % 18) * 32 + (i / 72) * 6, 100 + (i / 18) % 8 * 48 - (i / 72) * 6, 40, 56};
            SDL_RenderCopy(renderer, tile, nullptr, &at);
        }
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    };
    for (int i = 0; i < 3; ++i) frame();
    const int frames = 20;
    const double start = CpuMs();
    for (int i = 0; i < frames; ++i) frame();
    const double perFrame = (CpuMs() - start) / frames;
    SDL_DestroyTexture(tile);
    SDL_DestroyTexture(background);
    SDL_DestroyTexture(target);
    return perFrame;
}

struct Measured {
    double ms = -1;
    double mib = 0;
};

Measured MeasureRenderer(const char* driver, Uint32 windowFlags)
{
    Measured result;
    const double before = ResidentMiB();
    SDL_Window* window =
        SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kLogicalW, kLogicalH,
                         SDL_WINDOW_HIDDEN | windowFlags);
    if (!window) return result;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, RendererChoice::DriverIndex(driver), SDL_RENDERER_TARGETTEXTURE);
    if (renderer) {
        if (std::strcmp(driver, "opengl") == 0 && !SoftwareOpenGL()) {
            result.ms = 0;  // a graphics driver: OpenGL, no need to measure
        } else {
            result.ms = MeasureFrames(renderer);
            result.mib = ResidentMiB() - before;
        }
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    return result;
}

// The child's whole work: one line "software|opengl <why>" on `out`.
[[noreturn]] void Probe(int out)
{
    std::string answer = "opengl no display";
    // As the game sets them.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // The first window pays for what every window shares (input
        // method, cursors); neither renderer should be charged for it.
        if (SDL_Window* first = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) SDL_DestroyWindow(first);
        const Measured software = MeasureRenderer("software", 0);
        const Measured opengl = MeasureRenderer("opengl", SDL_WINDOW_OPENGL);
        char text[200];
        if (opengl.ms == 0) {
            answer = "opengl graphics driver";
        } else if (software.ms < 0 || opengl.ms < 0) {
            answer = software.ms < 0 ? "opengl software renderer failed" : "software opengl failed";
        } else {
            const auto kind = RendererChoice::Cheaper(software.ms, opengl.ms, software.mib, opengl.mib);
            std::snprintf(text, sizeof text, "%s measured: software %.2f ms %.0f MiB, opengl %.2f ms %.0f MiB",
                          kind == RendererChoice::Kind::Software ? "software" : "opengl", software.ms, software.mib,
                          opengl.ms, opengl.mib);
            answer = text;
        }
    }
    answer += "\n";
    [[maybe_unused]] const ssize_t written = write(out, answer.data(), answer.size());
    _exit(0);
}

}  // namespace

int RendererChoice::DriverIndex(const char* name)
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

RendererChoice::Kind RendererChoice::Cheaper(double softwareMs, double openglMs, double softwareMiB,
                                             double openglMiB)
{
    const double saved = std::max(0.0, openglMiB - softwareMiB);
    return softwareMs <= openglMs * (1.0 + saved / 100.0) ? Kind::Software : Kind::OpenGL;
}

RendererChoice::~RendererChoice()
{
    if (pipe_ >= 0) close(pipe_);
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
}

void RendererChoice::Start()
{
    const std::string forced = Env("ORIELWYN_RENDERER");
    if (forced == "software" || forced == "opengl") {
        decided_ = true;
        kind_ = forced == "software" ? Kind::Software : Kind::OpenGL;
        why_ = "forced by ORIELWYN_RENDERER";
        return;
    }
    // Valid while the machine runs and for the same display and drivers.
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    cacheKey_ = boot + "|" + Env("DISPLAY") + "|" + Env("WAYLAND_DISPLAY") + "|" + Env("SDL_VIDEODRIVER") + "|" +
                Env("LIBGL_ALWAYS_SOFTWARE") + "|" + Env("GALLIUM_DRIVER");
    const std::string cache = Env("XDG_CACHE_HOME");
    const std::string home = Env("HOME");
    if (!cache.empty() && cache[0] == '/') cacheFile_ = cache + "/orielwyn/renderer";
    else if (!home.empty()) cacheFile_ = home + "/.cache/orielwyn/renderer";
    if (!cacheFile_.empty()) {
        std::ifstream in(cacheFile_);
        std::string key, kind, why;
        if (std::getline(in, key) && std::getline(in, kind) && std::getline(in, why) && key == cacheKey_ &&
            (kind == "software" || kind == "opengl")) {
            decided_ = true;
            kind_ = kind == "software" ? Kind::Software : Kind::OpenGL;
            why_ = "cached, " + why;
            return;
        }
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Probe(fds[1]);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    child_ = pid;
    pipe_ = fds[0];
}

RendererChoice::Kind RendererChoice::Result()
{
    if (decided_) return kind_;
    decided_ = true;
    why_ = "no measurement";
    if (pipe_ < 0) return kind_;
    std::string line;
    pollfd wait{pipe_, POLLIN, 0};
    char buffer[256];
    while (line.find('\n') == std::string::npos && poll(&wait, 1, kProbeWaitMs) == 1) {
        const ssize_t got = read(pipe_, buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_);
    pipe_ = -1;
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
    const size_t end = line.find('\n');
    if (end == std::string::npos) return kind_;
    line.resize(end);
    const size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    why_ = space == std::string::npos ? "" : line.substr(space + 1);
    kind_ = kind == "software" ? Kind::Software : Kind::OpenGL;
    if (!cacheFile_.empty()) {
        const std::string folder = cacheFile_.substr(0, cacheFile_.rfind('/'));
        mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        std::ofstream(cacheFile_) << cacheKey_ << "\n" << kind << "\n" << why_ << "\n";
    }
    return kind_;
}

}  // namespace platform
