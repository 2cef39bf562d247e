#pragma once
#include <memory>
#include <string>

#include "screens/screen.h"

class TGameImage;

// What the title, options, help and high-score screens share: a background
// from the first image bank drawn centred, a header with a pulsing glow, the
// pointer's sparkle trail, menus with the same sounds and hover growth, and
// 500 ms fades in and out.
class TMenuScreen : public TScreen {
public:
    // Fades in over 500 ms; the base has put the pointer on, cleared the
    // Escape block and restarted the logic timer.
    int Start() override;
    int Kill() override;
    // The header's pulse and the pointer's sparkles are ambient; the
    // buttons move while they grow, shrink or glow.
    int RedrawDueIn(int sinceFrameMs) const override;

protected:
    // The background picture of ImageBank1, handled at its centre.
    void SetBackground(const std::string& name);
    // The pointer trails sparkles and the header glows.
    void FinishLoad();
    // A menu with the screen buttons' sounds, x 0, y 0, gap 10.
    static std::unique_ptr<TMenu> CreateMenu();
    // A button of `menu` from its picture and hover picture; it grows a
    // little under the pointer.
    static std::shared_ptr<TButton> AddButton(TMenu& menu, const std::string& image, const std::string& mouseOver,
                                              const std::string& name);
    // A 500 ms fade-out towards `destination`, the screen's logic running on.
    static void LeaveTo(TScreen* destination);
    // One tick of the header's glow.
    void ManageHeader();
    // Background at (400 + x, 300 + y) solid, then alpha blending for what
    // follows.
    void DrawBackground() const;

    float x = 0;
    float y = 0;

private:
    std::shared_ptr<TGameImage> background_;
};
