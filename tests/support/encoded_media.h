/*
 * Encodes test pictures as JPEG through libjpeg and makes Ogg Vorbis tones through libvorbisenc,
 * returning each file as bytes held in memory. MakeJpeg feeds a pixmap's rows, one at a time, to a
 * compressor whose output buffer the library allocates and grows, then copies that buffer out.
 * MakeOgg generates float samples and pushes them through the Vorbis analysis and bitrate stages
 * into an Ogg stream, appending each page as it is produced.
 */
#pragma once
// JPEG and Ogg Vorbis files encoded in memory for tests. Programs that use
// MakeOgg link libvorbisenc (see tests/CMakeLists.txt).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <vorbis/vorbisenc.h>

#include "platform/pixmap.h"

namespace fixtures {

inline std::vector<uint8_t> MakeJpeg(const platform::Pixmap& p, int quality = 95)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest makes the library allocate and grow buffer and keep its length in size; both
    // are read only after jpeg_finish_compress, then copied into the vector and freed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(p.width);
    cinfo.image_height = static_cast<JDIMENSION>(p.height);
    // Four input components in the extended RGBA colour space let each pixmap row be passed as it
    // is; the encoder drops the fourth byte, so alpha never reaches the file.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    // jpeg_set_defaults bases its choices on in_color_space, so the colour space must be set
    // before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The const_cast only satisfies the library's non-const row type; the compressor only
        // reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(p.At(0, static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// A sine tone of `frames` frames at `rate`, one or two channels.
inline std::vector<uint8_t> MakeOgg(int channels, int rate, int frames)
{
    std::vector<uint8_t> out;
    // Each page is appended as its header followed by its body, the order in which an Ogg file
    // stores them.
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.2f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) append(page);

    int done = 0;
    bool eos = false;
    while (!eos) {
        // Samples go in as chunks of at most 1024 frames. For example, 2500 frames give chunks of
        // 1024, 1024 and 452, and the next pass, with n at 0, reports the end of input.
        const int n = std::min(1024, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = 0.5f * std::sin(static_cast<float>(done + i) * 0.05f * static_cast<float>(c + 1));
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        // Each finished block is analysed and passed to the bitrate manager, and each packet it
        // releases is paged out as soon as a page fills.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    append(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // Once the end of input has been written, any pages still held are flushed, and the loop
        // stops whether or not a page carried the end-of-stream flag.
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) {
                append(page);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    // Library state is released in the reverse order of its creation.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace fixtures
