/*
 * Measures, wraps and draws a TLabel's text through the program-wide text functions. When the
 * label has no ImageFont of its own, measuring and wrapping first select the default font as the
 * global current one, so they change that selection. PreCalcWordWrap fills TextArray, TotalLines,
 * LineGap and H, which CalcHeight and Draw read, so it must run again after Text, WordWrap or
 * Scale change.
 */
#include "resources/font_label.h"

#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_image.h"
#include "resources/font_text.h"

std::shared_ptr<TLabel> TLabel::CreateSpecial(const std::string& text, float x, float y, int alignment, int wordWrap)
{
    auto label = std::make_shared<TLabel>();
    label->Text = text;
    label->X = x;
    label->Y = y;
    label->Alignment = alignment;
    label->WordWrap = wordWrap;
    label->Color = TColor::Create(255, 255, 255, 1.0f);
    return label;
}

int TLabel::FontHeight() const
{
    // Without its own font, the default font is made current program-wide and its height is read,
    // so even this const method changes the global selection.
    if (ImageFont) return ImageFont->Height();
    SetImageFont(nullptr);
    return TextHeight("");
}

float TLabel::CalcWidth()
{
    if (ImageFont) {
        W = static_cast<float>(ImageFont->TextWidth(Text));
    } else {
        SetImageFont(nullptr);
        W = static_cast<float>(TextWidth(Text));
    }
    // Example: a text 200 wide at Scale 0.5 leaves W at 200 and returns 100.
    return W * Scale;
}

float TLabel::CalcHeight()
{
    float height = WordWrap > 0 ? H : static_cast<float>(FontHeight());
    return height * Scale;
}

void TLabel::CalcSize()
{
    CalcWidth();
    CalcHeight();
}

void TLabel::AutoScale(float maxWidth)
{
    CalcWidth();
    // Only shrinks: a W of 400 against 300 gives Scale 0.75, and a text that fits leaves Scale as
    // it was, even when that is below 1.
    if (W > maxWidth) Scale = maxWidth / W;
}

void TLabel::PreCalcWordWrap()
{
    // WrapLines measures in the current font when given null, so the default is selected first.
    if (!ImageFont) SetImageFont(nullptr);
    TextArray = WrapLines(SplitLines(Text), WordWrap, ImageFont.get(), Scale);
    TotalLines = static_cast<int>(TextArray.size());
    // LineGap is reset to the font height here, so any SetLineGap has to come after this call.
    LineGap = FontHeight();
    H = static_cast<float>(TotalLines * LineGap);
}

void TLabel::SetLineGap(int gap)
{
    LineGap = gap;
    H = static_cast<float>(TotalLines * gap);
}

int TLabel::Draw(float offsetX, float offsetY, int applyColour)
{
    if (!Visible) return 0;
    platform::Graphics* graphics = platform::Get().graphics;
    float scaleX = 1, scaleY = 1;
    if (graphics != nullptr) graphics->GetScale(scaleX, scaleY);
    if (Scale != 1 && graphics != nullptr) graphics->SetScale(scaleX * Scale, scaleY * Scale);
    SelectFont();
    if (applyColour && Color) Color->Apply();
    if (WordWrap > 0) {
        int y = static_cast<int>(offsetY + Y);
        for (const auto& line : TextArray) {
            DrawTextLine(line, offsetX + X, static_cast<float>(y), applyColour);
            // Each step is scaled and truncated: Y 10, LineGap 20 and Scale 1.5 place the lines at
            // 10, 40 and 70.
            y = static_cast<int>(static_cast<float>(y) + static_cast<float>(LineGap) * Scale);
        }
    } else {
        float y = offsetY + Y;
        if (CentreVertically) y -= static_cast<float>(FontHeight()) / 2;
        DrawTextLine(Text, offsetX + X, y, applyColour);
    }
    if (graphics != nullptr) graphics->SetScale(scaleX, scaleY);
    TColor::Restore();
    return 1;
}

void TLabel::DrawTextLine(const std::string& text, float x, float y, int applyColour)
{
    if (!Shadow) {
        DrawTextAligned(text, x, y, 0, Alignment, RoundCoords);
        return;
    }
    Shadow->ApplyToText();
    // TextAlpha keeps the label's alpha after the call, and the shadow set above stays the
    // program-wide one.
    if (applyColour && Color) TextAlpha = Color->Alpha;
    DrawTextAligned(text, x, y, 1, Alignment, RoundCoords);
}
