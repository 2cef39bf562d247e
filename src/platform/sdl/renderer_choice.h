#pragma once
#include <string>
#include <string_view>

namespace platform {

// Which of SDL's renderers draws the game. With a graphics driver, OpenGL.
// Where OpenGL itself is drawn by the processor (a virtual display, a
// machine without a graphics driver) SDL's own software renderer does the
// same frames for far less processor time and memory (the software OpenGL's
// shader compiler alone is some 55 MiB), so it is used instead.
//
// The OpenGL driver is asked its own name, on a hidden window of its own
// that is gone again before the game's window gets its renderer; nothing
// is timed and nothing is drawn. An X display that offers no direct
// rendering at all (a virtual display, a remote one) has only a software
// rasteriser, and is not asked.
//
// ORIELWYN_RENDERER=opengl or =software in the environment forces either.
class RendererChoice {
public:
    enum class Kind { OpenGL, Software };

    // Decides from the environment or the OpenGL driver's name; once, on
    // the first call. SDL's video must be started.
    Kind Result();
    // How the choice was made, for the trace.
    const std::string& Why() const { return why_; }

    // The rule: an OpenGL driver that names a software rasteriser, or none
    // that could be asked (no name), draws with the processor.
    static Kind ForOpenGLDriver(std::string_view rendererName);
    // SDL's index of the named render driver, or -1.
    static int DriverIndex(const char* name);

private:
    bool decided_ = false;
    Kind kind_ = Kind::OpenGL;
    std::string why_;
};

}  // namespace platform
