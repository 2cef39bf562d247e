/*
 * Holds the look of a text and pushes it into the drawing layer. Create builds through Init, which
 * ends in CalcHeight, so H is set from the start. The Apply methods set the colour, the text
 * shadow and the image font before text is drawn.
 */
#include "resources/font.h"

#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_image.h"
#include "resources/font_text.h"

std::shared_ptr<TFont> TFont::Create(std::shared_ptr<::ImageFont> font, std::shared_ptr<TColor> colour,
                                     std::shared_ptr<TShadow> shadow, int fixedWidth,
                                     std::shared_ptr<TColor> inverseColour, const std::string& name)
{
    auto made = std::make_shared<TFont>();
    made->Init(std::move(font), std::move(colour), std::move(shadow), fixedWidth, std::move(inverseColour), name);
    return made;
}

void TFont::Init(std::shared_ptr<::ImageFont> font, std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow,
                 int fixedWidth, std::shared_ptr<TColor> inverseColour, const std::string& name)
{
    ImageFont = std::move(font);
    Color = std::move(colour);
    Shadow = std::move(shadow);
    FixedWidth = fixedWidth;
    InverseColor = std::move(inverseColour);
    Name = name;
    CalcHeight();
}

void TFont::SelectFont() const
{
    SetImageFont(ImageFont);
}

void TFont::Apply()
{
    ApplyCustomColor(Color);
}

void TFont::ApplyCustomColor(const std::shared_ptr<TColor>& colour)
{
    if (colour) colour->Apply();
    if (Shadow) {
        Shadow->ApplyToText();
        // TextAlpha follows the colour only when there is both a shadow and a colour.
        if (colour) TextAlpha = colour->Alpha;
    }
    SelectFont();
}

void TFont::ApplyInverse()
{
    if (InverseColor) InverseColor->Apply();
    SelectFont();
}

void TFont::ApplyScale(float scale)
{
    // Does nothing while no drawing surface is installed.
    if (auto* graphics = platform::Get().graphics) graphics->SetScale(scale, scale);
}

void TFont::RestoreScale()
{
    if (auto* graphics = platform::Get().graphics) graphics->SetScale(1, 1);
}

float TFont::CalcHeight()
{
    if (ImageFont) {
        H = static_cast<float>(ImageFont->Height());
    } else {
        // Takes the height the drawing layer gives an empty text while no image font is selected.
        SetImageFont(nullptr);
        H = static_cast<float>(TextHeight(""));
    }
    return H;
}

void TFont::Kill()
{
    // Drops this font's shares of the face, colours and shadow; Name and H stay.
    ImageFont.reset();
    Color.reset();
    InverseColor.reset();
    Shadow.reset();
}
