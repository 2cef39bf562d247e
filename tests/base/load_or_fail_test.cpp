/*
 * Checks the OrFail loaders for pictures, picture strips, sounds and plain files. On success each
 * returns the loaded object and shows no message. On failure each shows one message box and throws
 * a RuntimeError with the same text: a fixed phrase for the kind of load, followed by the full
 * path. Pictures also take a "@2x" file beside them, named by DetailName, as a finer version, read
 * only when first drawn at output scale 2.
 */
#include "base/load_or_fail.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "base/media_loader.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/headless/fake_audio.h"
#include "platform/image_decoder.h"
#include "platform/stream.h"
#include "support/media_fixtures.h"
#include "support/resource_platform.h"
#include "support/temp_folder.h"

namespace {

class LoadOrFail : public ::testing::Test {
protected:
    // platform_ records message boxes and supplies the headless graphics; folder_ holds the files
    // each test writes.
    fixtures::ResourcePlatform platform_;
    fixtures::TempFolder folder_;

    void WritePicture(const std::string& name, int width, int height)
    {
        folder_.Write(name, *platform::EncodePng(fixtures::Gradient(width, height)));
    }

    // Runs `load`, which must report: the message box and the raised error
    // both carry exactly `text`.
    void ExpectReport(const std::function<void()>& load, const std::string& text)
    {
        try {
            load();
            ADD_FAILURE() << "no report for " << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(text, e.what());
        }
        // Exactly one message box must appear per failed load; each test has a fresh fixture, so
        // earlier tests do not count.
        ASSERT_EQ(1u, platform_.Messages().size());
        EXPECT_EQ(text, platform_.Messages()[0]);
    }
};

TEST_F(LoadOrFail, LoadsWhatIsThere)
{
    WritePicture("strip.png", 8, 6);
    // The wave holds 441 frames, so the loaded sound must report 441.
    folder_.Write("beep.wav", fixtures::MakeWav(1, 16, 22050, 441));
    folder_.Write("notes.txt", std::string("abc"));

    const auto image = LoadImageOrFail(folder_.Path("strip.png"), -1);
    ASSERT_TRUE(image);
    EXPECT_EQ(8, image->Width());
    EXPECT_EQ(1, image->Frames());

    // 8 x 6 in 2 x 3 cells: four across, two down; cells 3 ... 7.
    const auto strip = LoadAnimImageOrFail(folder_.Path("strip.png"), 2, 3, 3, 5, -1);
    ASSERT_TRUE(strip);
    EXPECT_EQ(2, strip->Width());
    EXPECT_EQ(3, strip->Height());
    EXPECT_EQ(5, strip->Frames());

    // The second argument sets looping: 1 loops and 0 does not.
    const auto looped = LoadSoundOrFail(folder_.Path("beep.wav"), 1);
    ASSERT_TRUE(looped);
    EXPECT_TRUE(looped->Looping());
    EXPECT_EQ(441u, looped->Frames());
    EXPECT_FALSE(LoadSoundOrFail(folder_.Path("beep.wav"), 0)->Looping());

    // The opened stream reads the file's bytes from its start.
    auto stream = OpenFileOrFail(folder_.Path("notes.txt"));
    ASSERT_TRUE(stream);
    EXPECT_EQ("abc", stream->ReadString(3));
    EXPECT_TRUE(platform_.Messages().empty());
}

struct FailureCase {
    const char* name;
    const char* file;     // written when not empty, with `bytes`
    const char* message;  // followed by the path
    std::function<void(const std::string&)> load;
};

class LoadOrFailReports : public LoadOrFail, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadOrFailReports, WithItsMessageAndTheFullPath)
{
    const FailureCase& c = GetParam();
    // A file that is there but no picture or sound, or a strip that asks for
    // more cells than the picture has.
    if (std::string(c.file) == "damaged") folder_.Write("thing", std::string("this is not a picture or a sound"));
    if (std::string(c.file) == "small") WritePicture("thing", 4, 4);
    const std::string path = folder_.Path("thing");
    // The expected text is the case's phrase with the full path appended, in both the error and
    // the message box.
    ExpectReport([&] { c.load(path); }, c.message + path);
}

