#include "game/generate_screen.h"

#include "base/globals.h"
#include "core/game.h"
#include "core/input.h"
#include "files/file_error.h"
#include "game/file_manager_dialog.h"
#include "game/game_statistics.h"
#include "game/play_time.h"
#include "game/screens.h"
#include "model/mahjong.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/services.h"
#include "resources/game_image.h"
#include "resources/game_sound.h"
#include "resources/game_text.h"
#include "resources/image_bank.h"
#include "resources/sound_bank.h"
#include "ui/dialog_functions.h"
#include "ui/toolkit_sound.h"

TGenerateScreen* Overlay()
{
    return dynamic_cast<TGenerateScreen*>(GenerateScreen);
}

int TGenerateScreen::Load()
{
    if (OKInput) OKInput->Kill();
    OKInput.reset();
    ActivateSound = SoundBank->Find("buttonclick");
    Channel = ToolkitNewChannel();
    FadeIn = std::make_unique<TAnimation>(TAnimation::Create(DefaultFadeLength, 0, 0, 0));
    Active = 0;
    HasGenerated = 0;
    shownFully_ = false;
    Game->FadeMusic = 0;
    return 0;
}

int TGenerateScreen::Kill()
{
    ActivateSound.reset();
    Channel.reset();
    FadeIn.reset();
    if (OKInput) OKInput->Kill();
    OKInput.reset();
    Active = 0;
    return TScreen::Kill();
}

int TGenerateScreen::Show(int playSound)
{
    Active = 1;
    if (ActivateSound && playSound != 0) ActivateSound->PlayInChannel(Channel, 0.0f);
    if (FadeIn) FadeIn->Start();
    shownFully_ = false;
    // Escape does not leave while a board is being dealt: the deal would
    // choose the game screen over the screen Escape asked for.
    Game->IgnoreEscapeKey = 1;
    FlushInput();
    return 0;
}

std::unique_ptr<TDialogOK> TGenerateScreen::Deal()
{
    try {
        if (Mahjong->MakeBoard() == 1) return nullptr;
    } catch (const TFileError& fault) {
        // The board file went bad after its thumbnail was made.
        return FileFaultDialog(fault.what());
    }
    return MessageDialog(GameText->FindString("Not Solvable"));
}

int TGenerateScreen::RedrawDueIn(int /*sinceFrameMs*/) const
{
    return Active != 0 ? redraw::kNow : redraw::kStill;
}

int TGenerateScreen::Logic()
{
    if (Active == 0) return 0;
    if (FadeIn) FadeIn->Manage();

    // The deal waits until a frame has shown the overlay fully, so the
    // player sees why the game stands still while it runs.
    if (HasGenerated == 0 && shownFully_) {
        HasGenerated = 1;
        OKInput = Deal();
        if (!OKInput) {
            // A change already under way (the window closing) keeps its way.
            if (GameScreen != nullptr && Game->GameFade.Active == 0) {
                Game->DestinationTScreen = GameScreen;
                Game->GameFade.Init(static_cast<float>(DefaultFadeLength), 1, nullptr, 1);
            }
            ResetPlayTime();
            CountGameStarted();
            platform::Trace("deal " + std::to_string(Mahjong->dealNumber));
        }
        Game->Mouse.On();
        // The time the deal took is not owed to the logic.
        Game->FixedRateLogic.Init();
    }

    if (OKInput) {
        State->disableButtons = 1;
        if (OKInput->Manage() == 1) {
            State->disableButtons = 0;
            OKInput->Kill();
            OKInput.reset();
            Game->IgnoreEscapeKey = 1;
            // A fade of one millisecond: the board selection is back at once.
            Game->DestinationTScreen = PlayScreen;
            Game->GameFade.Init(1.0f, 1, nullptr, 1);
        }
    }
    return TScreen::Logic();
}

int TGenerateScreen::Draw()
{
    if (Active == 0) return 0;
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics) return 0;
    const bool fading = FadeIn && FadeIn->Active == 1;

    graphics->SetBlend(platform::BlendMode::Alpha);
    graphics->SetColor(0, 0, 0);
    graphics->SetAlpha(fading ? 0.5f * FadeIn->GetRatioInvSine() : 0.5f);
    graphics->DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
    graphics->SetColor(255, 255, 255);
    graphics->SetAlpha(1.0f);

    const float alpha = fading ? FadeIn->GetRatioInv() : 1.0f;
    graphics->SetAlpha(alpha);
    if (auto picture = ImageBank1->FindTImage("generating")) graphics->DrawImage(*picture, 400, 300);
    graphics->SetAlpha(1.0f);

    if (!fading) shownFully_ = true;
    if (OKInput) OKInput->Draw();
    return 1;
}
