#pragma once
#include <string>
#include <sys/types.h>

namespace platform {

// Which of SDL's renderers draws the game. With a graphics driver, OpenGL.
// Where OpenGL itself is drawn by the processor (a virtual display, a
// machine without a graphics driver) SDL's own software renderer may do
// the same frames for less processor time, and it spares the memory of the
// software OpenGL (its shader compiler alone is some 55 MiB): the two are
// measured against each other and the cheaper one is used.
//
// The measuring runs in a child process, forked before SDL starts, so the
// game never loads the OpenGL driver it does not use and goes on loading
// meanwhile. The result is kept in the user's cache folder for the rest of
// the machine's uptime and that display, so later starts skip it.
//
// ORIELWYN_RENDERER=opengl or =software in the environment forces either.
class RendererChoice {
public:
    enum class Kind { OpenGL, Software };

    RendererChoice() = default;
    ~RendererChoice();
    RendererChoice(const RendererChoice&) = delete;
    RendererChoice& operator=(const RendererChoice&) = delete;

    // Decides from the environment or the cache, or starts the measuring.
    // Call while the process has a single thread.
    void Start();
    // The renderer to use; waits for the measuring when it still runs
    // (OpenGL if it fails or takes too long).
    Kind Result();
    // How the choice was made, for the benchmark's trace.
    const std::string& Why() const { return why_; }

    // The cost rule: the software renderer is cheaper when its processor
    // time per frame is at most the OpenGL renderer's, plus one per cent for
    // every MiB of memory it saves.
    static Kind Cheaper(double softwareMs, double openglMs, double softwareMiB, double openglMiB);
    // SDL's index of the named render driver, or -1.
    static int DriverIndex(const char* name);

private:
    bool decided_ = false;
    Kind kind_ = Kind::OpenGL;
    std::string why_;
    pid_t child_ = -1;
    int pipe_ = -1;
    std::string cacheFile_;
    std::string cacheKey_;
};

}  // namespace platform
