/*
 * Implements a clickable sprite with hover, pressed and disabled pictures, sounds, a caption and
 * glow and grow-on-hover effects. Loading runs Load, then LoadImages (which picks each file
 * through LoadPicture and, in languages other than English, overlays words through ShowWords),
 * then Init. Each tick, Manage turns the pointer, the keys and the keyboard focus into MouseOver
 * and Clicked, and advances glow and scale. Draw picks one picture by state, in priority order.
 * MouseClickCounter is the shared clock of the pressed look: Click sets it, Manage counts it down
 * by Delta, and Draw and RedrawDueIn read it.
 */
#include "ui/button.h"

#include "resources/fonts.h"
#include "resources/font_style.h"
#include "resources/game_text.h"
#include "ui/button_words.h"

#include <algorithm>

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "core/key_codes.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_label.h"
#include "resources/font_style.h"
#include "resources/game_image.h"
#include "resources/game_sound.h"
#include "ui/redraw_due.h"
#include "ui/toolkit_sound.h"

using platform::Gfx;

TButton::~TButton() = default;

// Loads a single-cell picture (cell size 0, one cell), so the button is not an animation strip.
std::shared_ptr<TButton> TButton::CreateSpecial(const std::string& name, const std::string& mouseOver,
                                                const std::string& mouseOverSound, const std::string& clickSound)
{
    auto button = std::make_shared<TButton>();
    button->Load(name, mouseOver, mouseOverSound, clickSound, 0, 0, 1);
    return button;
}

// --- loading -----------------------------------------------------------------

std::string TButton::GetPath() const
{
    // Only a UseMenuPath of exactly 1 picks the menu folder; any other value picks the image
    // folder.
    return UseMenuPath == 1 ? Game->MenuPath : Game->ImagePath;
}

std::shared_ptr<TGameImage> TButton::LoadPicture(const std::string& file, int cellWidth, int cellHeight,
                                                 int cellCount) const
{
    // In a language other than English a picture with words is drawn
    // without them, and the button draws the words (ShowWords).
    const bool wordless = ButtonWordsDrawn() && FindButtonWordsPlace(GetPath(), file);
    // With a folder "g/" and file "play", the path is "g/blank/play.png" for a wordless copy and
    // "g/play.png" otherwise.
    const std::string path = GetPath() + (wordless ? "blank/" : "") + file + ".png";
    // More than one cell loads the file as a strip cut into cells of the given size.
    if (cellCount > 1) return TGameImage::CreateAuto(path, cellWidth, cellHeight, 0, cellCount, -1, 0);
    return TGameImage::Create(path, -1, 0);
}

int TButton::Load(const std::string& newName, const std::string& mouseOver, const std::string& mouseOverSound,
                  const std::string& clickSound, int cellWidth, int cellHeight, int cellCount)
{
    SetName(newName);
    // Per-button channels are made only when the toolkit has no shared pool. Otherwise they stay
    // empty and PlayToolkitSound gets an empty channel.
    if (!ToolkitHasChannelPool()) {
        ChannelMouseOver = ToolkitNewChannel();
        ChannelClick = ToolkitNewChannel();
    }
    LoadImages(newName, mouseOver, cellWidth, cellHeight, cellCount);
    // Sounds named here belong to the button alone, not to the sound bank.
    if (!mouseOverSound.empty()) SoundMouseOver = TGameSound::Create(Game->SoundPath + mouseOverSound + ".wav", 0, Game);
    if (!clickSound.empty()) SoundClick = TGameSound::Create(Game->SoundPath + clickSound + ".wav", 0, Game);
    // Init comes after the images are set and also clears all click and hover state through
    // ClearClick.
    Init();
    return 0;
}

int TButton::LoadImages(const std::string& file, const std::string& mouseOver, int cellWidth, int cellHeight,
                        int cellCount)
{
    SetImage(LoadPicture(file, cellWidth, cellHeight, cellCount));
    if (!mouseOver.empty()) ImageMouseOver = LoadPicture(mouseOver, cellWidth, cellHeight, cellCount);
    // The names are kept so that RefreshWords can reload the same pictures.
    pictureFile_ = file;
    mouseOverFile_ = mouseOver;
    ShowWords(file);
    return 0;
}

