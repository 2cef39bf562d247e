/*
 * Sizes texts to the widths the screens allow, measuring every line with the font's TextWidth at
 * scale 1. FitScale gives the shrink factor for one line. DrawTextBlockFitted draws each line
 * either as usual or under a temporarily reduced graphics scale. FitBlock tries each candidate
 * size in turn, first with the text's own line breaks and then with the lines joined into one
 * paragraph and wrapped again.
 */
#include "resources/text_fit.h"

#include <algorithm>

#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "resources/font_image.h"
#include "resources/font_text.h"

namespace {

bool EndsUnspaced(const std::string& text)
{
    const auto points = platform::DecodeUtf8(text);
    // Only the last code point is tested against U+3000; an empty text counts as ending spaced.
    return !points.empty() && points.back() >= 0x3000;
}

// The text's lines as one paragraph: joined by a space, or by nothing
// next to a character of the scripts written without spaces.
std::string OneParagraph(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        // A space goes in only when the text so far ends below U+3000 and the new line starts
        // below it: "Well" and "done" give "Well done", while a line ending in U+3002 is joined
        // directly.
        if (!text.empty() && !EndsUnspaced(text) && platform::DecodeUtf8(line).front() < 0x3000) text += ' ';
        text += line;
    }
    return text;
}

bool LinesFit(ImageFont& font, const std::vector<std::string>& lines, float width)
{
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return static_cast<float>(font.TextWidth(line)) <= width; });
}

}  // namespace

float FitScale(ImageFont& font, std::string_view line, float width)
{
    const int measured = font.TextWidth(line);
    // Example: a line measuring 400 in a width of 300 gives 0.75; a line that fits, or measures 0,
    // gives 1.
    return measured > 0 && static_cast<float>(measured) > width ? width / static_cast<float>(measured) : 1.0f;
}

void DrawTextBlockFitted(std::string_view text, float x, float y, const std::shared_ptr<ImageFont>& font, int raise,
                         int alignment, float width, int round)
{
    platform::Graphics* graphics = platform::GraphicsOrNull();
    if (text.empty() || graphics == nullptr || !font) return;
    SetImageFont(font);
    const std::vector<std::string> lines = SplitLines(text);
    constexpr float kLineGap = 25;
    // Raising moves the first line up so the block's last line sits at y: three lines start 50
    // higher.
    if (raise && !lines.empty()) y -= static_cast<float>(lines.size() - 1) * kLineGap;
    if (x == -1) {
        x = static_cast<float>(ScreenWidth) / 2;
        alignment = 1;
    }
    for (const auto& line : lines) {
        const float scale = FitScale(*font, line, width);
        if (scale >= 1.0f) {
            DrawTextAligned(line, x, y, 1, alignment, round);
        } else {
            float scaleX = 1, scaleY = 1;
            // The current scale is kept and multiplied, so an outer scale still applies, and it is
            // restored after the line so later drawing is not shrunk.
            graphics->GetScale(scaleX, scaleY);
            graphics->SetScale(scaleX * scale, scaleY * scale);
            const float drawn = static_cast<float>(font->TextWidth(line)) * scale;
            const float left = alignment == 1 ? x - drawn / 2 : alignment == 2 ? x - drawn : x;
            // The smaller line moves down by half the height it loses, keeping its row's middle:
            // height 30 at scale 0.8 moves it 3 down.
            const float top = y + static_cast<float>(font->Height()) * (1 - scale) / 2;
            DrawTextExt(line, left, top, 1, 0);
            graphics->SetScale(scaleX, scaleY);
        }
        y += kLineGap;
    }
}

FittedBlock FitBlock(std::string_view text, float width, int height, const std::vector<BlockSize>& sizes)
{
    FittedBlock fitted;
    const std::vector<std::string> own = SplitLines(text);
    for (const BlockSize& size : sizes) {
        if (!size.font) continue;
        // The number of lines the box holds, with lineHeight held at 1 or more against a division
        // by zero: height 100 with lineHeight 25 gives 4; a negative height gives 0.
        const auto room = static_cast<size_t>(std::max(height / std::max(size.lineHeight, 1), 0));
        // Set on every pass, so when nothing fits the result carries the last usable size tried
        // and its wrapping.
        fitted.size = size;
        if (own.size() <= room && LinesFit(*size.font, own, width)) {
            fitted.lines = own;
            fitted.fits = true;
            return fitted;
        }
        fitted.lines = WrapLines({OneParagraph(own)}, static_cast<int>(width), size.font.get(), 1.0f);
        // The wrapped lines are measured again rather than assumed to fit the width.
        if (fitted.lines.size() <= room && LinesFit(*size.font, fitted.lines, width)) {
            fitted.fits = true;
            return fitted;
        }
    }
    return fitted;
}
