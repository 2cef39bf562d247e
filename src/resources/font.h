#pragma once
#include <memory>
#include <string>

#include "resources/font_style.h"

class ImageFont;

// How a piece of text looks: font, colour, alternative colour and shadow.
// Bitmap fonts are not used by this game; every text is an image font.
class TFont {
public:
    TFont() = default;
    virtual ~TFont() = default;

    std::shared_ptr<TColor> Color;
    // Marks a fixed-width font: text inputs then show place-holder dots.
    int FixedWidth = 0;
    std::shared_ptr<::ImageFont> ImageFont;
    std::shared_ptr<TColor> InverseColor;  // hovered buttons
    std::string Name;
    std::shared_ptr<TShadow> Shadow;       // null: drawn without shadow
    float H = 0;                           // text height, from CalcHeight

    static std::shared_ptr<TFont> Create(std::shared_ptr<::ImageFont> font, std::shared_ptr<TColor> colour,
                                         std::shared_ptr<TShadow> shadow, int fixedWidth,
                                         std::shared_ptr<TColor> inverseColour, const std::string& name);
    virtual void Init(std::shared_ptr<::ImageFont> font, std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow,
                      int fixedWidth, std::shared_ptr<TColor> inverseColour, const std::string& name);
    // Selects the font for drawing, applies the colour, and makes the shadow
    // the text shadow with TextAlpha at the colour's alpha.
    virtual void Apply();
    // The same with another colour; a null colour leaves the drawing colour.
    virtual void ApplyCustomColor(const std::shared_ptr<TColor>& colour);
    // The inverse colour (when set) and the font; the shadow stays as it is.
    virtual void ApplyInverse();
    virtual void ApplyScale(float scale);
    virtual void RestoreScale();
    // H = the font's line height; returns it.
    virtual float CalcHeight();
    virtual void Kill();

protected:
    void SelectFont() const;
};
