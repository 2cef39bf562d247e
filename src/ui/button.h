#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/button_words.h"

#include "ui/mouse_repeat.h"
#include "ui/sprite.h"

namespace platform {
class Channel;
}
class ImageFont;
class TColor;
class TGameImage;
class TGameSound;
class TLabel;
class TShadow;

// A clickable picture: a normal image with optional hover, pressed and
// disabled images, optional hover and click sounds, an optional caption,
// and optional glow and grow-on-hover effects. The images are handled at
// their top-left corner: (x, y) is the button's top-left, and its hit
// rectangle is [x, x + w) × [y, y + h).
//
// Driven like a sprite: Manage once per logic tick (then read Clicked and
// MouseOver), Draw once per frame. Clicked is 1 for exactly the tick of the
// click. A click is any mouse button pressed over the button in this tick;
// the first button that takes it uses it up, so two buttons under the
// pointer never both report it.
class TButton : public TSprite {
public:
    ~TButton() override;

    std::shared_ptr<TGameImage> ImageDisabled;
    std::shared_ptr<TGameImage> ImageMouseClick;  // shown for MouseClickDuration ticks after a click
    std::shared_ptr<TGameImage> ImageMouseOver;
    std::shared_ptr<TGameSound> SoundMouseOver;  // played when the pointer enters
    std::shared_ptr<TGameSound> SoundClick;
    std::shared_ptr<TGameSound> SoundClick2;  // for repeated clicks, when set
    std::shared_ptr<TLabel> Caption;
    std::shared_ptr<TColor> CaptionDisabledColor;
    std::unique_ptr<TMouseRepeat> MouseRepeat;
    int Active = 1;      // 0: neither managed nor drawn
    int AlwaysDraw = 0;  // 1: drawn even when not active
    int Animated = 0;
    int ClickDisabled = 1;  // 1: a disabled button still reacts to the pointer
    int ClickWhenDown = 0;  // 1: clicks count while the pressed image shows
    int Disabled = 0;
    int OKButton = 0;          // 1: the Enter key clicks the button
    int OKButtonUseSpace = 1;  // with OKButton, Space clicks it too
    int UseMenuPath = 0;       // 1: images come from the menu folder
    // When set and returning non-zero, the pointer counts as not over the
    // button (a dialog open above it).
    std::function<int()> MouseOverUserFunction;
    int Clicked = 0;
    int MouseOver = 0;
    // 1 while the keyboard's focus is on the button (TKeyFocus): it looks
    // and grows as hovered.
    int KeyFocus = 0;
    // 1: pressed by key; the next Manage clicks it.
    int KeyPressed = 0;
    int AutoGlowOnMO = 0;
    std::shared_ptr<TColor> CaptionDownColor;
    float CaptionDownScale = 1.0f;
    float CaptionDownOffsetX = 0, CaptionDownOffsetY = 0;
    std::shared_ptr<platform::Channel> ChannelMouseOver, ChannelClick;
    int FixedGlowOnMO = 0;
    int FixedGlowOnMOUseMO = 0;
    float MouseClickCounter = 0;
    float MouseClickDuration = 0;
    int NoSound = 0;
    int OldRoundedCoords = 0;
    float ScaleOnMOMax = 1.0f;
    float ScaleOnMO = 1.0f;
    float ScaleOnMOUpSpeed = 0.03f;
    float ScaleOnMODownSpeed = 0.01f;

    // A button named `name` from the pictures name and `mouseOver`, with the
    // two sounds (empty: none).
    static std::shared_ptr<TButton> CreateSpecial(const std::string& name, const std::string& mouseOver,
                                                  const std::string& mouseOverSound, const std::string& clickSound);

    virtual int ClearClick();
    // A click: 1 when accepted. `repeated` is a TMouseRepeat result.
    virtual int Click(int repeated);
    virtual int DrawCaption(const std::shared_ptr<TColor>& colour, float scale, float dx, float dy);
    virtual int FixedGlowOnMOActivate();
    virtual std::string GetPath() const;
    virtual int Load(const std::string& name, const std::string& mouseOver, const std::string& mouseOverSound,
                     const std::string& clickSound, int cellWidth, int cellHeight, int cellCount);
    virtual int LoadDisabled(const std::string& file);
    virtual int LoadImages(const std::string& file, const std::string& mouseOver, int cellWidth, int cellHeight,
                           int cellCount);
    virtual int LoadMouseClick(const std::string& file, int durationMs);
    virtual int Manage();
    virtual int ManageNoSound();
    virtual int ManageScaleOnMO();
    virtual int MoveBy(float dx, float dy);
    virtual int MoveTo(float nx, float ny);
    virtual int PlayClick();
    virtual int PlayClick2();
    virtual int PlayMouseOver();
    virtual int Precache();
    virtual int SetFixedGlowOnMO(float max, float glowSpeed, int useHoverImage);
    virtual int SetAutoGlow(float min, float max, float glowSpeed, int onHover);
    virtual int SetupCaption(const std::string& text, std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                             std::shared_ptr<TShadow> shadow, std::shared_ptr<TColor> inverseColour);
    // Loads the button's pictures again for the language now shown: their
    // words drawn in, or drawn by the button over wordless ones.
    void RefreshWords();
    virtual int SetupCaptionDown(std::shared_ptr<TColor> colour, float scale, float dx, float dy);
    virtual int SetupMouseRepeat(int initialDelayMs, int repeatMs);
    virtual int SetupScaleOnMO(float max, float upSpeed, float downSpeed);
    // A click as if by the pointer, for keys: lights a fixed glow, clicks,
    // and shows the button hovered.
    virtual int SimulateClick();

    int CentreX(int newY) override;
    int Draw() override;
    // When the button's look next changes by itself (redraw_due.h): it
    // grows or shrinks towards its hover size, its glow fades or pulses,
    // its picture animates, or a click's pressed look wears off.
    int RedrawDueIn(int sinceFrameMs) const;
    int Init() override;
    int Kill() override;

private:
    // Shadow, then the frame of `picture` at the button's position.
    void DrawPicture(const std::shared_ptr<TGameImage>& picture, int shownFrame);
    void DrawGlow(const std::shared_ptr<TGameImage>& picture);
    std::shared_ptr<TGameImage> LoadPicture(const std::string& file, int cellWidth, int cellHeight, int cellCount) const;

private:
    // Shows the words of the picture `file` over its wordless copy, when
    // the language is not English and the picture has one.
    void ShowWords(const std::string& file);

    std::string pictureFile_;
    std::string mouseOverFile_;
    bool wordsCaption_ = false;  // the caption shows the picture's words
    ButtonWordsPlace wordsPlace_;
};
