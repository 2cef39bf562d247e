// Writes a small starting corpus for each fuzzer: one well-formed file of
// every kind the decoders and the archive reader accept, so fuzzing starts
// from deep inside each format instead of from its magic number.
//
//   make_seeds OUTPUT_FOLDER
//
// makes OUTPUT_FOLDER/{image,sound,pak,text,board,saved_game,high_score,ini}/...
#include <cstdio>
#include <string>

#include "files/board_file.h"
#include "files/high_score_list.h"
#include "files/save_game.h"
#include "files/saved_game_file.h"
#include "fuzz_board_model.h"

#include "platform/files.h"
#include "platform/image_decoder.h"
#include "resources/pak_writer.h"
#include "support/encoded_media.h"
#include "support/media_fixtures.h"
#include "support/png_builder.h"
#include "resources/pak_bytes.h"

namespace {

// Makes the file's folder and its parents first. A failed write is reported with its path and
// returns false, and the other seeds are still written.
bool Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    platform::CreateDir(platform::ExtractDir(path), true);
    if (platform::WriteFileSafely(path, bytes)) return true;
    std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
    return false;
}

// Text seeds are written through the byte overload, byte for byte.
bool Save(const std::string& path, const std::string& text)
{
    return Save(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The player's files as the game writes them: shipped boards, saved games
// of a deal at its start, in play and during solution stepping.
bool SavePlayerFiles(const std::string& out)
{
    // Each step is folded in with &=, so one failure still leaves the rest written and shows only
    // in the final result.
    bool ok = true;
    const std::string boards = std::string(ORIELWYN_SOURCE_ROOT) + "/boards/";
    for (const char* name : {"001", "007", "015", "024"}) {
        // A shipped board that cannot be read makes ok false and skips its Save.
        const auto bytes = platform::ReadWholeFile(boards + name + ".board");
        ok &= bytes && Save(out + "board/" + name + ".board", *bytes);
    }
    // A minimal two-entry layout, written by the same writer that the board fuzzer reads back.
    BoardLayout pair;
    pair.Set(0, 0, 0, true);
    pair.Set(4, 0, 0, true);
    ok &= Save(out + "board/pair.board", WriteBoardFile(pair));

    // The board is dealt from a shipped file through the real layout reader. State is cleared
    // before and after dealing, as the board fuzzer does, so the first save is the deal at its
    // start.
    FuzzBoardModel world;
    TMahjong& m = *world.model;
    m.layoutReader = ReadBoardLayoutFile;
    m.filename = boards + "003.board";
    world.state.Clear();
    ok &= m.MakeBoard() == 1;
    world.state.Clear();
    ok &= Save(out + "saved_game/fresh.dat", WriteSavedGame(*TakeSavedGame(m)));
    // Play takes five pairs and then runs the hint, undo and redo, solution steps, a reshuffle and
    // a restart, so the second save holds a game well past its start.
    world.Play(5);
    ok &= Save(out + "saved_game/stepped.dat", WriteSavedGame(*TakeSavedGame(m)));

    std::list<TMahjongHighScore> table;
    // Ten entries in falling order: i = 1 gives 200 and i = 10 gives 20.
    for (int i = 1; i <= 10; ++i) table.push_back({"Highscore Name " + std::to_string(i), 220 - 20 * i});
    ok &= Save(out + "high_score/default.hsdat", EncodeHighScores(table));
    // Non-ASCII bytes, punctuation, and an empty name with a negative score push the encoder to
    // its edges.
    ok &= Save(out + "high_score/latin1.hsdat",
               EncodeHighScores({{"J\xf6rg \xc5s\xe9", 7200}, {"~!@#$%^&*()_+", 50}, {"", -1}}));

    const auto config = platform::ReadWholeFile(std::string(ORIELWYN_SOURCE_ROOT) + "/data/Default.ini");
    ok &= config && Save(out + "ini/default.ini", *config);
    ok &= Save(out + "ini/options.ini", std::string("SHOWTIMER=1\r\nSHOWGRID=0\r\nSHOWHINT=1\r\nDARKENLOCKED=1\r\n"));
    ok &= Save(out + "ini/won.ini", std::string("001=1\r\n014=1\r\nMY BOARD=1\r\n"));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is taken; any other count prints the usage and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The trailing slash lets each seed path be the output folder + kind + "/" + name.
    const std::string out = std::string(argv[1]) + "/";
    const platform::Pixmap small = fixtures::Gradient(7, 5);
    bool ok = true;
    // The encoder's own PNG output sits beside hand-built ones, so the decoder meets more than one
    // form of the format.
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

    // Two entries, one of text and one of forty bytes of 7, are written in both archive versions.
    // A third archive comes from the program's own writer.
    const std::vector<pakbytes::Entry> entries = {{"a.txt", 1, pakbytes::Text("hello")},
                                                  {"sub/b.bin", 0, std::vector<uint8_t>(40, 7)}};
    ok &= Save(out + "pak/v1.pak", pakbytes::Version1(entries));
    ok &= Save(out + "pak/v11.pak", pakbytes::Version11(entries, {0, 0}));
    ok &= Save(out + "pak/written.pak", BuildPak({{"x.png", 2, *platform::EncodePng(small)}}));

    const std::string text = "[TEXT]\r\nVersion\r\nVersion 1\r\n[text]\r\nHelp\r\none\r\n\r\ntwo\r\n";
    ok &= Save(out + "text/latin1.txt", std::vector<uint8_t>(text.begin(), text.end()));
    // A byte-order mark, then each character followed by a zero byte: little-endian UTF-16 of the
    // same text, which works only because the text is ASCII.
    std::vector<uint8_t> utf16 = {0xFF, 0xFE};
    for (char c : text) utf16.insert(utf16.end(), {static_cast<uint8_t>(c), 0});
    ok &= Save(out + "text/utf16.txt", utf16);
    ok &= SavePlayerFiles(out);
    // The status is 0 only when every seed was written.
    return ok ? 0 : 1;
}
