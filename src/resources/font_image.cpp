/*
 * Draws text with FreeType faces held in memory, making one image per glyph on first use and
 * caching it by glyph index. A code point missing from a face is looked up in the fallback faces
 * in order, and a no-break space falls back to a space; measuring and drawing make the same
 * choice. Metrics only loads glyphs, while Render also rasterises them, and both cap the sizes a
 * damaged font claims. At or above kDetailScale, a copy of the face at the larger pixel size draws
 * the glyphs.
 */
#include "resources/font_image.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "platform/utf8.h"

namespace {

// FreeType is started once for the whole program, on the first font.
FT_Library Library()
{
    // The lambda runs once. If FreeType fails to start, every later call returns null and Load
    // gives no font.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// Coverage of one bitmap row position, 0 … 255, whatever FreeType's format.
uint8_t Coverage(const FT_Bitmap& bitmap, unsigned x, unsigned y)
{
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        // Monochrome rows hold eight pixels in a byte, highest bit first: x = 10 reads byte 1 with
        // the mask 0x20.
        return (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
    case FT_PIXEL_MODE_GRAY:
        if (bitmap.num_grays == 256) return row[x];
        // Fewer grey levels are stretched to 0 … 255: with num_grays 4, the value 3 gives 255 and
        // the value 1 gives 85.
        return static_cast<uint8_t>(row[x] * 255 / (bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1));
    default:
        return 0;
    }
}

bool IsNoBreakSpace(uint32_t codePoint) { return codePoint == 0xA0 || codePoint == 0x202F; }

}  // namespace

ImageFont::~ImageFont()
{
    if (face_ != nullptr) FT_Done_Face(face_);
}

std::shared_ptr<ImageFont> ImageFont::Load(std::span<const uint8_t> bytes, int size, int style)
{
    return Load(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), size, style);
}

std::shared_ptr<ImageFont> ImageFont::Load(std::shared_ptr<const std::vector<uint8_t>> bytes, int size, int style)
{
    FT_Library library = Library();
    if (library == nullptr || !bytes || bytes->empty()) return nullptr;
    std::shared_ptr<ImageFont> font(new ImageFont());
    // FreeType reads a memory face from the caller's buffer for the face's whole life, so the font
    // keeps a share of that buffer.
    font->buffer_ = std::move(bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font->buffer_->data(), static_cast<FT_Long>(font->buffer_->size()), 0, &face) !=
        0) {
        return nullptr;
    }
    // Stored at once, so the destructor frees the face on every later return of null.
    font->face_ = face;
    while (size > 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) --size;
    // The loop above steps down one pixel at a time until the face accepts a size, as a face with
    // only fixed sizes needs. If no size is accepted, the result is null.
    if (size <= 0) return nullptr;
    font->size_ = size;
    font->style_ = style;
    // FreeType's metrics are 26.6 fixed point: shifting right by 6 gives whole pixels, so 1088
    // becomes 17.
    font->height_ = static_cast<int>(face->size->metrics.height >> 6);
    font->ascender_ = static_cast<int>(face->size->metrics.ascender >> 6);
    font->descender_ = static_cast<int>(face->size->metrics.descender >> 6);
    font->glyphs_.resize(static_cast<size_t>(face->num_glyphs > 0 ? face->num_glyphs : 0));
    return font;
}

uint32_t ImageFont::GlyphIndex(uint32_t codePoint) const
{
    return FT_Get_Char_Index(face_, codePoint);
}

ImageFont::Glyph& ImageFont::Metrics(uint32_t index)
{
    static Glyph missing;
    if (index >= glyphs_.size()) return missing;
    Glyph& glyph = glyphs_[index];
    if (!glyph.loaded) {
        // Marked before the load, so a glyph FreeType rejects is not tried again.
        glyph.loaded = true;
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0) {
            // Kept within what a glyph of this size can take, so a damaged
            // font cannot make a line's width overflow.
            const long advance = face_->glyph->advance.x >> 6;
            // For size 12 the cap is 16 × 12 + 256 = 448 pixels; a negative advance counts as 0.
            glyph.advance = static_cast<int>(std::clamp(advance, 0L, 16L * size_ + 256));
        }
    }
    return glyph;
}

