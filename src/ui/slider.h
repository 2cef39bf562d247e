#pragma once
#include <memory>
#include <string>

#include "ui/sprite.h"

class TGameImage;

// A horizontal value slider: a bar picture with a marker showing a value of
// 0 … 100. Holding any mouse button over the bar (with 10 pixels of slack
// left and right and BorderY above and below), or tapping it, sets the
// value from the pointer; a margin of Border pixels at each end reads as 0 and 100.
// Dragging stops as soon as the pointer leaves the slack band. Both pictures
// are handled at their top-left corners; `active` says whether the slider
// works and shows.
class TSlider : public TSprite {
public:
    std::string Ext = ".png";
    std::shared_ptr<TGameImage> DotImage;  // the marker
    int DotX = 0, DotY = 0;
    int MouseOver = 0;
    int Value = 0;  // 0 … 100
    int Border = 0;
    int BorderY = 5;
    // 1 while the keyboard's focus is on the slider (TKeyFocus): the marker
    // glows.
    int KeyFocus = 0;

    // Bar and marker are files of the image folder without extension.
    static std::unique_ptr<TSlider> CreateSpecial(const std::string& bar, const std::string& marker, int x, int y,
                                                  int border, const std::string& name, int borderY);
    void Load(const std::string& bar, const std::string& marker, const std::string& newName);
    void LoadImages(const std::string& bar, const std::string& marker);
    int Init() override;
    // Limits v to 0 … 100 and places the marker.
    void SetValue(int v);
    // One call per logic tick: 1 in every tick in which a held button (or a
    // press of that tick) over the slider set the value, else 0. Nothing is
    // consumed.
    int Manage();
    int Draw() override;
};
