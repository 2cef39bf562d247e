#pragma once
#include <memory>
#include <string>

#include "effects/animation.h"
#include "ui/key_focus.h"
#include "ui/menu.h"

namespace platform {
class Image;
}
class ImageFont;
class TColor;
class TGameImage;
class TGameSound;
class TLabel;
class TShadow;
class TSprite;
struct TGameChannel;

// A modal panel drawn over the current screen: a background picture (or a
// plain box), a caption, a menu of buttons, and optional header, pictures,
// slide or fade transitions and a darkening veil over the screen behind.
//
// The owning screen keeps the dialog while it is open: each logic tick it
// leaves its own controls alone and calls Manage, which returns 0 while the
// dialog is open and the result exactly once when it closes (1 for OK or
// Yes, -1 for No or Cancel); then the owner calls Kill and drops it. Each
// frame the owner draws itself and then the dialog's Draw on top.
//
// From Start until it closes the dialog takes the Escape key: the game's
// own Escape handling is switched off and put back on close.
class TDialog {
public:
    enum SlideFrom { kNoSlide = 0, kFromTop = 1, kFromRight = 2, kFromBottom = 3, kFromLeft = 4, kRandomSide = 5 };

    virtual ~TDialog();

    std::shared_ptr<TLabel> Caption;
    std::shared_ptr<platform::Image> Background;  // null: a box in DialogColor
    int Active = 0;
    int Disabled = 0;  // 1: the menu does not react
    std::shared_ptr<TShadow> Shadow;
    int DrawHighlight = 1;  // 1: a light top and left edge
    int w = 0, h = 0;
    int x = 0, y = 0;
    int Border = 20;
    std::shared_ptr<TColor> DialogColor;
    std::unique_ptr<TMenu> Menu;
    // The keyboard's way through the buttons: Tab or arrows, then Enter.
    TKeyFocus KeyFocus;
    int MenuShow = 1;
    int Centre = 1;
    int FixedWidth = 0;  // 1: w was given; a longer caption is wrapped
    int ReenableEscapeKey = 1;
    int OldIgnoreEscapeKey = 0;
    int CaptionOX = 0, CaptionOY = 0;  // both 0: automatic
    int CaptionOffsetX = 0, CaptionOffsetY = 0;
    int CaptionCentreVert = 0;
    int MenuOX = 0, MenuOY = 0;  // both 0: automatic
    std::shared_ptr<TSprite> Header;
    std::string Ext = ".png";
    std::shared_ptr<TGameImage> Picture, Picture2;
    int PictureX = 0, PictureY = 0, Picture2X = 0, Picture2Y = 0;
    float PictureScale = 1.0f, Picture2Scale = 1.0f;
    float PictureAngle = 0, Picture2Angle = 0;
    std::shared_ptr<TShadow> PictureShadow, Picture2Shadow;
    std::unique_ptr<TAnimation> TransitionIn, TransitionOut;
    int Transitioning = 0;  // 0 none, 1 coming in, 2 going out
    // Set by Start: the dialog has not had a tick yet. Keys and clicks that
    // reach it in that first tick came before it could be seen (with the
    // click that opened it, or just after) and answer nothing.
    int FirstTick = 0;
    float DimBackground = 0;
    int FadeDialog = 0;
    int CloseResultTemp = 0;
    int CloseResult = 0;
    TGameChannel* FadeChannel = nullptr;  // where ActivateSound plays
    int Slide = kNoSlide;
    int SlideExtra = 0;
    float OffsetX = 0, OffsetY = 0;
    float Alpha = 1.0f;
    std::shared_ptr<TGameSound> ActivateSound, SlideInSound, SlideOutSound;

    virtual void Init(const std::string& caption, std::shared_ptr<platform::Image> background, int width, int height,
                      int left, int top);
    virtual void Start();
    virtual void SetupCaption(std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                              std::shared_ptr<TShadow> shadow);
    // Lengths in ms (0: no such transition); `dim` is the veil's alpha.
    virtual void SetTransitions(int inMs, int outMs, float dim, int fade);
    virtual void CalcAll();
    virtual void CalcSize();
    virtual void CalcXY();
    virtual void CalcOffset();
    virtual int CaptionGetCentredX();
    virtual void HeaderLoad(const std::string& name, float hx, float hy);
    virtual void SetLabelsXY();
    virtual void MenuPosition();
    virtual int MenuGetCentredX();
    virtual int Manage();
    // The common part of every dialog's tick: transitions, slide offset and
    // the menu. 0 when not active, else 1.
    virtual int ManageCore();
    virtual int Draw();
    // When the dialog's picture changes next without the player: at once
    // while it comes or goes, else as its buttons and header glow.
    virtual int RedrawDueIn(int sinceFrameMs) const;
    virtual void SetAlphas(float alpha);
    virtual void DoDrawHighlight(float alpha);
    // Chooses the result: delivered at once, or by the tick in which the
    // closing transition ends.
    virtual int Close(int result);
    virtual void Finalise();
    virtual void Kill();

protected:
    // Advances the transitions: 1 when a closing transition ended in this
    // tick (the dialog is then finalised).
    int ManageTransitions();
    // The game's count of frames drawn when the dialog was started.
    long startedAtFrame_ = 0;
    // The menu centred at the bottom of the dialog, or at MenuOX, MenuOY.
    void PlaceMenuAtBottom();
    // The standard button row: "buttonMO" and "buttonclick", shadowed.
    void CreateStandardMenu();
    void PlaySound(const std::shared_ptr<TGameSound>& sound);

private:
    void DrawPicture(const TGameImage& picture, int px, int py, float scale, float angle, const TShadow* shadow);
};