platform::Image* ImageFont::Render(platform::Graphics& graphics, uint32_t index)
{
    Glyph& glyph = Metrics(index);
    if (index >= glyphs_.size()) return nullptr;
    if (!glyph.rendered) {
        // Set before any step can fail. A failed glyph then stays without an image, and later
        // calls return null at once.
        glyph.rendered = true;
        // Loaded again because the face has a single glyph slot, which other loads may have filled
        // since Metrics ran.
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return nullptr;
        // A damaged font can claim glyphs of absurd size; no glyph of a
        // font this size can honestly be larger than this.
        const long limit = 16L * size_ + 256;
        const FT_Glyph_Metrics& metrics = face_->glyph->metrics;
        if (metrics.width / 64 > limit || metrics.height / 64 > limit || metrics.width < 0 || metrics.height < 0) {
            return nullptr;
        }
        if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // An empty bitmap, such as a space, gives no image; the pen still advances by Metrics.
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.width > static_cast<unsigned>(limit) ||
            bitmap.rows > static_cast<unsigned>(limit)) {
            return nullptr;
        }
        // White with the coverage as alpha, so the drawing colour tints it.
        platform::Pixmap pixmap(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            for (unsigned x = 0; x < bitmap.width; ++x) {
                uint8_t* p = pixmap.At(static_cast<int>(x), static_cast<int>(y));
                p[0] = p[1] = p[2] = 255;
                p[3] = Coverage(bitmap, x, y);
            }
        }
        // Only a font loaded with kFontSmooth gets filtered, mipmapped glyph images.
        int flags = (style_ & kFontSmooth) ? platform::kImageFiltered | platform::kImageMipmapped : 0;
        glyph.image = graphics.CreateImage(pixmap, flags);
        if (glyph.image) ++rendered_;
    }
    return glyph.image.get();
}

const platform::Image* ImageFont::CachedGlyphImage(uint32_t codePoint) const
{
    // Only reads images already made and renders none, so a glyph not yet drawn gives null.
    uint32_t index = GlyphIndex(codePoint);
    if (index == 0)
        for (const auto& fallback : fallbacks_)
            if (fallback->GlyphIndex(codePoint) != 0) return fallback->CachedGlyphImage(codePoint);
    return index < glyphs_.size() ? glyphs_[index].image.get() : nullptr;
}

void ImageFont::SetFallbacks(std::vector<std::shared_ptr<ImageFont>> fallbacks)
{
    fallbacks_ = std::move(fallbacks);
    // The enlarged sizes take the fallbacks' enlarged sizes when next drawn.
    enlarged_.clear();
}

void ImageFont::PreferFallbacksFor(const std::string& language)
{
    // Faces tagged with the language move to the front, and the rest keep their order. FaceFor
    // takes the first fallback that has the glyph, so the tagged faces win.
    std::stable_partition(fallbacks_.begin(), fallbacks_.end(),
                          [&](const std::shared_ptr<ImageFont>& face) { return face->languageTag_ == language; });
    enlarged_.clear();
}

bool ImageFont::HasGlyph(uint32_t codePoint) const
{
    if (GlyphIndex(codePoint) != 0) return true;
    for (const auto& fallback : fallbacks_)
        if (fallback->GlyphIndex(codePoint) != 0) return true;
    // A no-break space counts as present when a space is, through the same fallback search.
    return IsNoBreakSpace(codePoint) && HasGlyph(' ');
}

std::pair<ImageFont*, uint32_t> ImageFont::FaceFor(uint32_t codePoint)
{
    // Index 0 is FreeType's missing glyph. When neither a fallback nor the space rule applies,
    // that glyph is what gets measured and drawn.
    const uint32_t index = GlyphIndex(codePoint);
    if (index == 0) {
        for (const auto& fallback : fallbacks_)
            if (const uint32_t other = fallback->GlyphIndex(codePoint); other != 0) return {fallback.get(), other};
        // French puts a no-break space before its colons and question
        // marks; a face without one draws a space there.
        if (IsNoBreakSpace(codePoint)) return FaceFor(' ');
    }
    return {this, index};
}

int ImageFont::TextWidth(std::string_view text)
{
    // Uses the same FaceFor choice as Draw, so the measured width of a line matches the drawn one.
    int width = 0;
    for (uint32_t codePoint : platform::DecodeUtf8(text)) {
        const auto [face, index] = FaceFor(codePoint);
        width += face->Metrics(index).advance;
    }
    return width;
}

ImageFont* ImageFont::Enlarged(float scale) { return EnlargedShared(scale).get(); }

