// The board selection's picture: the page of thumbnails with their numbers
// and ticks, the selected board's tile count and record, the dialogs.
#include "base/globals.h"
#include "core/game.h"
#include "files/board_statistics.h"
#include "game/file_manager_dialog.h"
#include "game/game_statistics.h"
#include "game/generate_screen.h"
#include "game/play_screen.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_style.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_image.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "ui/dialog_buttons.h"
#include "resources/text_fit.h"
#include "resources/text_places.h"

namespace {

// The line under My Boards' page that tells how to import boards.
constexpr int kImportHintY = 420;

// Looks the picture up in the image bank on every call and draws nothing when the name is not
// found, so a missing picture leaves a gap rather than stopping the frame.
void DrawBankImage(const std::string& name, float px, float py)
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (auto picture = ImageBank1->FindTImage(name)) graphics->DrawImage(*picture, px, py);
}

}  // namespace

// --- drawing -----------------------------------------------------------------

int TPlayScreen::Draw()
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return 0;
    graphics->SetBlend(platform::BlendMode::Solid);
    // Load mid-handles the background, so it is centred on (400, 300), moved by the x and y
    // offset; it is drawn solid, and everything after it blends by alpha.
    if (Image)
        graphics->DrawImage(*Image, 400 + x, 300 + y);
    else
        graphics->Cls();
    graphics->SetBlend(platform::BlendMode::Alpha);
    if (Header) {
        // The header is raised 60 pixels for this draw only and put back, so the position Load
        // gave it stays as it was for the rest of the screen's code.
        Header->y -= 60;
        DrawHeader();
        Header->y += 60;
    }
    // The menus are made in Load, so Draw relies on Load having run first.
    MainMenu->Draw(0, 0);
    NavMenu->Draw(0, 0);
    BoardTypeMenu->Draw(0, 0);
    DrawBoardList();
    // Dialogs come after the page, and the deal overlay comes last, so each lies over what was
    // drawn before it.
    if (SaveGameManager) SaveGameManager->Draw();
    if (OKInput) OKInput->Draw();
    if (ImportOffer) ImportOffer->Draw();
    if (DealNumberInput) DealNumberInput->Draw();
    if (TGenerateScreen* overlay = Overlay()) overlay->Draw();
    return 0;
}

int TPlayScreen::DrawBoardList()
{
    // Back clears this flag, so during the fade to the title the page lists no boards.
    if (!builtInScanned_) return 0;
    // The import hint is shown under My Boards even when that list is empty.
    if (currentBoardType == 2) {
        platform::Get().graphics->SetColor(255, 255, 255);
        DrawTextBlockFitted(GameText->FindString(textplaces::kImportHint.key), -1, kImportHintY, Font16, 0, 1,
                            textplaces::kImportHint.width);
    }
    // An empty list shows only the message, with no slots, deal number hint or tile count.
    if (Total() == 0) {
        platform::Get().graphics->SetColor(255, 255, 255);
        DrawTextBlockFitted(GameText->FindString(textplaces::kNoBoards.key), -1, textplaces::kNoBoards.y, Font25, 0, 1,
                            textplaces::kNoBoards.width);
        return 0;
    }
    DrawSlots();
    DrawDealNumberHint();
    const int selected = IndexOfSlot(currentSelected);
    if (selected >= 0) {
        const TextPlace& tiles = textplaces::kTilesField;
        platform::Get().graphics->SetColor(255, 255, 255);
        // The tile count text is filled in when the board is read; SettlePage reads every board on
        // the page before it is shown.
        DrawTextBlockFitted(GameText->FindString(tiles.key) + Shelf().tileCounts[static_cast<size_t>(selected)], -1,
                            tiles.y, Font25, 0, 1, tiles.width);
        platform::Get().graphics->SetColor(255, 255, 255);
        DrawTextBlockFitted(StatisticsLine(), -1, textplaces::kBoardRecord.y, Font18, 0, 1, textplaces::kBoardRecord.width);
    }
    return 0;
}

std::string TPlayScreen::StatisticsLine() const
{
    const int selected = IndexOfSlot(currentSelected);
    if (selected < 0 || BoardStatistics == nullptr) return std::string();
    // Records are looked up by board type and path, so a built-in and a custom board with the same
    // path keep separate records.
    return BoardStatisticsText(BoardStatistics->Find(currentBoardType, Shelf().paths[static_cast<size_t>(selected)]));
}

void TPlayScreen::DrawSlots()
{
    platform::Graphics* graphics = platform::Get().graphics;
    const TBoardShelf& shelf = Shelf();
    // There are three passes so that the numbers and ticks lie over every thumbnail.
    for (int slot = 0; slot < kSlots; ++slot) {
        const int index = IndexOfSlot(slot);
        if (index < 0) continue;
        const float ax = static_cast<float>(SlotX(slot)), ay = static_cast<float>(SlotY(slot));
        DrawBankImage("boardBack", ax - 21, ay - 14);
        if (slot == currentSelected) DrawBankImage("boardHighlight", ax - 21, ay - 14);
        // An unreadable board still has a thumbnail, made from an empty layout; only a missing
        // image is skipped.
        if (const auto& thumbnail = shelf.thumbnails[static_cast<size_t>(index)]) graphics->DrawImage(*thumbnail, ax, ay + 6);
    }
    SetImageFont(Font16);
    graphics->SetColor(255, 255, 255);
    for (int slot = 0; slot < kSlots; ++slot) {
        const int index = IndexOfSlot(slot);
        if (index < 0) continue;
        // The number is the list position plus one, not the slot. For example, with 11 boards the
        // last page starts at 3, so slot 0 shows "4".
        DrawTextShadowed(static_cast<float>(SlotX(slot) + 67), static_cast<float>(SlotY(slot) - 12),
                         std::to_string(index + 1), 0);
    }
    // Alpha is reset so the ticks are drawn fully opaque.
    graphics->SetAlpha(1.0f);
    for (int slot = 0; slot < kSlots; ++slot) {
        const int index = IndexOfSlot(slot);
        // A tick is drawn when the board model reports this path and board type as won.
        if (index >= 0 && Mahjong->IsBoardWon(shelf.paths[static_cast<size_t>(index)], currentBoardType) == 1)
            DrawBankImage("check", static_cast<float>(SlotX(slot) - 16), static_cast<float>(SlotY(slot) - 16));
    }
}
