#pragma once
#include <memory>
#include <optional>
#include <string>

class ImageFont;

// The words on the buttons in every language but English. The art tools
// draw each button picture that carries words a second time without them
// (below the menu folder, in "blank/") and note where its words stood
// ("blank/captions.txt"); in another language a button shows that wordless
// picture with its words drawn over it by the game, in the game's font.
// English keeps the pictures as drawn, words and all.

// Where a picture's words stand, in the picture's own pixels.
struct ButtonWordsPlace {
    float x = 0;
    float y = 0;        // the middle of the line
    float size = 0;     // the size the words were drawn at
    float widest = 0;   // the widest they may be
    int alignment = 1;  // 0: x is their left end, 1: their centre
};

// Whether the game draws the buttons' words: every language but English.
bool ButtonWordsDrawn();
// Where the words of the picture `file` (a name below `menuFolder`, without
// ".png") stand, when a wordless copy of it exists; nothing for a picture
// without words, or with none noted.
std::optional<ButtonWordsPlace> FindButtonWordsPlace(const std::string& menuFolder, const std::string& file);
// The game's font the words of `place` are drawn in: the largest of its
// sizes not above the size the art drew them at.
std::shared_ptr<ImageFont> ButtonWordsFont(const ButtonWordsPlace& place);
// The text-table key of a picture's words: "Button " and the picture's name
// without its hover ("MO") and switched-on ("On") endings.
std::string ButtonWordsKey(const std::string& file);
