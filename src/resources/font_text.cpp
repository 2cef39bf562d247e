/*
 * Keeps three pieces of program-wide text state (the current font, the default font and the text
 * shadow) and draws and measures through them. The aligning functions take a left edge from the
 * unscaled text width times the layer's scale, then go through DrawTextExt for rounding to
 * DrawTextShadowed or DrawText, which calls ImageFont::Draw. SplitLines and WrapLines turn a text
 * into display lines: spaced scripts break at spaces, Japanese or Chinese lines between
 * characters, each candidate line measured in the given or current font.
 */
#include "resources/font_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/globals.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "resources/font_image.h"

float TextAlpha = 1.0f;

namespace {

// SetImageFont(nullptr) copies the default into this, so a default set later is seen only after
// the next selection.
std::shared_ptr<ImageFont> currentFont;
std::shared_ptr<ImageFont> defaultFont;
TextShadowSetting textShadow;

float Round(float value)
{
    // Halves round upwards: 2.5 gives 3, and -2.5 gives -2.
    return std::floor(value + 0.5f);
}

}  // namespace

void SetImageFont(std::shared_ptr<ImageFont> font)
{
    currentFont = font ? std::move(font) : defaultFont;
}

const std::shared_ptr<ImageFont>& CurrentImageFont()
{
    return currentFont;
}

void SetDefaultImageFont(std::shared_ptr<ImageFont> font)
{
    defaultFont = std::move(font);
}

void DrawText(std::string_view text, float x, float y)
{
    if (currentFont && platform::GraphicsOrNull() != nullptr) currentFont->Draw(*platform::GraphicsOrNull(), text, x, y);
}

int TextWidth(std::string_view text)
{
    return currentFont ? currentFont->TextWidth(text) : 0;
}

int TextHeight(std::string_view)
{
    return currentFont ? currentFont->Height() : 0;
}

const TextShadowSetting& TextShadow()
{
    return textShadow;
}

void SetTextShadow(float x, float y, float alpha)
{
    textShadow = {x, y, alpha};
}

void DrawTextShadowed(float x, float y, std::string_view text, int centred)
{
    platform::Graphics* graphics = platform::GraphicsOrNull();
    if (graphics == nullptr) return;
    if (centred) x -= static_cast<float>(TextWidth(text)) / 2;
    platform::BlendMode blend = graphics->GetBlend();
    int r = 255, g = 255, b = 255;
    graphics->GetColor(r, g, b);
    graphics->SetBlend(platform::BlendMode::Alpha);
    graphics->SetColor(0, 0, 0);
    // Example: shadow alpha 0.5 and TextAlpha 0.8 draw the shadow at 0.4.
    graphics->SetAlpha(textShadow.Alpha * TextAlpha);
    DrawText(text, x + textShadow.X, y + textShadow.Y);
    graphics->SetColor(r, g, b);
    graphics->SetAlpha(TextAlpha);
    DrawText(text, x, y);
    graphics->SetBlend(blend);
}

void DrawTextLinesShadowed(float x, float y, const std::vector<std::string>& lines, int centred, int lineHeight)
{
    // TextHeight ignores its argument, so this is the current font's line height.
    if (lineHeight == 0) lineHeight = TextHeight("ABCXYZ");
    for (const auto& line : lines) {
        DrawTextShadowed(x, y, line, centred);
        y += static_cast<float>(lineHeight);
    }
}

void DrawTextExt(std::string_view text, float x, float y, int shadowed, int round)
{
    if (round) {
        x = Round(x);
        y = Round(y);
    }
    if (shadowed) {
        DrawTextShadowed(x, y, text, 0);
    } else {
        DrawText(text, x, y);
    }
}

void DrawTextAligned(std::string_view text, float x, float y, int shadowed, int alignment, int round)
{
    switch (alignment) {
    case 1:
        DrawTextCentred(text, x, y, shadowed, round);
        break;
    case 2:
        DrawTextRight(text, x, y, shadowed, round);
        break;
    // Any alignment other than 1 or 2 draws left-aligned.
    default:
        DrawTextExt(text, x, y, shadowed, round);
        break;
    }
}