void TButton::ShowWords(const std::string& file)
{
    // Only a caption that ShowWords itself made is dropped here. A caption from the caller stays
    // unless words are found, in which case SetupCaption replaces it.
    if (wordsCaption_) {
        Caption.reset();
        wordsCaption_ = false;
    }
    const auto place = ButtonWordsDrawn() ? FindButtonWordsPlace(GetPath(), file) : std::nullopt;
    if (!place) return;
    std::shared_ptr<ImageFont> font = ButtonWordsFont(*place);
    if (!font) return;
    SetupCaption(GameString(ButtonWordsKey(file)), font, TColor::Create(255, 240, 204, 1.0f),
                 TShadow::Create(1.0f, 1.0f, 0.6f), TColor::Create(255, 255, 255, 1.0f));
    Caption->Alignment = place->alignment;
    // Shrinks the words to fit the width the art allowed.
    Caption->AutoScale(place->widest);
    wordsCaption_ = true;
    wordsPlace_ = *place;
}

void TButton::RefreshWords()
{
    // Does nothing before the first LoadImages.
    if (!pictureFile_.empty()) LoadImages(pictureFile_, mouseOverFile_, 0, 0, 1);
}

int TButton::LoadDisabled(const std::string& file)
{
    ImageDisabled = LoadPicture(file, 0, 0, 1);
    return 0;
}

int TButton::LoadMouseClick(const std::string& file, int durationMs)
{
    ImageMouseClick = LoadPicture(file, 0, 0, 1);
    // Stored in the units Manage subtracts Delta in, since the counter is decremented once per
    // tick.
    MouseClickDuration = MsToTicks(durationMs);
    return 0;
}

int TButton::Init()
{
    TSprite::Init();
    GetSize();
    ClearClick();
    return 0;
}

int TButton::ClearClick()
{
    Clicked = 0;
    MouseClickCounter = 0;
    MouseOver = 0;
    Glow = 0;
    return 0;
}

int TButton::Precache()
{
    // `image` is the sprite's normal picture. Empty slots are skipped.
    for (const auto* picture : {&image, &ImageMouseOver, &ImageMouseClick, &ImageDisabled})
        if (*picture) (*picture)->Precache();
    return 0;
}

int TButton::Kill()
{
    // Pool channels are not this button's to stop. They are only released here.
    if (!ToolkitHasChannelPool()) {
        if (ChannelMouseOver) ChannelMouseOver->Stop();
        if (ChannelClick) ChannelClick->Stop();
    }
    ChannelMouseOver.reset();
    ChannelClick.reset();
    Caption.reset();
    MouseRepeat.reset();
    TSprite::Kill();
    return 0;
}

// --- set-up ------------------------------------------------------------------

int TButton::CentreX(int newY)
{
    // Integer centring: a screen 800 wide and a button 101 wide give x = 349.
    x = static_cast<float>((ScreenWidth - w) / 2);
    y = static_cast<float>(newY);
    return 0;
}

int TButton::MoveBy(float dx, float dy)
{
    x += dx;
    y += dy;
    // The caption moves with the button, so MoveTo, which works through this delta, keeps them
    // aligned.
    if (Caption) {
        Caption->X += dx;
        Caption->Y += dy;
    }
    return 0;
}

int TButton::MoveTo(float nx, float ny)
{
    return MoveBy(nx - x, ny - y);
}

int TButton::SetFixedGlowOnMO(float max, float glowSpeed, int useHoverImage)
{
    FixedGlowOnMO = 1;
    FixedGlowOnMOUseMO = useHoverImage;
    GlowMax = max;
    GlowSpeed = glowSpeed;
    return 0;
}

int TButton::FixedGlowOnMOActivate()
{
    // The fixed glow is not lit while the pressed picture is showing.
    if (FixedGlowOnMO == 1 && MouseClickCounter <= 0) SetGlow(2, GlowMax, GlowSpeed, 0, GlowMax);
    return 0;
}

int TButton::SetAutoGlow(float min, float max, float glowSpeed, int onHover)
{
    SetGlow(3, max, glowSpeed, min, max);
    AutoGlowOnMO = onHover;
    return 0;
}

int TButton::SetupScaleOnMO(float max, float upSpeed, float downSpeed)
{
    ScaleOnMOMax = max;
    ScaleOnMOUpSpeed = upSpeed;
    ScaleOnMODownSpeed = downSpeed;
    return 0;
}

