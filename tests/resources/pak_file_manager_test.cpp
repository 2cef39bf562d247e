/*
 * Tests TPakFileManager, which merges the archives at the top of a folder and every loose file
 * beneath it into one map that ignores case, and serves items through typed getters. The fixture
 * gives each test a temporary folder and a resource platform that records messages. Open builds a
 * manager over that folder, and Served copies an item's bytes into a string. The tests cover
 * precedence between loose files and archives, which names are skipped, errors from damaged
 * archives, kinds taken from file endings, getters on missing or bad data, and the double-sized
 * picture used as the finer version.
 */
#include "resources/pak_file_manager.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image_decoder.h"
#include "platform/stream.h"
#include "resources/font_image.h"
#include "resources/pak_bytes.h"
#include "resources/pak_file.h"
#include "support/media_fixtures.h"
#include "support/resource_platform.h"
#include "support/temp_folder.h"

namespace {

using pakbytes::Bytes;
using pakbytes::Text;

class PakManagerTest : public ::testing::Test {
protected:
    fixtures::ResourcePlatform platform_;
    fixtures::TempFolder folder_;

    // The ".pak" ending passed here marks archives, and the match is case-sensitive, as a later
    // test shows.
    std::unique_ptr<TPakFileManager> Open() { return TPakFileManager::Create(folder_.Root(), ".pak"); }
    std::string Served(const TPakFileManager& m, const std::string& name)
    {
        // A reference to the item's stored bytes, empty for a missing name.
        const auto& b = m.GetBinary(name);
        return std::string(b.begin(), b.end());
    }
};

TEST_F(PakManagerTest, LooseFilesReplaceArchiveEntriesOfTheSameName)
{
    // A version 1.1 archive whose offset fields are all zero, which the reader ignores.
    folder_.Write("data.pak", pakbytes::Version11({{"t_a1.png", 2, Text("archive")}, {"other.png", 2, Text("kept")}},
                                                  {0, 0}));
    folder_.Write("t_a1.png", std::string("loose"));
    folder_.Write("sub/picture.png", std::string("deep"));
    const auto m = Open();
    // The loose file overrides the archive entry of the same name.
    EXPECT_EQ("loose", Served(*m, "t_a1.png"));
    EXPECT_EQ("kept", Served(*m, "other.png"));
    EXPECT_EQ("deep", Served(*m, "sub/picture.png"));
    // Lookup ignores case, but the item keeps its name as found on disk, with a forward slash for
    // the subfolder.
    EXPECT_EQ("sub/picture.png", m->GetItem("SUB/Picture.PNG")->Name);
    // Three items, not four: the loose t_a1.png took the archive entry's place instead of adding
    // one.
    EXPECT_EQ(3u, m->Map.size());
}

TEST_F(PakManagerTest, OfTwoArchivesTheOneListedLaterWins)
{
    folder_.Write("data.pak", pakbytes::Version1({{"t_a1.png", 2, Text("from data")}, {"only.dat", 0, Text("d")}}));
    folder_.Write("extra.pak", pakbytes::Version11({{"T_A1.PNG", 2, Text("from extra")}}, {0}));
    const auto listing = platform::ReadDir(folder_.Root());
    ASSERT_TRUE(listing);
    // Archives load in directory-listing order, which the platform does not fix. The test
    // therefore works out which archive comes later and expects that one to win.
    const bool extraLater = std::find(listing->begin(), listing->end(), "extra.pak") >
                            std::find(listing->begin(), listing->end(), "data.pak");
    const auto m = Open();
    EXPECT_EQ(extraLater ? "from extra" : "from data", Served(*m, "t_a1.png"));
    // The entry that only data.pak holds survives whichever archive wins.
    EXPECT_EQ("d", Served(*m, "only.dat"));
}

TEST_F(PakManagerTest, PakNamesAreNeverServedAsLooseFiles)
{
    folder_.Write("data.pak", pakbytes::Version1({{"a.txt", 1, Text("a")}}));
    // Files named like archives below the top folder are neither opened nor served.
    folder_.Write("sub/broken.pak", std::string("not an archive, and not opened: only the top folder is"));
    folder_.Write("stuff.pak/inside.txt", std::string("a folder ending in .pak is skipped whole"));
    folder_.Write("notes.PAK", std::string("upper case is no archive ending"));
    const auto m = Open();
    EXPECT_FALSE(m->GetItem("data.pak"));
    EXPECT_FALSE(m->GetItem("sub/broken.pak"));
    EXPECT_FALSE(m->GetItem("stuff.pak/inside.txt"));
    // An upper-case ending does not mark an archive, so the file is served as a loose file.
    EXPECT_EQ("upper case is no archive ending", Served(*m, "notes.pak"));
    EXPECT_EQ("notes.PAK", m->GetItem("notes.pak")->Name);
    EXPECT_EQ("a", Served(*m, "A.TXT"));
}

TEST_F(PakManagerTest, ADamagedArchiveStopsTheGameWithItsError)
{
    // Too few valid bytes to be an archive. Create does not catch the reader's error, so it
    // reaches the caller with its message.
    folder_.Write("data.pak", std::string("PAK!............"));
    EXPECT_THROW(
        {
            try {
                Open();
            } catch (const RuntimeError& e) {
                EXPECT_STREQ("TPakFile::Invalid pak file", e.what());
                // Rethrown so that EXPECT_THROW also checks the exception type.
                throw;
            }
        },
        RuntimeError);
}

TEST_F(PakManagerTest, AMissingFolderGivesAnEmptyManager)
{
    const auto m = TPakFileManager::Create(folder_.Path("nowhere"), ".pak");
    EXPECT_TRUE(m->Map.empty());
    // The path is kept with a trailing slash even when the folder does not exist.
    EXPECT_EQ(folder_.Path("nowhere") + "/", m->Path);
}

TEST_F(PakManagerTest, RelativeFoldersAreMadeAbsolute)
{
    const std::string saved = platform::CurrentDir();
    ASSERT_TRUE(platform::ChangeDir(folder_.Root()));
    folder_.Write("res/x.txt", std::string("x"));
    const auto m = TPakFileManager::Create("res", ".pak");
    // The old working directory is restored before the assertions run, so a failure cannot leave
    // later tests inside the temporary folder.
    platform::ChangeDir(saved);
    // The relative name was resolved against the working directory in place when the manager was
    // created.
    EXPECT_EQ(folder_.Path("res") + "/", m->Path);
    EXPECT_EQ("x", Served(*m, "x.txt"));
}

TEST_F(PakManagerTest, LooseFilesGetTheirKindFromTheirEnding)
{
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"a.dat", 0}, {"b.bin", 0}, {"c.xyz", 0}, {"noext", 0}, {"d.TXT", 1}, {"e.png", 2}, {"f.Jpg", 2},
                 {"g.tga", 2}, {"h.bmp", 2}, {"i.ttf", 3}, {"j.wav", 4}, {"k.OGG", 4}};
    // Endings are matched without regard to case: txt gives 1, the picture endings 2, ttf 3, wav
    // and ogg 4, and anything else, including no ending at all, gives 0.
    for (const auto& c : cases) folder_.Write(c.name, std::string("x"));
    const auto m = Open();
    for (const auto& c : cases) EXPECT_EQ(c.kind, m->GetItem(c.name)->VarType) << c.name;
}