void DrawTextCentred(std::string_view text, float x, float y, int shadowed, int round)
{
    float scaleX = 1, scaleY = 1;
    if (platform::GraphicsOrNull() != nullptr) platform::GraphicsOrNull()->GetScale(scaleX, scaleY);
    float width = static_cast<float>(TextWidth(text)) * scaleX;
    if (scaleY != 1) {
        float height = static_cast<float>(TextHeight(text));
        // Example: a height of 20 at vertical scale 2 draws 40 high, so y moves up by 10.
        y -= (height * scaleY - height) / 2;
    }
    x -= width / 2;
    DrawTextExt(text, x, y, shadowed, round);
}

void DrawTextRight(std::string_view text, float x, float y, int shadowed, int round)
{
    // Here rounding comes before the width is taken off and DrawTextExt is told not to round, so a
    // scaled width can leave x fractional.
    if (round) {
        x = Round(x);
        y = Round(y);
    }
    // Scaled text must end at x too, so its drawn width counts.
    float scaleX = 1, scaleY = 1;
    if (platform::GraphicsOrNull() != nullptr) platform::GraphicsOrNull()->GetScale(scaleX, scaleY);
    x -= static_cast<float>(TextWidth(text)) * scaleX;
    DrawTextExt(text, x, y, shadowed, 0);
}

void DrawTextCentredScreen(std::string_view text, float y, int shadowed, int round)
{
    DrawTextCentred(text, ScreenWidth / 2.0f, y, shadowed, round);
}