int TButton::SetupMouseRepeat(int initialDelayMs, int repeatMs)
{
    // Replaces any repeat set up earlier.
    MouseRepeat = std::make_unique<TMouseRepeat>(TMouseRepeat::Create(initialDelayMs, repeatMs));
    return 0;
}

int TButton::SetupCaption(const std::string& text, std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                          std::shared_ptr<TShadow> shadow, std::shared_ptr<TColor> inverseColour)
{
    Caption = TLabel::CreateSpecial(text, x + w2, y + h2, 1, 0);
    Caption->CentreVertically = 1;
    Caption->Init(std::move(font), std::move(colour), std::move(shadow), 0, std::move(inverseColour), "");
    return 0;
}

int TButton::SetupCaptionDown(std::shared_ptr<TColor> colour, float scale, float dx, float dy)
{
    CaptionDownColor = std::move(colour);
    CaptionDownScale = scale;
    CaptionDownOffsetX = dx;
    CaptionDownOffsetY = dy;
    return 0;
}

// --- sounds ------------------------------------------------------------------

int TButton::PlayClick()
{
    // The click and the repeated-click sounds share ChannelClick.
    PlayToolkitSound(SoundClick.get(), ChannelClick);
    return 0;
}

int TButton::PlayClick2()
{
    PlayToolkitSound(SoundClick2.get(), ChannelClick);
    return 0;
}

int TButton::PlayMouseOver()
{
    PlayToolkitSound(SoundMouseOver.get(), ChannelMouseOver);
    return 0;
}

// --- logic -------------------------------------------------------------------

int TButton::Manage()
{
    bool over = false;
    // Because ClickDisabled defaults to 1, a disabled button still hovers and clicks unless that
    // flag is cleared.
    const bool managed = Active == 1 && (Disabled == 0 || ClickDisabled == 1);
    if (!managed) {
        MouseOver = 0;
        Clicked = 0;
        KeyPressed = 0;
        // An unmanaged button still runs a fixed glow, so an active glow keeps being updated after
        // the button stops being managed.
        if (FixedGlowOnMO == 1) ManageGlow();
    } else {
        ManageAnim();
        if (GlowMode > 0) ManageGlow();

        const TMousePointer& mouse = Game->Mouse;
        const float px = static_cast<float>(mouse.x);
        const float py = static_cast<float>(mouse.y);
        // The hit area is half-open: with x = 100 and w = 50, pointer x 100 through 149 counts as
        // inside and 150 does not.
        bool inside = px >= x && px < x + static_cast<float>(w) && py >= y && py < y + static_cast<float>(h);
        // A non-zero result from the user function vetoes the hover, for example when something
        // covers the button.
        if (inside && MouseOverUserFunction && MouseOverUserFunction() != 0) inside = false;

        if (!inside) {
            MouseOver = 0;
            Clicked = 0;
        } else {
            over = true;
            // While the pressed look lasts, hover is not re-marked, so no hover sound plays during
            // it.
            if (MouseClickCounter == 0) {
                // The hover sound marks the pointer's entry, not its stay.
                if (MouseOver == 0 && NoSound == 0) PlayMouseOver();
                MouseOver = 1;
            }
            FixedGlowOnMOActivate();
            // The mouse hit is queried only when the repeat reports nothing, so a held, repeating
            // press does not also use up a plain hit.
            const int held = MouseRepeat ? MouseRepeat->GetButton() : 0;
            // Taking the hits uses them up: no later widget of this tick
            // sees the same click.
            const int hit = held == 0 ? Game->Mouse.GetMh(1) : 0;
            // A repeated press passes 1 so that Click can choose SoundClick2.
            if (held != 0 || hit != 0)
                Click(held == TMouseRepeat::kRepeatedPress ? 1 : 0);
            else
                Clicked = 0;
            if (ScaleOnMOMax > 1.0f) {
                // Grows by UpSpeed × Delta per tick, capped at the maximum. At 0.03 per tick it
                // goes from 1.0 to a maximum of 1.2 in 7 ticks.
                ScaleOnMO += ScaleOnMOUpSpeed * Delta;
                if (ScaleOnMO > ScaleOnMOMax) ScaleOnMO = ScaleOnMOMax;
            }
        }

        // A key press queued in KeyPressed wins. Otherwise an OK button reacts to Enter, and to
        // Space when OKButtonUseSpace is 1.
        if (KeyPressed == 1) {
            KeyPressed = 0;
            SimulateClick();
        } else if (OKButton == 1 && (KeyHit(keys::kEnter) || (OKButtonUseSpace == 1 && KeyHit(keys::kSpace)))) {
            SimulateClick();
        }
        if (KeyFocus == 1 && !over) {
            // The keyboard's focus lights and grows the button as the pointer would.
            FixedGlowOnMOActivate();
            if (ScaleOnMOMax > 1.0f) ScaleOnMO = std::min(ScaleOnMO + ScaleOnMOUpSpeed * Delta, ScaleOnMOMax);
            over = true;
        }
    }
    // Shrinking back happens whenever neither the pointer nor the focus is on the button, inactive
    // buttons included.
    if (!over) ManageScaleOnMO();
    if (MouseClickCounter > 0) {
        MouseClickCounter -= Delta;
        // Clamped so the counter never goes negative, which Click's acceptance test relies on.
        if (MouseClickCounter < 0) MouseClickCounter = 0;
    }
    return 0;
}

