// PNG through libpng. libpng reports errors by longjmp; the functions that
// call setjmp keep every C++ object with a destructor outside the jump's
// reach (in a context struct owned by the caller), so unwinding by longjmp
// skips nothing that needed cleaning up.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/decoders/decode_limits.h"
#include "platform/decoders/image_formats.h"
#include "platform/image_decoder.h"

namespace platform::decoders {
namespace {

struct PngReadContext {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    char message[256] = {};
    Pixmap pixmap;
    std::vector<png_bytep> rows;
};

void PngReadError(png_structp png, png_const_charp message)
{
    auto* ctx = static_cast<PngReadContext*>(png_get_error_ptr(png));
    std::snprintf(ctx->message, sizeof ctx->message, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* ctx = static_cast<PngReadContext*>(png_get_io_ptr(png));
    if (count > ctx->size - ctx->pos) png_error(png, "file is truncated");
    std::memcpy(out, ctx->data + ctx->pos, count);
    ctx->pos += count;
}

// Returns false with ctx.message set on any error. No C++ object with a
// destructor is created between setjmp and the end of this function.
bool ReadPng(PngReadContext& ctx)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, PngReadError, PngWarning);
    if (!png) {
        std::snprintf(ctx.message, sizeof ctx.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(ctx.message, sizeof ctx.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &ctx, PngReadBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!ImageSizeAllowed(width, height)) png_error(png, "picture is too large");
    // Deflate cannot expand its input more than about 1032 times; a header
    // that promises more rows than the file could hold is damaged, and
    // refusing it here keeps a small file from making us allocate a lot.
    const uint64_t rawBytes = uint64_t{png_get_rowbytes(png, info) + 1} * height;
    if (rawBytes > uint64_t{ctx.size} * 1100 + 65536) png_error(png, "file is too short for its picture size");

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected pixel layout");

    // These may throw std::bad_alloc; that unwinds normally, as no libpng
    // frame is on the stack here.
    ctx.pixmap = Pixmap(static_cast<int>(width), static_cast<int>(height));
    ctx.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) ctx.rows[y] = ctx.pixmap.At(0, static_cast<int>(y));
    png_read_image(png, ctx.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct PngWriteContext {
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows;
    bool failed = false;
};

void PngWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngWriteBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* ctx = static_cast<PngWriteContext*>(png_get_io_ptr(png));
    // No exception may cross libpng's C frames: catch it, then leave by
    // libpng's own error path once the handler has finished.
    try {
        ctx->out.insert(ctx->out.end(), data, data + count);
    } catch (...) {
        ctx->failed = true;
    }
    if (ctx->failed) png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

bool WritePng(PngWriteContext& ctx, const Pixmap& pixmap)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, PngWriteError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &ctx, PngWriteBytes, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixmap.width), static_cast<png_uint_32>(pixmap.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, ctx.rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return !ctx.failed;
}

}  // namespace

bool LooksLikePng(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<Pixmap> DecodePng(std::span<const uint8_t> bytes, std::string& error)
{
    PngReadContext ctx;
    ctx.data = bytes.data();
    ctx.size = bytes.size();
    if (!ReadPng(ctx)) {
        error = std::string("PNG: ") + ctx.message;
        return std::nullopt;
    }
    return std::move(ctx.pixmap);
}

}  // namespace platform::decoders

namespace platform {

std::optional<std::vector<uint8_t>> EncodePng(const Pixmap& pixmap)
{
    if (pixmap.Empty() || pixmap.pixels.size() != static_cast<size_t>(pixmap.width) * pixmap.height * 4)
        return std::nullopt;
    decoders::PngWriteContext ctx;
    ctx.rows.resize(static_cast<size_t>(pixmap.height));
    for (int y = 0; y < pixmap.height; ++y) ctx.rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixmap.At(0, y));
    if (!decoders::WritePng(ctx, pixmap)) return std::nullopt;
    return std::move(ctx.out);
}

}  // namespace platform