TEST_F(PakManagerTest, EveryGetterOfAMissingNameGivesNothingQuietly)
{
    const auto m = Open();
    EXPECT_FALSE(m->GetItem("nothing"));
    EXPECT_TRUE(m->GetBinary("nothing").empty());
    EXPECT_EQ("", m->GetString("nothing"));
    EXPECT_EQ("", m->GetText("nothing"));
    EXPECT_FALSE(m->GetBank("nothing"));
    EXPECT_FALSE(m->GetStream("nothing"));
    EXPECT_FALSE(m->GetPixmap("nothing"));
    EXPECT_FALSE(m->GetImage("nothing", -1));
    EXPECT_FALSE(m->GetAnimImage("nothing", 2, 2, 0, 2, -1));
    EXPECT_FALSE(m->GetSound("nothing", 0));
    EXPECT_FALSE(m->GetAudioSample("nothing"));
    // None of these misses logs a message.
    EXPECT_TRUE(platform_.Messages().empty());
}

TEST_F(PakManagerTest, GettersBuildWhatTheBytesHold)
{
    // A 6 by 4 picture, so widths and cell counts can be checked.
    const Bytes png = *platform::EncodePng(fixtures::Gradient(6, 4));
    Bytes numbers;
    // Put writes little-endian, and ReadInt must read the same value back from those four bytes.
    pakbytes::Put(numbers, 0x01020304);
    folder_.Write("data.pak", pakbytes::Version11({{"pic.png", 2, png},
                                                    {"beep.wav", 4, fixtures::MakeWav(2, 16, 22050, 300)},
                                                    {"numbers.dat", 0, numbers},
                                                    {"utf16.txt", 1, {0xFF, 0xFE, 'H', 0, 0xE9, 0}},
                                                    {"junk.png", 2, Text("not a picture")}},
                                                   {0, 0, 0, 0, 0}));
    const auto m = Open();
    const auto image = m->GetImage("PIC.png", -1);
    ASSERT_TRUE(image);
    EXPECT_EQ(6, image->Width());
    // Four frames succeed here. The next call differs only in its fourth argument and fails,
    // because the picture holds only six cells.
    const auto anim = m->GetAnimImage("pic.png", 2, 2, 1, 4, -1);
    ASSERT_TRUE(anim);
    EXPECT_EQ(4, anim->Frames());
    EXPECT_FALSE(m->GetAnimImage("pic.png", 2, 2, 4, 4, -1));  // only six cells
    EXPECT_EQ(6, m->GetPixmap("pic.png")->width);
    // Bytes that cannot be decoded give null, not an error, and no message is logged, as the last
    // check confirms.
    EXPECT_FALSE(m->GetImage("junk.png", -1));
    EXPECT_FALSE(m->GetPixmap("junk.png"));

    const auto sound = m->GetSound("beep.wav", 1);
    ASSERT_TRUE(sound);
    // A second argument of 1 gives a looping sound.
    EXPECT_TRUE(sound->Looping());
    EXPECT_EQ(300u, m->GetAudioSample("beep.wav")->Frames());
    // A picture entry cannot be played, so GetSound gives null.
    EXPECT_FALSE(m->GetSound("pic.png", 0));

    EXPECT_EQ(0x01020304, m->GetStream("numbers.dat")->ReadInt());
    EXPECT_EQ(4u, m->GetBank("numbers.dat")->size());
    EXPECT_EQ(&m->GetItem("numbers.dat")->Data, &m->GetBinary("numbers.dat"));  // the array itself

    // GetText and GetString choose the decoding from the mark, so the little-endian UTF-16 bytes
    // come back as UTF-8.
    EXPECT_EQ("H\xc3\xa9", m->GetText("utf16.txt"));
    EXPECT_EQ("H\xc3\xa9", m->GetString("utf16.txt"));
    // The item's own string takes every byte as a character.
    EXPECT_EQ("\xc3\xbf\xc3\xbeH", m->GetItem("utf16.txt")->GetString().substr(0, 5));
    // ToString gives the item's name.
    EXPECT_EQ("utf16.txt", m->GetItem("utf16.txt")->ToString());
    EXPECT_TRUE(platform_.Messages().empty());
}

