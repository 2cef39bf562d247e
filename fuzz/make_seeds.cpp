// Writes a small starting corpus for each fuzzer: one well-formed file of
// every kind the decoders and the archive reader accept, so fuzzing starts
// from deep inside each format instead of from its magic number.
//
//   make_seeds OUTPUT_FOLDER
//
// makes OUTPUT_FOLDER/{image,sound,pak,text}/...
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/image_decoder.h"
#include "resources/pak_writer.h"
#include "support/encoded_media.h"
#include "support/media_fixtures.h"
#include "support/png_builder.h"
#include "resources/pak_bytes.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    platform::CreateDir(platform::ExtractDir(path), true);
    if (platform::WriteFileSafely(path, bytes)) return true;
    std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/";
    const platform::Pixmap small = fixtures::Gradient(7, 5);
    bool ok = true;
    ok &= Save(out + "image/rgba.png", *platform::EncodePng(small));
    ok &= Save(out + "image/palette.png",
               fixtures::MakePng(4, 2, 2, 3, {{0x1B}, {0xE4}}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}, {0, 128}));
    ok &= Save(out + "image/grey16.png", fixtures::MakePng(2, 1, 16, 0, {{1, 2, 3, 4}}));
    ok &= Save(out + "image/photo.jpg", fixtures::MakeJpeg(fixtures::Gradient(16, 16), 80));
    ok &= Save(out + "image/bgr.bmp", fixtures::MakeBmp(small, 24));
    ok &= Save(out + "image/bgra.bmp", fixtures::MakeBmp(small, 32, true));
    ok &= Save(out + "image/plain.tga", fixtures::MakeTga(small, 24));
    ok &= Save(out + "image/rle.tga", fixtures::MakeTga(small, 32, true, true));

    ok &= Save(out + "sound/mono8.wav", fixtures::MakeWav(1, 8, 11025, 64));
    ok &= Save(out + "sound/stereo16.wav", fixtures::MakeWav(2, 16, 22050, 64));
    ok &= Save(out + "sound/mono.ogg", fixtures::MakeOgg(1, 8000, 800));
    ok &= Save(out + "sound/stereo.ogg", fixtures::MakeOgg(2, 11025, 1200));

    const std::vector<pakbytes::Entry> entries = {{"a.txt", 1, pakbytes::Text("hello")},
                                                  {"sub/b.bin", 0, std::vector<uint8_t>(40, 7)}};
    ok &= Save(out + "pak/v1.pak", pakbytes::Version1(entries));
    ok &= Save(out + "pak/v11.pak", pakbytes::Version11(entries, {0, 0}));
    ok &= Save(out + "pak/written.pak", BuildPak({{"x.png", 2, *platform::EncodePng(small)}}));

    const std::string text = "[TEXT]\r\nVersion\r\nVersion 1\r\n[text]\r\nHelp\r\none\r\n\r\ntwo\r\n";
    ok &= Save(out + "text/latin1.txt", std::vector<uint8_t>(text.begin(), text.end()));
    std::vector<uint8_t> utf16 = {0xFF, 0xFE};
    for (char c : text) utf16.insert(utf16.end(), {static_cast<uint8_t>(c), 0});
    ok &= Save(out + "text/utf16.txt", utf16);
    return ok ? 0 : 1;
}