void DrawTextBlock(std::string_view text, float x, float y, const std::shared_ptr<ImageFont>& font, int setWhite,
                   int raise, int round, int alignment)
{
    // An empty text returns before any font is selected, so the current font stays as it was.
    if (text.empty()) return;
    if (setWhite && platform::GraphicsOrNull() != nullptr) platform::GraphicsOrNull()->SetColor(255, 255, 255);
    // The selection persists after the call; a null font selects the default.
    SetImageFont(font);
    const std::vector<std::string> lines = SplitLines(text);
    constexpr float kLineGap = 25;
    // Raising puts the last line at y: three lines at y 100 start at 50.
    if (raise && !lines.empty()) y -= static_cast<float>(lines.size() - 1) * kLineGap;
    for (const auto& line : lines) {
        // An x of -1 means screen centring, not a position.
        if (x == -1) {
            DrawTextCentredScreen(line, y, 1, round);
        } else {
            DrawTextAligned(line, x, y, 1, alignment, round);
        }
        y += kLineGap;
    }
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Example: a, CR, LF, b, LF gives the lines a and b; two line feeds alone give two empty
    // lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        size_t cut = end;
        // Only a carriage return just before a line feed is dropped; one at the very end of the
        // text stays in the last line.
        if (cut > start && text[cut - 1] == '\r') --cut;
        lines.emplace_back(text.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

namespace {

// A piece of a line that wrapping keeps whole, and whether a space stood
// before it.
struct LineToken {
    std::string text;
    bool afterSpace = true;
};

// Kana, CJK ideographs and their punctuation, written without spaces.
bool IsUnspacedScript(uint32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that never begin a line in Japanese or Chinese: they stay with the
// character before them.
bool StaysWithPrevious(uint32_t c)
{
    static constexpr uint32_t kMarks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF09,
                                          0x300D, 0x300F, 0x3011, 0x3009, 0x300B, 0x201D, 0x2026, 0x30FC, 0x3005};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

bool ContainsUnspacedScript(const std::string& line)
{
    // One such character anywhere switches the whole line to per-character tokens.
    for (uint32_t c : platform::DecodeUtf8(line))
        if (IsUnspacedScript(c)) return true;
    return false;
}

// The words between single spaces, as the spaced scripts break.
std::vector<LineToken> SpacedTokens(const std::string& line)
{
    std::vector<LineToken> words;
    size_t start = 0;
    while (true) {
        size_t space = line.find(' ', start);
        // Consecutive spaces give empty words, and an empty line gives one empty word, never an
        // empty list.
        words.push_back({line.substr(start, space == std::string::npos ? std::string::npos : space - start), true});
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

// Each unspaced character a token of its own (with the marks that follow
// it); runs of other characters (numbers, Latin words) stay whole.
std::vector<LineToken> UnspacedTokens(const std::string& line)
{
    std::vector<LineToken> tokens;
    bool space = false;
    bool lastUnspaced = false;
    for (uint32_t c : platform::DecodeUtf8(line)) {
        if (c == ' ') {
            space = true;
            continue;
        }
        const bool unspaced = IsUnspacedScript(c);
        // Spaces are dropped and only recorded for the next token. A Latin run grows until a space
        // or unspaced character; a mark with no space before it joins the previous token. Example:
        // ab, two ideographs and a mark give ab, the first ideograph, and the second with the
        // mark.
        const bool joins = !tokens.empty() && !space &&
                           ((unspaced && StaysWithPrevious(c)) || (!unspaced && !lastUnspaced));
        if (!joins) tokens.push_back({"", space});
        platform::AppendUtf8(tokens.back().text, c);
        space = false;
        lastUnspaced = unspaced;
    }
    // A line of only spaces still yields one token, since WrapLines reads front() without
    // checking.
    if (tokens.empty()) tokens.push_back({"", true});
    return tokens;
}

}  // namespace

std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int width, ImageFont* font, float scale)
{
    // A null font measures with whatever font is current when WrapLines runs.
    auto measure = [font](const std::string& text) {
        return font != nullptr ? font->TextWidth(text) : TextWidth(text);
    };
    std::vector<std::string> wrapped;
    for (const auto& input : lines) {
        if (input.empty()) {
            wrapped.emplace_back();
            continue;
        }
        // Double spaces (after a full stop, say) count as one.
        std::string line;
        for (size_t i = 0; i < input.size(); ++i) {
            line += input[i];
            if (input[i] == ' ' && i + 1 < input.size() && input[i + 1] == ' ') ++i;
        }
        // Japanese and Chinese leave no spaces between words: a line of
        // theirs may break between any two of their characters.
        std::vector<LineToken> words = ContainsUnspacedScript(line) ? UnspacedTokens(line) : SpacedTokens(line);
        // The first token starts the line however wide it is, so a single overlong token is never
        // split.
        std::string current = words.front().text;
        for (size_t i = 1; i < words.size(); ++i) {
            // A longer run of spaces leaves empty words: skip them, so no
            // text after such a run is lost.
            if (words[i].text.empty()) continue;
            std::string longer = current + (words[i].afterSpace ? " " : "") + words[i].text;
            // Widths are unscaled pixels times scale: a width of 100 at scale 2 allows 50 unscaled
            // pixels.
            if (static_cast<float>(measure(longer)) * scale > static_cast<float>(width)) {
                wrapped.push_back(current);
                // The new line starts with the token alone, so the space that stood before it is
                // dropped.
                current = words[i].text;
            } else {
                current = std::move(longer);
            }
        }
        wrapped.push_back(current);
    }
    return wrapped;
}

void DrawBoxOutline(int x, int y, int w, int h)
{
    platform::Graphics* graphics = platform::GraphicsOrNull();
    if (graphics == nullptr) return;
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    // Right and bottom are inclusive: x 0 with w 10 draws columns 0 to 9.
    const auto right = static_cast<float>(x + w - 1);
    const auto bottom = static_cast<float>(y + h - 1);
    graphics->DrawLine(left, top, right, top);
    graphics->DrawLine(right, top, right, bottom);
    graphics->DrawLine(right, bottom, left, bottom);
    graphics->DrawLine(left, bottom, left, top);
}
