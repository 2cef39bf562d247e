#pragma once
#include <vector>

// Where the screens draw their single-line and few-line texts, and how
// wide a line may be there: the one account of it that the screens draw by
// and the tests measure every language against.
struct TextPlace {
    const char* key;    // the text table's key
    int fontSize;       // one of the game's seven sizes
    float x;            // anchor; -1 centres on the screen
    float y;
    int alignment;      // 0 left, 1 centred on x, 2 right
    float width;        // the widest a line may be drawn
    const char* tail;   // the longest the game puts after the text ("12345")
};

namespace textplaces {

// The game screen: messages under the board, the score and time left of it.
inline constexpr TextPlace kNoMatchesLeft{"No Matches Left", 25, 250, 470, 0, 540, ""};
inline constexpr TextPlace kGameMessage{"Game Message", 25, 270, 546, 0, 520, ""};
inline constexpr TextPlace kFinished{"Finished Puzzle Message", 25, 470, 60, 1, 640, ""};
inline constexpr TextPlace kScoreField{"Score Field", 34, 19, 485, 0, 181, "12345"};
inline constexpr TextPlace kTimeField{"Time Field", 34, 19, 535, 0, 181, "59:59"};
inline constexpr TextPlace kDeadEnd{"Dead End", 20, 500, 6, 1, 580, ""};
// The board editor.
inline constexpr TextPlace kTilesPlaced{"Tiles Placed", 25, 250, 515, 0, 250, "288"};
inline constexpr TextPlace kEditorMessage{"Editor Message", 25, -1, 565, 1, 780, ""};
// The board selection.
inline constexpr TextPlace kNoBoards{"No Boards", 25, -1, 250, 1, 780, ""};
inline constexpr TextPlace kTilesField{"Tiles Field", 25, -1, 455, 1, 300, "144"};
inline constexpr TextPlace kImportHint{"Import Found Hint", 16, -1, 420, 1, 780, ""};
// The chosen board's record; the numbers stand in braces in the text.
inline constexpr TextPlace kBoardRecord{"Board Record", 18, -1, 487, 1, 780, ""};
inline constexpr TextPlace kBoardRecordBest{"Board Record Best", 18, -1, 487, 1, 780, ""};

inline const std::vector<TextPlace>& All()
{
    static const std::vector<TextPlace> places = {kNoMatchesLeft, kGameMessage, kFinished,       kScoreField,
                                                  kTimeField,     kDeadEnd,     kTilesPlaced,    kEditorMessage,
                                                  kNoBoards,      kTilesField,  kImportHint,     kBoardRecord,
                                                  kBoardRecordBest};
    return places;
}

}  // namespace textplaces