TEST_F(PakManagerTest, LoadPakFileAddsOneMoreArchive)
{
    folder_.Write("data.pak", pakbytes::Version1({{"a.txt", 1, Text("first")}}));
    // A file without the archive ending is served as one loose file, not as the entries inside it,
    // until it is loaded explicitly.
    folder_.Write("elsewhere/more.bin", pakbytes::Version1({{"a.txt", 1, Text("second")}, {"b.txt", 1, Text("b")}}));
    const auto m = TPakFileManager::Create(folder_.Root(), ".pak");
    EXPECT_EQ("first", Served(*m, "a.txt"));  // more.bin is a loose file here
    // LoadPakFile reads the file as an archive whatever its ending, and its entries override names
    // that already exist.
    m->LoadPakFile(folder_.Path("elsewhere/more.bin"));
    EXPECT_EQ("second", Served(*m, "a.txt"));
    EXPECT_EQ("b", Served(*m, "b.txt"));
    m->LoadPakFile(folder_.Path("absent.pak"));  // cannot be opened: nothing happens
    // Reload rebuilds from the folder alone, which drops the archive loaded by hand.
    m->Reload();
    EXPECT_EQ("first", Served(*m, "a.txt"));
    EXPECT_FALSE(m->GetItem("b.txt"));
}

}  // namespace

