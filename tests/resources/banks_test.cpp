/*
 * Exercises the image and sound banks against a temporary folder and a headless resource platform:
 * each test writes real PNG or WAV bytes, loads them through a bank, and checks the record the
 * bank keeps. The Banks fixture points both banks at subfolders of the temp folder before every
 * test, so Load calls build full paths from bare names. Errors arrive as RuntimeError, which
 * FatalText turns into text so a test can compare the exact message, while the platform counts the
 * messages shown. Deferred loading, case-insensitive keys, handle placement and memory estimates
 * are each checked with traced numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "platform/graphics.h"
#include "platform/image_decoder.h"
#include "resources/image_bank.h"
#include "resources/sound_bank.h"
#include "support/restore.h"
#include "support/media_fixtures.h"
#include "support/resource_platform.h"
#include "support/temp_folder.h"

namespace {

class Banks : public ::testing::Test {
protected:
    // Declared first, so it is built before the folder and banks and destroyed after them.
    fixtures::ResourcePlatform platform_;
    fixtures::TempFolder folder_;
    TImageBank images_;
    TSoundBank sounds_;

    void SetUp() override
    {
        images_.SetPath(folder_.Path("images"));
        sounds_.SetPath(folder_.Path("sound"));
    }
    void WritePicture(const std::string& name, int width, int height)
    {
        folder_.Write(name, *platform::EncodePng(fixtures::Gradient(width, height)));
    }
    // Returns the what() text of a RuntimeError thrown by action, or an empty string if action
    // returns normally; other exception types pass straight through.
    std::string FatalText(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const RuntimeError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(Banks, LoadComposesThePathAndKeysByFileName)
{
    WritePicture("images/paused.png", 3, 3);
    WritePicture("images/logo.jpg", 3, 3);  // a PNG under another name: decoders go by content
    WritePicture("images/tiles/red.png", 3, 3);
    images_.Load("paused", "", -1, 1);
    images_.Load("logo.jpg", "", -1, 1);
    images_.Load("tiles/red", "", -1, 1);
    // Keys drop the folder and the extension and match regardless of case, so tiles/red is found
    // as Red and logo.jpg as logo.
    EXPECT_TRUE(images_.FindTImage("PAUSED"));
    EXPECT_TRUE(images_.FindTImage("logo"));
    EXPECT_TRUE(images_.FindTImage("Red"));
    EXPECT_EQ(3u, images_.Count());
}

TEST_F(Banks, AGivenNameReplacesTheFileKeyAndLookupsIgnoreCase)
{
    WritePicture("images/boardback.png", 3, 3);
    // The given name boardBack replaces the file key and is stored upper-cased as BOARDBACK.
    images_.Load("boardback", "boardBack", -1, 1);
    for (const char* name : {"boardback", "BOARDBACK", "BoardBack"}) {
        EXPECT_EQ("BOARDBACK", images_.Find(name)->name) << name;
    }
}

TEST_F(Banks, LoadingAKeyAgainReplacesTheRecord)
{
    WritePicture("images/a.png", 3, 3);
    WritePicture("images/b.png", 5, 5);
    // Both loads use the key SAME, so the 5-wide second picture replaces the 3-wide first and the
    // count stays at 1.
    images_.Load("a", "same", -1, 1);
    images_.Load("b", "same", -1, 1);
    EXPECT_EQ(1u, images_.Count());
    EXPECT_EQ(5, images_.Find("same")->w);
}

TEST_F(Banks, MissingNamesAndFilesAreFatalWithTheirMessages)
{
    // Find on an unknown name throws, and the message shows that name upper-cased.
    EXPECT_EQ("Image 'NOWHERE' was Not found in the ImageBank", FatalText([&] { images_.Find("nowhere"); }));
    EXPECT_EQ("Sound 'NOWHERE' was not found in the SoundBank", FatalText([&] { sounds_.Find("nowhere"); }));
    // A missing file reports the full path: the folder, the bank's subfolder, the name and the
    // bank's default extension.
    EXPECT_EQ("Error loading bitmap " + folder_.Path("images/gone.png"), FatalText([&] { images_.Load("gone", "", -1, 1); }));
    EXPECT_EQ("Error loading anim bitmap " + folder_.Path("images/gone.png"),
              FatalText([&] { images_.LoadAnim("gone", 2, 2, 0, 2, -1, 1); }));
    EXPECT_EQ("Error loading sample " + folder_.Path("sound/gone.wav"),
              FatalText([&] { sounds_.Load("gone", 1, 1, "", 0); }));
    // Each of the five failing calls above posted one platform message; FindTImage on a missing
    // name returns null without posting one, so the count stays at 5.
    EXPECT_EQ(5u, platform_.Messages().size());
    EXPECT_FALSE(images_.FindTImage("nowhere"));  // quiet
    EXPECT_EQ(5u, platform_.Messages().size());
}

TEST_F(Banks, HalfSizesTruncateAndTheHandleSitsAtTheTrueCentre)
{
    // A 25 by 17 picture gives truncated halves w2 = 12 and h2 = 8, while the image handle sits at
    // the exact centre, 12.5 by 8.5.
    WritePicture("images/odd.png", 25, 17);
    images_.Load("odd", "", -1, 1);
    const auto record = images_.Find("odd");
    EXPECT_EQ(12.0f, record->w2);
    EXPECT_EQ(8.0f, record->h2);
    EXPECT_EQ(1, record->midhandled);
    EXPECT_EQ(12.5f, record->image->HandleX());
    EXPECT_EQ(8.5f, record->image->HandleY());

    // LoadNoMid reloads the same file under the key CORNER with its handle left at the top-left
    // corner.
    images_.LoadNoMid("odd", "corner", -1);
    EXPECT_EQ(0, images_.Find("corner")->midhandled);
    EXPECT_EQ(0.0f, images_.Find("corner")->image->HandleX());
}

TEST_F(Banks, StripsAreCutIntoFramesAndMidHandledOnlyForOne)
{
    WritePicture("images/anim.png", 8, 4);
    images_.LoadAnim("anim", 2, 2, 1, 6, -1, 2);  // mid 2 is not 1: top-left handle
    const auto record = images_.Find("ANIM");
    EXPECT_EQ(6, record->image->Frames());
    EXPECT_EQ(2, record->w);
    EXPECT_EQ(0, record->midhandled);
    // CalcRAM counts 4 bytes a pixel over every frame: 2*2*4*6 = 96.
    EXPECT_EQ(2 * 2 * 4 * 6, record->CalcRAM());
}

TEST_F(Banks, MemoryFiguresRoundSidesUpToPowersOfTwo)
{
    WritePicture("images/wide.png", 100, 60);
    WritePicture("images/square.png", 64, 64);
    images_.Load("wide", "", -1, 1);
    images_.Load("square", "", -1, 1);
    // CalcVRAM rounds each side up to a power of two, so 100 by 60 becomes 128 by 64, while
    // CalcRAM uses the true size; 64 is already a power of two.
    EXPECT_EQ(128 * 64 * 4, images_.Find("wide")->CalcVRAM());
    EXPECT_EQ(100 * 60 * 4, images_.Find("wide")->CalcRAM());
    EXPECT_EQ(64 * 64 * 4, images_.Find("square")->CalcVRAM());
    // Bank totals add up the per-record figures and divide by 1024 with integer division: (24000 +
    // 16384) / 1024 = 39, and the VRAM total is (32768 + 16384) / 1024 = 48.
    EXPECT_EQ((100 * 60 * 4 + 64 * 64 * 4) / 1024, images_.CalcRAM());
    EXPECT_EQ((128 * 64 * 4 + 64 * 64 * 4) / 1024, images_.CalcVRAM());
}

TEST_F(Banks, AddImageToBankWrapsAnImageUnderItsUpperCasedName)
{
    TImageBank defaultBank;
    {
        // While ImageBank1 points at defaultBank inside this block, a call given a null bank adds
        // to defaultBank, as the checks after the block show.
        testsupport::Restore<TImageBank*> firstBank(ImageBank1, &defaultBank);
        auto image = platform_.headless.graphics.CreateImage(fixtures::Gradient(25, 17), -1);
        AddImageToBank(image, "boardBack", 0, nullptr);
        // The third argument sets the mid flag: 0 for boardBack and 1 for particle1, whose record
        // shows midhandled 1.
        AddImageToBank(image, "particle1", 1, &images_);
    }
    ASSERT_TRUE(defaultBank.FindTImage("boardback"));
    EXPECT_EQ("BOARDBACK", defaultBank.Find("BoardBack")->name);
    EXPECT_EQ(25, defaultBank.Find("boardback")->w);
    EXPECT_EQ(1, images_.Find("PARTICLE1")->midhandled);
    // particle1 went only into images_, never into the default bank.
    EXPECT_EQ(0u, defaultBank.Items().count("PARTICLE1"));
}

TEST_F(Banks, CreateFromImageKeepsTheNameAsGiven)
{
    auto image = platform_.headless.graphics.CreateImage(fixtures::Gradient(4, 4), -1);
    // Unlike a bank load, CreateFromImage keeps the name mixedCase unchanged; mid 1 puts the
    // 4-wide image's handle at 2.
    const auto record = TGameImage::CreateFromImage(image, "mixedCase", 1);
    EXPECT_EQ("mixedCase", record->name);
    EXPECT_EQ(2.0f, record->image->HandleX());
}

TEST_F(Banks, CreateAutoPicksOneFrameBelowTwoCells)
{
    WritePicture("images/cells.png", 4, 2);
    // cells.png holds two 2 by 2 cells; asking for 1 frame gives a single frame as wide as the
    // whole 4-pixel picture, while asking for 2 cuts the picture into two frames.
    EXPECT_EQ(1, TGameImage::CreateAuto(folder_.Path("images/cells.png"), 2, 2, 0, 1, -1, 0)->image->Frames());
    EXPECT_EQ(4, TGameImage::CreateAuto(folder_.Path("images/cells.png"), 2, 2, 0, 1, -1, 0)->w);
    EXPECT_EQ(2, TGameImage::CreateAuto(folder_.Path("images/cells.png"), 2, 2, 0, 2, -1, 0)->image->Frames());
}

TEST_F(Banks, SoundsKeepTheirOwnExtensionPitchAndVolume)
{
    // The last MakeWav argument is the frame count that Frames() reports below.
    folder_.Write("sound/buttonclick.wav", fixtures::MakeWav(1, 16, 22050, 100));
    folder_.Write("sound/applause.ogg", fixtures::MakeWav(2, 16, 22050, 200));  // content decides the decoder
    sounds_.Load("buttonclick", 1.0f, 1.0f, "", 0);
    sounds_.Load("applause.ogg", 0.5f, 0.25f, "", 0);
    // Reloading buttonclick under the name Other with a last argument of 1 makes a looping record,
    // while the first BUTTONCLICK record stays non-looping.
    sounds_.Load("buttonclick", 2.0f, 1.0f, "Other", 1);
    EXPECT_EQ(100u, sounds_.Find("ButtonClick")->sound->Frames());
    const auto applause = sounds_.Find("applause");
    EXPECT_EQ(0.5f, applause->pitch);
    EXPECT_EQ(0.25f, applause->volume);
    EXPECT_EQ(200u, applause->sound->Frames());
    EXPECT_TRUE(sounds_.Find("OTHER")->sound->Looping());
    EXPECT_FALSE(sounds_.Find("buttonclick")->sound->Looping());
}

TEST_F(Banks, DeferredSoundsLoadAtTheirFirstLookupAsLoadWould)
{
    folder_.Write("sound/buttonclick.wav", fixtures::MakeWav(1, 16, 22050, 100));
    folder_.Write("sound/applause.ogg", fixtures::MakeWav(2, 16, 22050, 200));
    // DeferLoad checks at once that the file exists, so a missing file fails right away with the
    // same message Load gives.
    EXPECT_EQ("Error loading sample " + folder_.Path("sound/gone.wav"),
              FatalText([&] { sounds_.DeferLoad("gone", 1, 1, "", 0); }));
    sounds_.DeferLoad("applause.ogg", 0.5f, 0.25f, "", 0);
    sounds_.DeferLoad("buttonclick", 2.0f, 1.0f, "Other", 1);
    // Deferred entries are not counted until a lookup decodes them.
    EXPECT_EQ(0u, sounds_.Count());

    const auto applause = sounds_.Find("applause");
    EXPECT_EQ(1u, sounds_.Count());
    EXPECT_EQ(0.25f, applause->volume);
    EXPECT_EQ(200u, applause->sound->Frames());
    // A second lookup returns the same record, so the file is decoded only the first time.
    EXPECT_EQ(applause, sounds_.Find("APPLAUSE")) << "decoded once";
    EXPECT_FALSE(sounds_.IsDeferred("applause"));

    // OTHER stays deferred until its own lookup, which brings the count to 2.
    EXPECT_TRUE(sounds_.IsDeferred("OTHER"));
    EXPECT_EQ(2.0f, sounds_.Find("other")->pitch);
    EXPECT_EQ(2u, sounds_.Count());
    EXPECT_TRUE(sounds_.Find("other")->sound->Looping());
}

TEST_F(Banks, SetPathAddsASlashOnlyWhenNeeded)
{
    // A path that ends in a backslash already counts as ending in a separator; a bare path gets a
    // forward slash added.
    images_.SetPath("a\\");
    EXPECT_EQ("a\\", images_.Path);
    images_.SetPath("a");
    EXPECT_EQ("a/", images_.Path);
    sounds_.SetPath("s/");
    EXPECT_EQ("s/", sounds_.Path);
    // These are the extensions added to bare names, as the gone.png and gone.wav messages show.
    EXPECT_EQ(".png", TImageBank().Ext);
    EXPECT_EQ(".wav", TSoundBank().Ext);
}

}  // namespace

TEST_F(Banks, DeferredPicturesLoadAtTheirFirstLookupOnce)
{
    WritePicture("images/later.png", 25, 17);
    WritePicture("images/other.png", 4, 4);
    images_.DeferLoad("later", "", -1, 1);
    images_.DeferLoad("other", "named", -1, 0);
    EXPECT_EQ(0u, images_.Count());
    EXPECT_TRUE(images_.IsDeferred("LATER"));

    const auto record = images_.Find("Later");
    EXPECT_FALSE(images_.IsDeferred("later"));
    EXPECT_EQ("LATER", record->name);
    EXPECT_EQ(25, record->w);
    // The mid flag 1 takes effect at decode time: 25 wide gives a handle at 12.5.
    EXPECT_EQ(12.5f, record->image->HandleX());
    EXPECT_EQ(record, images_.Find("later"));  // the same record, not a second decode
    EXPECT_EQ(1u, images_.Count());

    // The quiet lookup loads too, under the name given.
    ASSERT_TRUE(images_.FindTImage("NAMED"));
    // named was deferred with mid 0, so its handle sits at 0.
    EXPECT_EQ(0.0f, images_.Find("named")->image->HandleX());
    EXPECT_EQ(2u, images_.Count());
}

TEST_F(Banks, ADeferredPictureMustBeThereAtOnceAndDecodableLater)
{
    EXPECT_EQ("Error loading bitmap " + folder_.Path("images/gone.png"),
              FatalText([&] { images_.DeferLoad("gone", "", -1, 1); }));
    // A DeferLoad that fails leaves nothing deferred under that name.
    EXPECT_FALSE(images_.IsDeferred("gone"));

    WritePicture("images/spoilt.png", 3, 3);
    images_.DeferLoad("spoilt", "", -1, 1);
    // Overwriting the file after DeferLoad makes the decode at Find time fail, with the same
    // bitmap message and path.
    folder_.Write("images/spoilt.png", std::string("no longer a picture"));
    EXPECT_EQ("Error loading bitmap " + folder_.Path("images/spoilt.png"),
              FatalText([&] { images_.Find("spoilt"); }));
}

TEST_F(Banks, LoadingReplacesADeferredRecordAndPrecacheLoadsTheRest)
{
    WritePicture("images/a.png", 3, 3);
    WritePicture("images/b.png", 5, 5);
    WritePicture("images/c.png", 7, 7);
    images_.DeferLoad("a", "same", -1, 1);
    // Load on a key that is already deferred replaces the deferred entry, so the key is no longer
    // deferred and b's 5-wide record is the one found.
    images_.Load("b", "same", -1, 1);
    EXPECT_FALSE(images_.IsDeferred("same"));
    EXPECT_EQ(5, images_.Find("same")->w);

    images_.DeferLoad("c", "", -1, 1);
    // Precache decodes every entry still deferred, leaving two records: SAME and C.
    images_.Precache();
    EXPECT_FALSE(images_.IsDeferred("c"));
    EXPECT_EQ(2u, images_.Count());
    EXPECT_EQ(7, images_.Items().at("C")->w);
}
