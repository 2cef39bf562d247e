// Dead ends in play: the judge's verdict on each position, the notice on
// the board when it can no longer be cleared, and the way back out.
#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "files/own_settings.h"
#include "game/dead_end_watch.h"
#include "game/game_screen.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"

namespace {

// The notice's place: above the board, centred over it, where no tile and
// no other message ever is (the last pair taken shows under the board).
constexpr int kNoticeX = 500;
constexpr int kNoticeY = 6;
constexpr int kNoticeLeft = 210, kNoticeRight = 790, kNoticeTop = 2, kNoticeBottom = 52;

}  // namespace

bool TGameScreen::Playing() const
{
    return !Editing() && !Finished() && State->stateBuildingLevel == 0 && State->isMakingLevel == 0 && !TileFlying() &&
           State->stateShowSolution == 0;
}

bool TGameScreen::Judging() const
{
    // Pairs in flight have left the board already: a quick player's
    // positions are judged while his last pair still flies.
    return !Editing() && !Finished() && State->stateBuildingLevel == 0 && State->isMakingLevel == 0 &&
           State->stateShowSolution == 0;
}

void TGameScreen::WatchDeadEnds()
{
    if (DeadEnds && Judging()) DeadEnds->Step(*Mahjong);
    // Asked for before the way back was known: taken once it is, unless
    // the board has moved on meanwhile.
    if (wayBackAsked_ >= 0 && (!DeadEndNoticeShown() || Mahjong->numUndos != wayBackAsked_)) wayBackAsked_ = -1;
    if (wayBackAsked_ >= 0 && DeadEnds->WayBackKnown()) UndoToClearable();
    // The verdict comes from beside the game, not from the player: the
    // picture is owed a frame when the notice comes or goes.
    const bool shown = DeadEndNoticeShown();
    if (shown != noticeShown_) {
        noticeShown_ = shown;
        noticeChangedAt_ = BoardNow();
    }
    if (!shown) return;
    // A click on the notice is the notice's; anywhere else the board plays on.
    TMousePointer& mouse = Game->Mouse;
    const bool onNotice =
        mouse.x >= kNoticeLeft && mouse.x < kNoticeRight && mouse.y >= kNoticeTop && mouse.y < kNoticeBottom;
    if (onNotice && !AnyDialogOpen() && ButtonsEnabled() && mouse.GetMh(1)) UndoToClearable();
}

bool TGameScreen::DeadEndNoticeShown() const
{
    return DeadEndNotice != 0 && DeadEnds && DeadEnds->DeadEnd() && Playing();
}

void TGameScreen::UndoToClearable()
{
    if (!DeadEndNoticeShown()) return;
    TMahjong& m = *Mahjong;
    if (!DeadEnds->WayBackKnown()) {
        wayBackAsked_ = m.numUndos;
        return;
    }
    wayBackAsked_ = -1;
    const int back = DeadEnds->LastClearable();
    if (back < 0) return;
    while (m.numUndos > back && m.numUndos > 1) m.Undo();
    KeyCursor.Keep(m);
    PlaySound("buttonclick");
    DeadEnds->Step(m);
}

std::optional<SolverPair> TGameScreen::PairKeepingClearable()
{
    if (!DeadEnds || !Playing()) return std::nullopt;
    const std::vector<SolverPair>* way = DeadEnds->WayToClear(*Mahjong);
    if (way == nullptr || way->empty()) return std::nullopt;
    return way->front();
}

void TGameScreen::StartShowingSolution()
{
    TMahjong& m = *Mahjong;
    // Asked before the selection goes and the solution mode starts, while
    // the board is still the position judged.
    const std::vector<SolverPair>* way = DeadEnds && Playing() ? DeadEnds->WayToClear(m) : nullptr;
    const bool fromHere = way != nullptr && !way->empty() && !m.solution->Applies();
    m.selectedX = m.selectedY = m.selectedD = -1;
    State->StartSolution();
    m.ShowHelpMessage = 0;
    SetSolutionButtonsActive(true);
    if (fromHere) m.solution->PlanFrom(*way);
    m.solution->InitShowSolution();
    m.score = 0;
}

void TGameScreen::ToggleDeadEndNotice()
{
    DeadEndNotice = DeadEndNotice != 0 ? 0 : 1;
    ownSettings_.SetFlag(TOwnSettings::kDeadEndNotice, DeadEndNotice != 0);
    PlaySound("buttonclick");
}

void TGameScreen::DrawDeadEndNotice() const
{
    if (!DeadEndNoticeShown()) return;
    platform::Graphics& g = *platform::Get().graphics;
    g.SetColor(255, 214, 120);
    DrawTextBlockFitted(GameText->FindString(textplaces::kDeadEnd.key), kNoticeX, kNoticeY, Font20, 0, 1,
                        textplaces::kDeadEnd.width);
    g.SetColor(255, 255, 255);
}