namespace {

std::vector<uint8_t> ShippedFont()
{
    // Gives an empty vector when the shipped font cannot be read, and the test asserts against
    // that.
    return platform::ReadWholeFile(std::string(ORIELWYN_SOURCE_ROOT) + "/art/pak/calibri.ttf").value_or(std::vector<uint8_t>{});
}

TEST_F(PakManagerTest, FontsAreFoundIgnoringCaseAndDamagedOnesGiveNull)
{
    const auto font = ShippedFont();
    ASSERT_FALSE(font.empty());
    folder_.Write("data.pak", pakbytes::Version11({{"calibri.ttf", 3, font},
                                                    {"broken.ttf", 3, pakbytes::Text("no font at all")},
                                                    {"empty.ttf", 3, {}}},
                                                   {0, 0, 0}));
    const auto m = Open();
    // The name lookup ignores case, and the size and style come back from the font unchanged.
    const auto f = m->GetImageFont("Calibri.TTF", 34, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(34, f->Size());
    EXPECT_EQ(4, f->Style());
    EXPECT_FALSE(m->GetImageFont("broken.ttf", 20, 4));
    // Damaged, empty and missing fonts all give null.
    EXPECT_FALSE(m->GetImageFont("empty.ttf", 20, 4));
    EXPECT_FALSE(m->GetImageFont("missing.ttf", 20, 4));
}

TEST_F(PakManagerTest, PicturesTakeTheirDoubleSizedEntryAsTheFinerVersion)
{
    const auto png = [](int w, int h) {
        const auto bytes = *platform::EncodePng(fixtures::Gradient(w, h));
        return std::string(bytes.begin(), bytes.end());
    };
    folder_.Write("data.pak", pakbytes::Version11({{"t_a1.png", 2, Text(png(4, 6))},
                                                   {"t_a1@2x.png", 2, Text(png(8, 12))},
                                                   {"selected.png", 2, Text(png(4, 6))}},
                                                  {0, 0, 0}));
    const auto m = Open();
    auto& graphics = platform_.headless.graphics;
    // At output scale 2, a picture that has an @2x entry gets that entry as its Detail: 8 wide for
    // the 4-wide base.
    graphics.SetOutputScale(2);
    const auto image = m->GetImage("T_A1.png", -1);
    ASSERT_TRUE(image);
    graphics.DrawImage(*image, 0, 0);
    ASSERT_TRUE(image->Detail());
    EXPECT_EQ(8, image->Detail()->Width());
    const auto strip = m->GetAnimImage("t_a1.png", 2, 3, 1, 3, -1);
    ASSERT_TRUE(strip);
    graphics.DrawImage(*strip, 0, 0, 2);
    ASSERT_TRUE(strip->Detail());
    // The finer strip keeps the same frame count.
    EXPECT_EQ(3, strip->Detail()->Frames());
    // Without one the picture is served alone.
    const auto alone = m->GetImage("selected.png", -1);
    ASSERT_TRUE(alone);
    graphics.DrawImage(*alone, 0, 0);
    EXPECT_EQ(alone->Detail(), nullptr);
    EXPECT_TRUE(platform_.Messages().empty());
}

}  // namespace