int TButton::RedrawDueIn(int sinceFrameMs) const
{
    // Redraws at once while animating or while pressed. Scale needs a redraw until it reaches its
    // target, which is ScaleOnMOMax when hovered or focused and 1 otherwise.
    if (Animated != 0 || MouseClickCounter > 0.0f) return redraw::kNow;
    const bool over = MouseOver == 1 || KeyFocus == 1;
    if (ScaleOnMOMax > 1.0f && ScaleOnMO != (over ? ScaleOnMOMax : 1.0f)) return redraw::kNow;
    // A fixed hover glow is held at its height while the pointer stays.
    if (GlowMode == 2 && Glow > 0.0f && over && FixedGlowOnMO == 1 && Glow >= GlowMax) return redraw::kStill;
    return GlowRedrawDueIn(sinceFrameMs);
}

int TButton::ManageNoSound()
{
    // The earlier NoSound value is restored, so a button that was already silent stays silent.
    const int saved = NoSound;
    NoSound = 1;
    Manage();
    NoSound = saved;
    return 0;
}

int TButton::ManageScaleOnMO()
{
    if (ScaleOnMO > 1.0f) {
        ScaleOnMO -= ScaleOnMODownSpeed * Delta;
        if (ScaleOnMO < 1.0f) ScaleOnMO = 1.0f;
    }
    return 0;
}

int TButton::Click(int repeated)
{
    // Since the counter is never negative, ClickWhenDown = 1 accepts every click; otherwise clicks
    // wait until the pressed look ends.
    const bool accepted = MouseClickCounter == 0 || (ClickWhenDown == 1 && MouseClickCounter > 0);
    if (!accepted) return 0;
    // The sound plays only when Clicked was 0, so consecutive clicking ticks make one sound.
    if (Clicked == 0 && NoSound == 0) {
        if (repeated == 1 && SoundClick2)
            PlayClick2();
        else
            PlayClick();
    }
    Clicked = 1;
    // Without a pressed picture the counter stays 0, so clicks are never held off.
    if (ImageMouseClick) MouseClickCounter = MouseClickDuration;
    return 1;
}

int TButton::SimulateClick()
{
    FixedGlowOnMOActivate();
    // The hovered look is set only when Click accepted the click.
    if (Click(0) == 1) MouseOver = 1;
    return 0;
}

// --- drawing -----------------------------------------------------------------

void TButton::DrawPicture(const std::shared_ptr<TGameImage>& picture, int shownFrame)
{
    // An empty slot or an unloaded image draws nothing.
    if (!picture || !picture->image) return;
    DrawShadow(*picture, shownFrame, 0);
    Gfx().DrawImage(*picture->image, x, y, shownFrame);
}

void TButton::DrawGlow(const std::shared_ptr<TGameImage>& picture)
{
    if (GlowMode <= 0 || Glow <= 0) return;
    DrawLight(Glow, 1.0f, 1.0f, 1.0f, picture);
    // The glow pass leaves neutral state behind; the rest of the button is
    // drawn at its own alpha and scale.
    if (UseAlpha == 1) Gfx().SetAlpha(Alpha);
    // Draws the rest of the button at the base scale times the sprite's scale.
    Gfx().SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
}

