// Every text of every language, and of the pseudo-language, in its place:
// the lines under and beside the board, the help pages, the dialogs'
// questions. A translation too long for its place fails here, named.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/files.h"

#include "core/game.h"
#include "game/help_screen.h"
#include "game/menu_screens.h"
#include "game/screens.h"
#include "resources/font_image.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/language_choice.h"
#include "resources/languages.h"
#include "resources/pak_file_manager.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"
#include "support/world.h"
#include "ui/button_words.h"

namespace {

// Collects the code of each language GameLanguages lists and then appends kPseudoLanguage, so
// every test below checks the real languages first and the pseudo-language last.
std::vector<std::string> EveryLanguage()
{
    std::vector<std::string> codes;
    for (const GameLanguage& language : GameLanguages()) codes.push_back(language.code);
    codes.push_back(kPseudoLanguage);
    return codes;
}

// Matches a place's pixel size to one of the seven image fonts by asking each for its Size; a size
// that none of them has throws, which fails the calling test instead of measuring the text in some
// other font.
ImageFont& FontOfSize(int size)
{
    for (const auto& font : {Font12, Font14, Font16, Font18, Font20, Font25, Font34})
        if (font->Size() == size) return *font;
    throw std::runtime_error("no font of size " + std::to_string(size));
}

// The questions and prompts the game asks in its dialogs: wrapped inside
// the panel, in the 20-pixel font.
const char* const kDialogTexts[] = {"Choose Board",       "Choose Savegame",       "Delete File",
                                    "Clear Highscore",    "Editor Error Equal",    "Editor Error No More",
                                    "Editor Error Only One", "Enter Boardname",    "Enter Save Name",
                                    "Highscore Place",    "Exit Editing",          "Exit Playing",
                                    "Reset Show Solution", "Reshuffle Puzzle",     "Restart Puzzle",
                                    "Not Solvable",       "Import Found Offer"};
// The wrapping width in pixels for a dialog question, and the most lines it may wrap to; both are
// checked against Font20.
constexpr int kDialogWidth = 360;
constexpr size_t kDialogLines = 3;

class LanguagesFit : public ::testing::Test {
protected:
    testsupport::World world_;
};

TEST_F(LanguagesFit, EveryLineFitsItsPlaceWithoutShrinkingPastLegibility)
{
    // The language is shown before its texts are read, so GameText->Find returns that language's
    // lines; a language that fails to load stops the test before any later language is checked.
    for (const std::string& code : EveryLanguage()) {
        ASSERT_TRUE(ShowLanguage(*GameText, PakManager, code)) << code;
        // A key may hold several lines, and each is measured with the place's tail appended,
        // because the tail is drawn on the same line and takes width too.
        for (const TextPlace& place : textplaces::All())
            for (const std::string& line : GameText->Find(place.key)) {
                const std::string drawn = line + place.tail;
                // FitScale gives the fraction of its full size at which the text fits place.width;
                // a result under kSmallestFitScale fails the check and names the language, the key
                // and the text.
                const float scale = FitScale(FontOfSize(place.fontSize), drawn, place.width);
                EXPECT_GE(scale, kSmallestFitScale) << code << ", " << place.key << ": \"" << drawn << "\" needs "
                                                    << scale << " of its size to fit " << place.width << " pixels";
            }
    }
}

TEST_F(LanguagesFit, TheHelpPagesFitTheirPanel)
{
    for (const std::string& code : EveryLanguage()) {
        ASSERT_TRUE(ShowLanguage(*GameText, PakManager, code)) << code;
        for (int page : {1, 2}) {
            // HelpBlockFit returns the page's wrapped lines together with the font they were
            // fitted in; fits is false when even that font overflows, and each line is still
            // measured against kHelpTextWidth in the same font.
            const FittedBlock block = THelpScreen::HelpBlockFit(page);
            EXPECT_TRUE(block.fits) << code << ": help page " << page << " overflows even at "
                                    << block.size.font->Size() << " pixels";
            for (const std::string& line : block.lines)
                EXPECT_LE(block.size.font->TextWidth(line), THelpScreen::kHelpTextWidth) << code << ": " << line;
        }
    }
}

TEST_F(LanguagesFit, DialogQuestionsWrapInsideThePanel)
{
    for (const std::string& code : EveryLanguage()) {
        ASSERT_TRUE(ShowLanguage(*GameText, PakManager, code)) << code;
        for (const char* key : kDialogTexts) {
            // The text is wrapped at scale 1.0, so a dialog question is never shrunk: a long
            // translation must stay within kDialogLines lines, and each line within kDialogWidth.
            const auto lines = WrapLines(SplitLines(GameText->FindString(key)), kDialogWidth, Font20.get(), 1.0f);
            EXPECT_LE(lines.size(), kDialogLines) << code << ", " << key;
            for (const std::string& line : lines)
                EXPECT_LE(Font20->TextWidth(line), kDialogWidth) << code << ", " << key << ": \"" << line << "\"";
        }
    }
}

// The words the game draws on the buttons in every language but English:
// each at the place the art tools noted, no wider than it allows.
// (The screens' headers likewise.)
TEST_F(LanguagesFit, EveryButtonsWordsFitTheirPicture)
{
    // One folder of pictures: its path, the fewest entries its captions.txt must yield, and how a
    // picture's name becomes a GameText key (ButtonWordsKey for menu buttons, "Picture " plus the
    // name for images).
    struct Folder {
        std::string path;
        size_t atLeast;
        std::function<std::string(const std::string&)> key;
    };
    const Folder folders[] = {{Game->MenuPath, 80, ButtonWordsKey},
                              {Game->ImagePath, 6, [](const std::string& name) { return "Picture " + name; }}};
    for (const Folder& folder : folders) {
        // The list of pictures comes from blank/captions.txt; empty lines and lines starting with
        // '#' are skipped, and each entry's name is the text before its first space, so "ok 12 40"
        // gives "ok".
        const auto noted = platform::ReadWholeFile(folder.path + "blank/captions.txt");
        ASSERT_TRUE(noted) << "no captions.txt below " << folder.path;
        std::vector<std::string> pictures;
        std::istringstream lines(std::string(noted->begin(), noted->end()));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#') pictures.push_back(line.substr(0, line.find(' ')));
        // Stops a captions file that parses to few or no names from letting the loops below pass
        // without checking anything.
        ASSERT_GE(pictures.size(), folder.atLeast);
        for (const std::string& code : EveryLanguage()) {
            ASSERT_TRUE(ShowLanguage(*GameText, PakManager, code)) << code;
            for (const std::string& picture : pictures) {
                // The noted place supplies the font (through ButtonWordsFont) and the widest width
                // the words may take.
                const auto place = FindButtonWordsPlace(folder.path, picture);
                ASSERT_TRUE(place) << picture;
                const std::string words = GameText->FindString(folder.key(picture));
                // An empty translation fails here, because it would otherwise pass the width check
                // trivially.
                EXPECT_FALSE(words.empty()) << code << ": " << picture << " has no words";
                const float scale = FitScale(*ButtonWordsFont(*place), words, place->widest);
                EXPECT_GE(scale, kSmallestFitScale)
                    << code << ", " << picture << ": \"" << words << "\" needs " << scale;
            }
        }
    }
}

// The help screen drawn in each language leaves the right edge of its
// panel clear: no letter runs past it.
TEST_F(LanguagesFit, NoHelpLetterCrossesThePanelsEdge)
{
    for (const std::string& code : EveryLanguage()) {
        ASSERT_TRUE(ShowLanguage(*GameText, PakManager, code)) << code;
        menutest::Show(world_, HelpScreen);
        world_.DrawNow();
        int lit = 0;
        // Scans a strip 18 pixels wide and 340 tall at the panel's right edge; a pixel counts as
        // lit when all three channels exceed 200, and a single lit pixel fails the language.
        for (int y = 130; y < 470; ++y)
            for (int x = 762; x < 780; ++x) {
                const testsupport::Rgb c = world_.Pixel(x, y);
                if (c.r > 200 && c.g > 200 && c.b > 200) ++lit;
            }
        EXPECT_EQ(0, lit) << code;
    }
}

}  // namespace
