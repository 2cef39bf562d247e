#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Channel;
}
class ImageFont;
class TBox;
class TColor;
class TFont;
class TGameSound;
class TShadow;

// A scrolling list of text lines in a box: a click selects a line, a second
// click on the same line within the double-click window reports it as
// double-clicked. The owner keeps the visible window (StartList ...
// EndList, at most LastItemInList + 1 lines) and scrolls it; the box shows
// whole lines only.
//
// Owner's contract: SetCoords, SetupFont (which measures the lines), then
// Manage once per logic tick and Draw once per frame.
class PTListBox {
public:
    static constexpr int LastItemInList = 7;

    std::shared_ptr<TFont> Font;
    int DrawBox = 1;
    std::shared_ptr<TBox> Box;
    int TextBorder = 10;
    int Gap = 5;         // space above and below each line
    int LineHeight = 0;  // font height + 2 x Gap
    int Centred = 0;
    std::vector<std::string> Strings;
    int Index = -1;     // selected line, -1 none
    std::string Value;  // its text, empty when none
    std::shared_ptr<TColor> HighlightCol;
    int HighlightUnder = 1;  // 1: the selection bar lies under the text
    int DoubleClicked = -1;  // line double-clicked; stays set once it happened
    float DoubleClickTime = 0;     // in logic ticks
    float DoubleClickCounter = 0;  // ticks left of the current window
    int RoundHeight = 1;  // 1: the box height is cut to whole lines
    std::shared_ptr<TGameSound> ClickSound;
    std::shared_ptr<platform::Channel> ClickChannel;
    int StartList = 0;
    int EndList = LastItemInList;

    static std::unique_ptr<PTListBox> Create(int textBorder, int gap, int centred, int drawBox, int doubleClickMs);
    int Init(int textBorder, int gap, int centred, int drawBox);
    int SetupFont(std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour, std::shared_ptr<TShadow> shadow);
    int SetCoords(float x, float y, float w, float h);
    int SetupBox(std::shared_ptr<TColor> colour);
    int CalcLineHeight();
    int ClearIndex();
    int SetIndex(int index);
    // Moves the selection `step` lines down (up when negative), stopping at
    // the first and last line, and scrolls the visible window so that the
    // selected line is in it. With nothing selected the first visible line
    // is selected, whatever the step. An empty list stays as it is.
    void StepSelection(int step);
    int Manage();
    int Draw();
    int DrawHighlight();
    int Kill();

    int Count() const { return static_cast<int>(Strings.size()); }
};
