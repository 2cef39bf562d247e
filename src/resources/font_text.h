#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ImageFont;

// Text drawing over the drawing layer (platform::Get().graphics). Text uses
// the layer's current colour, alpha, blend and scale and the font selected
// here; the functions that change that state say what they leave behind.

// The font text is drawn and measured with. Selecting null selects the
// default font (SetDefaultImageFont); with neither, text is not drawn and
// measures 0 wide and 0 high.
void SetImageFont(std::shared_ptr<ImageFont> font);
const std::shared_ptr<ImageFont>& CurrentImageFont();
void SetDefaultImageFont(std::shared_ptr<ImageFont> font);

// One line of UTF-8 text with its top-left at (x, y), in the current state.
void DrawText(std::string_view text, float x, float y);
// Unscaled width of the text in the current font.
int TextWidth(std::string_view text);
// Line height of the current font, whatever the text.
int TextHeight(std::string_view text);

// The program-wide text shadow of every shadowed text: offset and alpha.
struct TextShadowSetting {
    float X = 1.0f;
    float Y = 1.0f;
    float Alpha = 0.5f;
};
const TextShadowSetting& TextShadow();
void SetTextShadow(float x, float y, float alpha);
// Opacity of shadowed text; its shadow's alpha is multiplied by it.
extern float TextAlpha;

// Draws the text in black at the shadow offset with alpha shadow alpha ×
// TextAlpha, then in the current colour at (x, y) with alpha TextAlpha,
// alpha blended; `centred` takes half the text's width off x. Leaves the
// blend and colour as they were and the alpha at TextAlpha.
void DrawTextShadowed(float x, float y, std::string_view text, int centred);
// Each line as DrawTextShadowed, `lineHeight` apart (0: the text height).
void DrawTextLinesShadowed(float x, float y, const std::vector<std::string>& lines, int centred, int lineHeight);
// With `round` the position is rounded to whole pixels first.
void DrawTextExt(std::string_view text, float x, float y, int shadowed, int round);
// Alignment 0: x is the left edge, 1: the centre, 2: the right edge.
void DrawTextAligned(std::string_view text, float x, float y, int shadowed, int alignment, int round);
// Centred on x at the current scale; a vertical scale other than 1 keeps the
// text's middle where it would have been unscaled.
void DrawTextCentred(std::string_view text, float x, float y, int shadowed, int round);
// Right edge at x, at the current horizontal scale.
void DrawTextRight(std::string_view text, float x, float y, int shadowed, int round);
void DrawTextCentredScreen(std::string_view text, float y, int shadowed, int round);
// Every line of `text` shadowed, 25 pixels apart, in `font`. With `raise`
// the last line sits at y. An x of −1 centres each line on the screen.
void DrawTextBlock(std::string_view text, float x, float y, const std::shared_ptr<ImageFont>& font, int setWhite,
                   int raise, int round, int alignment);

// The lines of a text split at line feeds, a carriage return before a line
// feed dropped. An empty text has no lines; a final line feed adds no empty
// line.
std::vector<std::string> SplitLines(std::string_view text);
// Breaks every line at spaces into lines whose width in `font` (the current
// font when null) times `scale` stays within `width`. Runs of spaces between
// words count as one; a single word wider than the width stays whole; an
// empty line stays empty.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int width, ImageFont* font, float scale);
// The outline of the w × h rectangle at (x, y), one pixel wide, inside it.
void DrawBoxOutline(int x, int y, int w, int h);
