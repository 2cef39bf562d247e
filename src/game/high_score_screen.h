#pragma once
#include <memory>

#include "game/menu_screen.h"

class TDialogYesNo;
class TSlideLineList;

// The high-score table: names on the left, scores right-aligned under
// "Name" and "Score". The lines slide in one after another, alternately
// from the left and the right, and arrive green before turning white. OK
// goes back to the title; Clear asks first, then puts back the default table
// and saves it.
class THighScoreScreen : public TMenuScreen {
public:
    THighScoreScreen();
    ~THighScoreScreen() override;

    int Load() override;
    int Logic() override;
    int Draw() override;
    // The entries slide in; the question to clear the table is drawn every
    // frame while it is open.
    int RedrawDueIn(int sinceFrameMs) const override;
    int Kill() override;
    int SetEscDestination() override;
    // One sliding line per entry of the table, started.
    virtual int SetSlideLines();

    std::unique_ptr<TSlideLineList> SlideLines;
    int StartY = 165;
    int col1 = 150;  // left edge of a settled name
    int col2 = 650;  // right edge of a settled score
    int col3 = 720;  // right end of the table
    int w = 0;       // width of a line, col3 - col1
    std::unique_ptr<TDialogYesNo> ClearHighscore;
    int ShowingInput = 0;

private:
    // The answer to the question: 1 yes, -1 no.
    void Answered(int answer);
};