int TButton::DrawCaption(const std::shared_ptr<TColor>& colour, float scale, float dx, float dy)
{
    if (!Caption) return 0;
    const float savedScale = Caption->Scale;
    // The scale is changed only for this draw and is put back afterwards.
    Caption->Scale = savedScale * scale;
    if (colour) {
        Caption->ApplyCustomColor(colour);
        Caption->Draw(offx + dx, offy + dy, 0);
    } else {
        Caption->Draw(offx + dx, offy + dy, 1);
    }
    Caption->Scale = savedScale;
    // The label leaves white at alpha 1; the button goes on at its own.
    if (UseAlpha == 1) Gfx().SetAlpha(Alpha);
    return 1;
}

int TButton::Draw()
{
    // Inactive buttons are skipped unless AlwaysDraw is 1.
    if (Active == 0 && AlwaysDraw == 0) return 0;
    platform::Graphics& g = Gfx();
    g.SetBlend(platform::BlendMode::Alpha);
    const float savedX = x, savedY = y;
    const float savedScaleX = ScaleX, savedScaleY = ScaleY;
    // offx and offy shift the button only while it is drawn. Position, scale and rounding are
    // restored at the end.
    x += offx;
    y += offy;
    if (UseAlpha == 1) g.SetAlpha(Alpha);
    if (Caption) OldRoundedCoords = Caption->RoundCoords;

    const bool growing = ScaleOnMO > 1.0f;
    if (growing) {
        // Grows about its centre.
        x += static_cast<float>(w) * (1.0f - ScaleOnMO) / 2.0f;
        y += static_cast<float>(h) * (1.0f - ScaleOnMO) / 2.0f;
        ScaleX = ScaleOnMO;
        ScaleY = ScaleOnMO;
        // Coordinate rounding is turned off while scaling and restored from OldRoundedCoords
        // afterwards.
        if (Caption) Caption->RoundCoords = 0;
    }
    g.SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    // The words stand where the art had them, on the picture as drawn now.
    if (wordsCaption_) {
        // offx is taken off because DrawCaption adds it back. With wordsPlace_.x = 40 and a scale
        // of 1.1, the words sit 44 pixels right of the drawn left edge.
        Caption->X = x - offx + wordsPlace_.x * BaseScaleX * ScaleX;
        Caption->Y = y - offy + wordsPlace_.y * BaseScaleY * ScaleY;
    }

    const bool lit = GlowMode > 0 && Glow > 0;
    // Priority order: the pressed picture, then hover, focus or a lit fixed glow using the hover
    // picture, then disabled, then normal.
    if (MouseClickCounter > 0 && ImageMouseClick) {
        DrawPicture(ImageMouseClick, 0);
        DrawGlow(ImageMouseClick);
        // The pressed caption's offset grows with the hover scale.
        DrawCaption(CaptionDownColor, CaptionDownScale, CaptionDownOffsetX * ScaleOnMO,
                    CaptionDownOffsetY * ScaleOnMO);
    } else if (((MouseOver == 1 || KeyFocus == 1) && ImageMouseOver) || (FixedGlowOnMOUseMO == 1 && lit)) {
        // Reached through FixedGlowOnMOUseMO without a hover picture, so it falls back to the
        // normal one.
        DrawPicture(ImageMouseOver ? ImageMouseOver : image, frame);
        if (FixedGlowOnMO == 1 || AutoGlowOnMO == 1) DrawGlow(ImageMouseOver ? ImageMouseOver : image);
        DrawCaption(Caption ? Caption->InverseColor : nullptr, 1.0f, 0, 0);
    } else if (Disabled == 1) {
        // A button without a disabled picture keeps its normal one rather
        // than vanishing.
        DrawPicture(ImageDisabled ? ImageDisabled : image, ImageDisabled ? 0 : frame);
        DrawCaption(CaptionDisabledColor, 1.0f, 0, 0);
    } else {
        DrawPicture(image, frame);
        DrawGlow(image);
        DrawCaption(nullptr, 1.0f, 0, 0);
    }

    x = savedX;
    y = savedY;
    if (UseAlpha == 1) g.SetAlpha(1.0f);
    ScaleX = savedScaleX;
    ScaleY = savedScaleY;
    g.SetScale(1.0f, 1.0f);
    if (Caption) Caption->RoundCoords = OldRoundedCoords;
    return 1;
}
