#pragma once
// The program world with the board selection on show, its built-in boards
// taken from a scratch folder instead of the game's own, so a test decides
// how many there are and what they hold.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "files/board_file.h"
#include "game/file_manager_dialog.h"
#include "game/generate_screen.h"
#include "game/play_screen.h"
#include "game/screens.h"
#include "support/world.h"
#include "ui/menu.h"

namespace selectiontest {

// Two rows of four tiles side by side: eight tiles, always dealt.
inline BoardLayout SmallLayout(int extraPairs = 0)
{
    BoardLayout layout;
    for (int x = 0; x < 8; x += 2) {
        layout.Set(x + 2, 2, 0, true);
        layout.Set(x + 2, 4, 0, true);
    }
    for (int i = 0; i < extraPairs; ++i) {
        layout.Set(2 + 4 * i, 8, 0, true);
        layout.Set(4 + 4 * i, 8, 0, true);
    }
    return layout;
}

// Three tiles in a row: an odd count can never be cleared.
inline BoardLayout UnsolvableLayout()
{
    BoardLayout layout;
    for (int x = 2; x <= 6; x += 2) layout.Set(x, 2, 0, true);
    return layout;
}

// "001.board", "002.board", ...
inline std::string BoardName(int number)
{
    const std::string digits = std::to_string(number);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + ".board";
}

// The title screen, or a stand-in while the game has none.
struct TitleStandIn : TScreen {
    TitleStandIn()
    {
        if (TitleScreen == nullptr) TitleScreen = this;
    }
    ~TitleStandIn() override
    {
        if (TitleScreen == this) TitleScreen = nullptr;
    }
};

class SelectionWorld {
public:
    explicit SelectionWorld(int builtInBoards = 0)
    {
        // Inside the world's scratch folder, which goes with it.
        Game->DataPrefix = world.Shared("game/");
        world.WriteShared("game/boards/.keep", "");
        for (int i = 1; i <= builtInBoards; ++i) AddBuiltIn(i, SmallLayout(i % 3));
    }

    void AddBuiltIn(int number, const BoardLayout& layout) const
    {
        world.WriteShared("game/boards/" + BoardName(number), WriteBoardFile(layout));
    }
    void AddCustom(const std::string& file, const std::string& bytes) const
    {
        world.WriteShared("profiles/" + file, bytes);
    }

    TPlayScreen& Screen() const { return *dynamic_cast<TPlayScreen*>(PlayScreen); }
    TGenerateScreen& Overlay() const { return *dynamic_cast<TGenerateScreen*>(GenerateScreen); }

    void Show() { world.Show(PlayScreen); }

    // A click in the middle of a button of one of the screen's menus.
    void ClickButton(TMenu& menu, const std::string& button)
    {
        auto found = menu.FindButton(button);
        ASSERT_NE(found, nullptr) << button;
        world.Click(static_cast<int>(found->x) + found->w / 2, static_cast<int>(found->y) + found->h / 2);
    }
    // A point well inside slot `slot`.
    static int SlotCentreX(int slot) { return TPlayScreen::SlotX(slot) + 72; }
    static int SlotCentreY(int slot) { return TPlayScreen::SlotY(slot) + 48; }
    void ClickSlot(int slot) { world.Click(SlotCentreX(slot), SlotCentreY(slot)); }

    testsupport::World world;
};

}  // namespace selectiontest
