#pragma once
#include <memory>
#include <string>
#include <vector>

#include "resources/font.h"

// A positioned text: alignment, vertical centring, scale and word wrap.
// Labels measure and wrap only when asked (CalcSize, PreCalcWordWrap):
// callers run PreCalcWordWrap after changing Text or WordWrap.
class TLabel : public TFont {
public:
    int CentreVertically = 0;  // 1: Y is the vertical centre of the text
    int LineGap = 0;           // distance of wrapped lines
    float Scale = 1.0f;
    float X = 0, Y = 0;
    int RoundCoords = 1;       // 1: drawn at whole pixels
    int Visible = 1;
    float W = 0;               // unscaled text width, from CalcWidth
    int Alignment = 0;         // 0: X is the left edge, 1: the centre, 2: the right edge
    std::string Text;
    std::vector<std::string> TextArray;  // the wrapped lines
    int TotalLines = 0;
    int WordWrap = 0;          // wrap width in pixels; 0: one line

    // A white label; its font is given afterwards with Init.
    static std::shared_ptr<TLabel> CreateSpecial(const std::string& text, float x, float y, int alignment, int wordWrap);

    // W = the unscaled width of Text; returns it scaled.
    float CalcWidth();
    // The height of the text (one line, or all wrapped lines), scaled.
    float CalcHeight() override;
    void CalcSize();
    // Shrinks Scale so the text is at most `maxWidth` wide.
    void AutoScale(float maxWidth);
    void PreCalcWordWrap();
    void SetLineGap(int gap);
    // Draws at the label's position plus the offset; returns 0 when hidden,
    // else 1. Leaves the scale as it was and white at alpha 1.
    int Draw(float offsetX, float offsetY, int applyColour);
    void DrawTextLine(const std::string& text, float x, float y, int applyColour);

private:
    int FontHeight() const;
};