// StripTooShort: a 4 × 4 picture in 2 × 2 cells has four cells, 0 to 3, and asking for three from
// cell 2 needs cells 2 to 4.
const FailureCase kFailures[] = {
    {"MissingImage", "", "Error loading bitmap ", [](const std::string& p) { LoadImageOrFail(p, -1); }},
    {"DamagedImage", "damaged", "Error loading bitmap ", [](const std::string& p) { LoadImageOrFail(p, -1); }},
    {"MissingStrip", "", "Error loading anim bitmap ",
     [](const std::string& p) { LoadAnimImageOrFail(p, 2, 2, 0, 2, -1); }},
    {"DamagedStrip", "damaged", "Error loading anim bitmap ",
     [](const std::string& p) { LoadAnimImageOrFail(p, 2, 2, 0, 2, -1); }},
    {"StripTooShort", "small", "Error loading anim bitmap ",
     [](const std::string& p) { LoadAnimImageOrFail(p, 2, 2, 2, 3, -1); }},
    {"MissingSound", "", "Error loading sample ", [](const std::string& p) { LoadSoundOrFail(p, 0); }},
    {"DamagedSound", "damaged", "Error loading sample ", [](const std::string& p) { LoadSoundOrFail(p, 0); }},
    {"MissingFile", "", "Error loading file ", [](const std::string& p) { OpenFileOrFail(p); }},
};

// Each instantiated test takes the case's name field as its name.
INSTANTIATE_TEST_SUITE_P(Table, LoadOrFailReports, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadOrFail, AFolderIsNotAFile)
{
    // A folder exists but cannot be opened as a file, so it is reported like a missing one.
    ExpectReport([&] { OpenFileOrFail(folder_.Root()); }, "Error loading file " + folder_.Root());
}

// A picture's "@2x" file beside it becomes its finer version; anything else
// there leaves the picture as it is, without a word.
TEST_F(LoadOrFail, TakesTheDoubleSizedPictureBesideAsTheFinerVersion)
{
    const struct {
        const char* name;
        int width, height;  // of the "@2x" file; 0: none, -1: damaged
        bool taken;
    } cases[] = {
        {"double", 16, 12, true}, {"missing", 0, 0, false}, {"damaged", -1, 0, false}, {"other size", 15, 12, false},
        {"same size", 8, 6, false},
    };
    // Each case gets its own folder, so the next case never sees this case's "@2x" file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempFolder folder;
        folder.Write("strip.png", *platform::EncodePng(fixtures::Gradient(8, 6)));
        if (c.width > 0) folder.Write("strip@2x.png", *platform::EncodePng(fixtures::Gradient(c.width, c.height)));
        if (c.width < 0) folder.Write("strip@2x.png", std::string("not a picture"));
        auto& graphics = platform_.headless.graphics;
        // At output scale 1 drawing needs no finer version, so Detail stays null until scale 2.
        graphics.SetOutputScale(1);
        const auto image = LoadImageOrFail(folder.Path("strip.png"), -1);
        ASSERT_TRUE(image);
        // Read when first drawn enlarged, not before.
        graphics.DrawImage(*image, 0, 0);
        EXPECT_EQ(image->Detail(), nullptr);
        graphics.SetOutputScale(2);
        graphics.DrawImage(*image, 0, 0);
        // Only an exact double, 16 × 12 for 8 × 6, is taken. A missing, damaged,
        // one-pixel-narrower or same-size file leaves Detail null.
        ASSERT_EQ(c.taken, image->Detail() != nullptr);
        if (c.taken) {
            EXPECT_EQ(16, image->Detail()->Width());
        }
        // A strip's frames are cut from the finer picture as from its own.
        const auto strip = LoadAnimImageOrFail(folder.Path("strip.png"), 2, 3, 3, 5, -1);
        graphics.DrawImage(*strip, 0, 0, 4);
        ASSERT_EQ(c.taken, strip->Detail() != nullptr);
        if (c.taken) {
            // Cells double with the picture: 2 × 3 cells become 4 × 6, and the strip keeps its 5
            // frames.
            EXPECT_EQ(5, strip->Detail()->Frames());
            EXPECT_EQ(4, strip->Detail()->Width());
            EXPECT_EQ(6, strip->Detail()->Height());
        }
    }
    // No case, not even the damaged file, shows a message box.
    EXPECT_TRUE(platform_.Messages().empty());
}

TEST(DetailName, PutsTheMarkBeforeTheExtension)
{
    // The mark goes before the last extension of the file name. A dot in a folder name, as in
    // "a.b/name", is no extension, so there the mark goes at the end.
    EXPECT_EQ("data/menus/OK@2x.png", DetailName("data/menus/OK.png"));
    EXPECT_EQ("t_a1@2x.png", DetailName("t_a1.png"));
    EXPECT_EQ("a.b/name@2x", DetailName("a.b/name"));
}

}  // namespace
