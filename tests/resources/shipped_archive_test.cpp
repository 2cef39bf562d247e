// The archive the build made from art/pak: up to date with the art, and
// every entry usable by the getter the game uses for it.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/graphics.h"
#include "resources/font_image.h"
#include "resources/pak_file_manager.h"
#include "resources/pak_writer.h"
#include "support/resource_platform.h"

namespace {

const std::string kRoot = ORIELWYN_SOURCE_ROOT;
// The build packs the archive into its own folder before the tests build.
const std::string kResources = std::string(ORIELWYN_BUILD_ROOT) + "/data/resources/";

class ShippedArchive : public ::testing::Test {
protected:
    fixtures::ResourcePlatform platform_;
};

TEST_F(ShippedArchive, MatchesTheArtItWasMadeFrom)
{
    const auto built = platform::ReadWholeFile(kResources + "data.pak");
    ASSERT_TRUE(built);
    // The art, then the catalogs the build compiled from po/.
    auto entries = CollectPakFolder(kRoot + "/art/pak");
    for (auto& entry : CollectPakFolder(std::string(ORIELWYN_BUILD_ROOT) + "/translations")) entries.push_back(entry);
    EXPECT_TRUE(*built == BuildPak(entries)) << "data.pak is older than art/pak or po/: rebuild the data_pak target";
}

TEST_F(ShippedArchive, EveryPictureDecodesAndTheFontTakesEveryGameSize)
{
    const auto manager = TPakFileManager::Create(kResources, ".pak");
    ASSERT_TRUE(manager->GetItem("data.pak") == nullptr);
    int pictures = 0;
    for (const auto& [key, item] : manager->Map) {
        if (item->VarType != kPakImage) continue;
        ++pictures;
        const auto image = manager->GetImage(key, -1);
        ASSERT_TRUE(image) << key;
        EXPECT_GT(image->Width(), 0) << key;
    }
    EXPECT_GT(pictures, 0);
    for (int size : {12, 14, 16, 18, 20, 25, 34}) {
        const auto font = manager->GetImageFont("calibri.ttf", size, 4);
        ASSERT_TRUE(font) << size;
        EXPECT_EQ(size, font->Size());
    }
}

}  // namespace
