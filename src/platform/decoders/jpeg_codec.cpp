// JPEG through libjpeg-turbo. Its error manager normally calls exit(); ours
// records the message and longjmps back to the reader, which keeps every
// C++ object with a destructor outside the jump's reach.
#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/decoders/decode_limits.h"
#include "platform/decoders/image_formats.h"

namespace platform::decoders {
namespace {

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are silent, except the one for data that ends early: libjpeg would
// pad the picture with grey, and a cut-off file should fail instead.
void JpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) JpegErrorExit(cinfo);
}

// A progressive file can hold thousands of tiny scans, each making the
// decoder walk the whole picture again; no real picture needs so many.
constexpr int kMaxJpegScans = 1000;

void JpegProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor) return;
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kMaxJpegScans) {
        auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many scans");
        std::longjmp(err->jump, 1);
    }
}

struct JpegContext {
    const uint8_t* data = nullptr;
    size_t size = 0;
    Pixmap pixmap;
    char message[JMSG_LENGTH_MAX] = {};
};

bool ReadJpeg(JpegContext& ctx)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegEmitMessage;
    if (setjmp(err.jump)) {
        std::memcpy(ctx.message, err.message, sizeof ctx.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, ctx.data, static_cast<unsigned long>(ctx.size));
    jpeg_read_header(&cinfo, TRUE);
    if (!ImageSizeAllowed(cinfo.image_width, cinfo.image_height)) {
        std::snprintf(ctx.message, sizeof ctx.message, "picture is too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4) {
        std::snprintf(ctx.message, sizeof ctx.message, "unexpected pixel layout");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    ctx.pixmap = Pixmap(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = ctx.pixmap.At(0, static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (cmyk) {
        // Adobe writes CMYK inverted: each stored value is 255 minus the ink.
        uint8_t* p = ctx.pixmap.pixels.data();
        for (size_t i = 0; i + 3 < ctx.pixmap.pixels.size(); i += 4, p += 4) {
            const int k = p[3];
            p[0] = static_cast<uint8_t>(p[0] * k / 255);
            p[1] = static_cast<uint8_t>(p[1] * k / 255);
            p[2] = static_cast<uint8_t>(p[2] * k / 255);
            p[3] = 255;
        }
    }
    return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Pixmap> DecodeJpeg(std::span<const uint8_t> bytes, std::string& error)
{
    JpegContext ctx;
    ctx.data = bytes.data();
    ctx.size = bytes.size();
    if (!ReadJpeg(ctx)) {
        error = std::string("JPEG: ") + ctx.message;
        return std::nullopt;
    }
    return std::move(ctx.pixmap);
}

}  // namespace platform::decoders
