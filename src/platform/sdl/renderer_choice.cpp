#include "platform/sdl/renderer_choice.h"

#include <SDL.h>
#ifdef ORIELWYN_X11
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The name the OpenGL driver gives itself, or "" when no OpenGL context
// can be made here.
std::string OpenGLDriverName()
{
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return "";
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* text = getString ? getString(kGlRenderer) : nullptr)
            name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    // The last OpenGL window going also lets the driver go, when the game's
    // renderer is not to be an OpenGL one.
    SDL_DestroyWindow(window);
    return name;
}

// On an X display: whether it renders directly on a graphics device, for
// Mesa's drivers (DRI3, DRI2) or NVIDIA's (NV-GLX). Without any of them its
// OpenGL can only be Mesa's software rasteriser, and asking that its name
// would load it (some 55 MiB) for nothing. Unknown off X11 or without a
// connection.
std::optional<bool> X11DirectRendering()
{
#ifndef ORIELWYN_X11
    return std::nullopt;
#else
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return std::nullopt;
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    int opcode = 0, event = 0, error = 0;
    bool direct = false;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        direct = direct || XQueryExtension(display, extension, &opcode, &event, &error);
    XCloseDisplay(display);
    return direct;
#endif
}

}  // namespace

RendererChoice::Kind RendererChoice::ForOpenGLDriver(std::string_view rendererName)
{
    if (rendererName.empty()) return Kind::Software;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR", "lavapipe"}) {
        if (rendererName.find(soft) != std::string_view::npos) return Kind::Software;
    }
    return Kind::OpenGL;
}

int RendererChoice::DriverIndex(const char* name)
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

RendererChoice::Kind RendererChoice::Result()
{
    if (decided_) return kind_;
    decided_ = true;
    const char* forced = std::getenv("ORIELWYN_RENDERER");
    if (forced && (std::strcmp(forced, "software") == 0 || std::strcmp(forced, "opengl") == 0)) {
        kind_ = std::strcmp(forced, "software") == 0 ? Kind::Software : Kind::OpenGL;
        why_ = "forced by ORIELWYN_RENDERER";
        return kind_;
    }
    if (X11DirectRendering() == false) {
        kind_ = Kind::Software;
        why_ = "no direct rendering on the display: its OpenGL is a software rasteriser";
        return kind_;
    }
    const std::string name = OpenGLDriverName();
    kind_ = ForOpenGLDriver(name);
    why_ = name.empty() ? "no OpenGL driver" : "OpenGL driver \"" + name + "\"";
    return kind_;
}

}  // namespace platform
