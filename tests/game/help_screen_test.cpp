#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "game/menu_screens.h"
#include "game/screens.h"
#include "platform/headless/headless_graphics.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "support/world.h"

namespace {

// The 25-pixel rows, starting at `first` and ending before `end`, that hold
// white text pixels right of the help picture, by their top.
std::set<int> TextRows(const testsupport::World& world, int first, int end)
{
    std::set<int> rows;
    for (int y = first; y < end; ++y)
        for (int x = 285; x < 790; ++x)
            if (world.Pixel(x, y) == testsupport::Rgb{255, 255, 255}) {
                rows.insert(first + (y - first) / 25 * 25);
                break;
            }
    return rows;
}

// Rows of the first block (above y 285) and of the second.
std::set<int> FirstBlock(const testsupport::World& world) { return TextRows(world, 90, 285); }
std::set<int> SecondBlock(const testsupport::World& world) { return TextRows(world, 285, 460); }

TEST(HelpScreen, TextBlocksGrowUpwardsFromTheirLastLines)
{
    testsupport::World world;
    world.MoveTo(20, 580);

    // The shipped texts: five and seven lines, ending at y 240 and 435.
    menutest::Show(world, HelpScreen);
    EXPECT_EQ(FirstBlock(world), (std::set<int>{140, 165, 190, 215, 240}));
    EXPECT_EQ(SecondBlock(world), (std::set<int>{285, 310, 335, 360, 385, 410, 435}));

    // Three lines drawn for y 240 occupy 190, 215 and 240; one line for 435
    // stays at 435.
    const std::string table = "[TEXT]\r\nHelp Message 1\r\nOne\r\nTwo\r\nThree\r\n[TEXT]\r\nHelp Message 2\r\nFour\r\n";
    GameText->Parse(std::vector<uint8_t>(table.begin(), table.end()));
    menutest::Draw();
    EXPECT_EQ(FirstBlock(world), (std::set<int>{190, 215, 240}));
    EXPECT_EQ(SecondBlock(world), (std::set<int>{435}));
}

TEST(HelpScreen, ThePictureStandsCentredOnTheLeftOfTheTexts)
{
    testsupport::World world;
    world.MoveTo(790, 590);
    menutest::Show(world, HelpScreen);
    // Where the picture is opaque the frame shows its very pixels, the
    // picture's middle at (165, 300).
    const auto& picture = dynamic_cast<const platform::HeadlessImage&>(*ImageBank1->Find("helpimage")->image);
    const platform::Pixmap& pixels = picture.Frame(0);
    const int left = 165 - pixels.width / 2, top = 300 - pixels.height / 2;
    int compared = 0, same = 0;
    for (int y = 0; y < pixels.height; y += 7)
        for (int x = 0; x < pixels.width; x += 7) {
            const uint8_t* p = pixels.At(x, y);
            if (p[3] != 255) continue;
            ++compared;
            same += world.Pixel(left + x, top + y) == testsupport::Rgb{p[0], p[1], p[2]};
        }
    ASSERT_GT(compared, 300);
    EXPECT_EQ(same, compared);
}

TEST(HelpScreen, TheHelpNamesEveryKeyOfPlay)
{
    testsupport::World world;
    const std::string help = GameText->FindString("Help Message 1") + " " + GameText->FindString("Help Message 2");
    for (const char* key : {"arrows", "Space", "Enter", "Tab", "H shows a hint", "Ctrl+Z", "right-click", "Ctrl+Y",
                            "P pauses", "S saves", "F shuffles", "R restarts", "O shows the solution", "M",
                            "U leaves a dead end", "D: dead-end notice", "N deals a board by number"})
        EXPECT_NE(help.find(key), std::string::npos) << key;
    // The editor's own line names its keys.
    const std::string editor = GameText->FindString("Editor Message");
    for (const char* key : {"Space", "Delete", "arrows", "S saves", "L loads", "R clears", "M menu"})
        EXPECT_NE(editor.find(key), std::string::npos) << key;
}

}  // namespace