std::shared_ptr<ImageFont> ImageFont::EnlargedShared(float scale)
{
    // A size_ of 16 at scale 1.5 gives 24; the cache is keyed by this requested size.
    const int size = static_cast<int>(std::lround(size_ * scale));
    auto found = enlarged_.find(size);
    if (found == enlarged_.end()) {
        auto font = Load(buffer_, size, style_);
        // A face with fixed sizes may not go larger: this size draws then.
        if (font && font->size_ <= size_) font = nullptr;
        if (font) {
            // Each fallback is enlarged by the same scale; a fallback that cannot grow is left
            // out.
            std::vector<std::shared_ptr<ImageFont>> fallbacks;
            for (const auto& fallback : fallbacks_)
                if (auto enlarged = fallback->EnlargedShared(scale)) fallbacks.push_back(std::move(enlarged));
            font->fallbacks_ = std::move(fallbacks);
        }
        // A null entry is cached too, so a face that cannot grow is not reloaded on each call;
        // Draw then uses this size.
        found = enlarged_.emplace(size, std::move(font)).first;
    }
    return found->second;
}

std::vector<int> ImageFont::EnlargedSizes() const
{
    std::vector<int> sizes;
    for (const auto& [size, font] : enlarged_)
        if (font) sizes.push_back(font->size_);
    return sizes;
}

void ImageFont::DrawEnlarged(platform::Graphics& graphics, ImageFont& fine, std::string_view text, float x, float y)
{
    // The finer glyphs are drawn shrunk by the ratio of the sizes, which the
    // enlarged output undoes: each lands pixel for pixel. Pen positions and
    // the baseline come from this size, so text measured here fits as drawn.
    const float ratio = static_cast<float>(fine.size_) / static_cast<float>(size_);
    float scaleX = 1, scaleY = 1;
    graphics.GetScale(scaleX, scaleY);
    // With ratio 24 / 16 = 1.5 and a scale of 1, drawing runs at 1 / 1.5, which the output's 1.5
    // enlargement undoes.
    graphics.SetScale(scaleX / ratio, scaleY / ratio);
    const float baseline = static_cast<float>(ascender_) * ratio;
    int pen = 0;
    for (uint32_t codePoint : platform::DecodeUtf8(text)) {
        const auto [face, index] = FaceFor(codePoint);
        const auto [fineFace, fineIndex] = fine.FaceFor(codePoint);
        if (platform::Image* image = fineFace->Render(graphics, fineIndex)) {
            const Glyph& glyph = fineFace->glyphs_[fineIndex];
            // The handle is in fine pixels: a pen of 10 here becomes 15 at ratio 1.5, plus the
            // fine glyph's left bearing.
            image->SetHandle(-(static_cast<float>(pen) * ratio + static_cast<float>(glyph.left)),
                             -(baseline - static_cast<float>(glyph.top)));
            graphics.DrawImage(*image, x, y);
        }
        pen += face->Metrics(index).advance;
    }
    graphics.SetScale(scaleX, scaleY);
}

void ImageFont::Draw(platform::Graphics& graphics, std::string_view text, float x, float y)
{
    const float scale = graphics.OutputScale();
    // Below the threshold, or when no larger face can be had, the glyphs are drawn at this size
    // and scaled.
    if (scale >= platform::kDetailScale) {
        if (ImageFont* fine = Enlarged(scale)) {
            DrawEnlarged(graphics, *fine, text, x, y);
            return;
        }
    }
    int pen = 0;
    for (uint32_t codePoint : platform::DecodeUtf8(text)) {
        const auto [face, index] = FaceFor(codePoint);
        if (platform::Image* image = face->Render(graphics, index)) {
            const Glyph& glyph = face->glyphs_[index];
            // The handle carries the glyph's place in the line, so the
            // drawing layer scales and turns the whole line about (x, y).
            image->SetHandle(static_cast<float>(-(pen + glyph.left)), static_cast<float>(-(ascender_ - glyph.top)));
            // With pen 30, left bearing 1, ascender 14 and glyph top 10, the glyph lands at (x +
            // 31, y + 4), where y is the top of the line.
            graphics.DrawImage(*image, x, y);
        }
        // The advance comes from the face that drew the glyph, which for a fallback may differ
        // from this face's.
        pen += face->Metrics(index).advance;
    }
}
