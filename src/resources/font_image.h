#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Graphics;
class Image;
}  // namespace platform
struct FT_FaceRec_;

// Style bits of an image font.
enum ImageFontStyle : int {
    kFontSmooth = 4,  // glyph images are filtered and mip-mapped
};

// A TrueType (or any FreeType-readable) font rendered at one pixel size.
// Glyphs are rasterised the first time they are drawn and kept as images of
// the drawing layer; measuring text only loads their metrics. Where the
// drawing layer shows the area enlarged kDetailScale times or more, glyphs
// are rasterised at the enlarged pixel size instead (one font kept per size
// drawn) and placed by this size's metrics, so lines keep their width.
class ImageFont {
public:
    ~ImageFont();
    ImageFont(const ImageFont&) = delete;
    ImageFont& operator=(const ImageFont&) = delete;

    // The font in `bytes` (copied: the font keeps its own buffer) at `size`
    // pixels. When the face cannot take that size, the next smaller one is
    // tried, down to 1. Null when FreeType cannot start, the bytes are empty
    // or not a font, or no size from `size` down to 1 can be set.
    static std::shared_ptr<ImageFont> Load(std::span<const uint8_t> bytes, int size, int style);
    // The same without a copy: the font shares `bytes` and keeps them alive,
    // so one buffer serves every size of a face. Null bytes give null.
    static std::shared_ptr<ImageFont> Load(std::shared_ptr<const std::vector<uint8_t>> bytes, int size, int style);

    int Size() const { return size_; }      // the pixel size actually set
    int Style() const { return style_; }
    int Height() const { return height_; }  // line height in whole pixels
    int Ascender() const { return ascender_; }
    int Descender() const { return descender_; }  // negative below the baseline
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Glyph images made so far.
    int RenderedGlyphs() const { return rendered_; }
    // The image of a character's glyph once it has been drawn, else null.
    const platform::Image* CachedGlyphImage(uint32_t codePoint) const;

    // The pixel sizes the font has been drawn at besides its own, smallest
    // first.
    std::vector<int> EnlargedSizes() const;

    // Faces that draw the characters this one lacks (Japanese and Chinese
    // beside a Latin face), each at this font's size, tried in order. A
    // character no face has is drawn with this face's missing-glyph box.
    void SetFallbacks(std::vector<std::shared_ptr<ImageFont>> fallbacks);
    const std::vector<std::shared_ptr<ImageFont>>& Fallbacks() const { return fallbacks_; }
    // The language a fallback face is drawn for ("ja", "zh_CN"); empty for
    // a face of every language.
    void SetLanguageTag(std::string tag) { languageTag_ = std::move(tag); }
    const std::string& LanguageTag() const { return languageTag_; }
    // Puts the fallbacks made for `language` first: Japanese and Chinese
    // share characters but not their shapes.
    void PreferFallbacksFor(const std::string& language);
    // Whether this face or one of its fallbacks has a glyph for the character.
    bool HasGlyph(uint32_t codePoint) const;

    // Width of a line of UTF-8 text: the sum of its glyphs' advances.
    int TextWidth(std::string_view text);
    // Draws a line of UTF-8 text with its top-left at (x, y), using the
    // drawing layer's colour, alpha, blend, scale and rotation; scaling and
    // rotation turn about (x, y).
    void Draw(platform::Graphics& graphics, std::string_view text, float x, float y);

private:
    struct Glyph {
        bool loaded = false;
        bool rendered = false;
        int advance = 0;
        int left = 0;  // from the pen position to the bitmap's left edge
        int top = 0;   // from the baseline up to the bitmap's top edge
        std::shared_ptr<platform::Image> image;  // null for blank glyphs
    };

    ImageFont() = default;
    uint32_t GlyphIndex(uint32_t codePoint) const;
    // The face that draws the character (this one or a fallback) and the
    // glyph's index in it.
    std::pair<ImageFont*, uint32_t> FaceFor(uint32_t codePoint);
    std::shared_ptr<ImageFont> EnlargedShared(float scale);
    Glyph& Metrics(uint32_t index);
    platform::Image* Render(platform::Graphics& graphics, uint32_t index);
    // The font at this size enlarged `scale` times, loaded on first use;
    // null when the face cannot be set larger than this size.
    ImageFont* Enlarged(float scale);
    void DrawEnlarged(platform::Graphics& graphics, ImageFont& fine, std::string_view text, float x, float y);

    std::shared_ptr<const std::vector<uint8_t>> buffer_;  // the face reads from it, so it outlives the face
    FT_FaceRec_* face_ = nullptr;
    int size_ = 0;
    int style_ = 0;
    int height_ = 0;
    int ascender_ = 0;
    int descender_ = 0;
    int rendered_ = 0;
    std::vector<Glyph> glyphs_;
    std::map<int, std::shared_ptr<ImageFont>> enlarged_;  // by pixel size; null where none can be had
    std::vector<std::shared_ptr<ImageFont>> fallbacks_;
    std::string languageTag_;
};
