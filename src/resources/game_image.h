#pragma once
#include <memory>
#include <string>

namespace platform {
class Image;
}

// One loaded picture or picture strip, as kept in an image bank.
class TGameImage {
public:
    std::string name;  // the key in its bank (upper case)
    std::shared_ptr<platform::Image> image;
    int w = 0;  // one frame
    int h = 0;
    // Half the size in integer arithmetic: a 25-pixel width gives 12.0.
    float w2 = 0;
    float h2 = 0;
    int midhandled = 0;  // 1: handle point at the centre, 0: top-left
    int tag = 0;         // free for callers

    // Loads `path` as one frame; fatal "Error loading bitmap " + path when it
    // cannot. flags -1: the drawing layer's defaults.
    int Load(const std::string& path, int flags, int mid);
    // Loads `path` cut into frames; fatal "Error loading anim bitmap " + path.
    int LoadAnim(const std::string& path, int cellWidth, int cellHeight, int firstCell, int cellCount, int flags,
                 int mid);
    int GetSize();
    int MidHandle(int mid);
    // Has the drawing layer upload every frame now rather than at its first
    // draw, so a screen's first frame does not stall.
    int Precache();
    // Bytes of the 32-bit pixels of all frames.
    int CalcRAM() const;
    // The same with each side raised to the next power of two.
    int CalcVRAM() const;

    static std::unique_ptr<TGameImage> Create(const std::string& path, int flags, int mid);
    // One frame when cellCount is below 2, else a strip.
    static std::unique_ptr<TGameImage> CreateAuto(const std::string& path, int cellWidth, int cellHeight,
                                                  int firstCell, int cellCount, int flags, int mid);
    // Wraps an image loaded elsewhere; the name is kept as given.
    static std::unique_ptr<TGameImage> CreateFromImage(std::shared_ptr<platform::Image> image, const std::string& name,
                                                       int mid);
};
