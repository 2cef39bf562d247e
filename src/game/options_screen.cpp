/*
 * Builds and runs the options screen from three menus, two sliders and the game's own settings.
 * Load creates the OK menu, the check boxes from the current flags, the language arrows and the
 * sliders, and registers the sliders with KeyFocus. Logic applies each click or slider change at
 * once to the game's globals; OK saves and leaves. Draw paints the volume labels, possibly as
 * words over a wordless image, then the menus and the native name of the current language. Kill
 * frees the menus and sliders and empties the focus list before the base frees the background.
 */
#include "game/options_screen.h"

#include <cstdio>

#include "base/globals.h"
#include "core/game.h"
#include "files/game_options.h"
#include "game/screens.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"
#include "resources/fonts.h"
#include "resources/game_text.h"
#include "resources/language_choice.h"
#include "resources/languages.h"
#include "resources/pak_file_manager.h"
#include "resources/text_fit.h"
#include "ui/button_words.h"
#include "resources/game_image.h"
#include "resources/image_bank.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "ui/menu_toggles.h"
#include "ui/slider.h"

namespace {

constexpr float kOptionsOkDrop = 230.0f;
constexpr float kHeaderX = 400.0f;
// The volume sliders' labels, centred on this column.
constexpr float kLabelX = 242.0f;
constexpr float kMusicLabelY = 131.0f;
constexpr float kSoundLabelY = 187.0f;
constexpr float kHeaderY = 50.0f;
constexpr float kTogglesTop = 220.0f;
constexpr int kSliderX = 346;
constexpr int kMusicSliderY = 118;
constexpr int kSoundSliderY = 174;
constexpr int kSliderBorder = 22;
// The language row lies between the last check box and OK; its arrows line
// up with the check boxes' edges.
constexpr float kLanguageTop = 462.0f;
constexpr int kLanguageArrowGap = 190;
constexpr float kLanguageNameY = 483.0f;
// While the sound slider is dragged its sample plays at most four times a
// second, not in every tick.
constexpr int kSampleIntervalMs = 250;

using platform::ClockNow;

}  // namespace

TOptionsScreen::TOptionsScreen()
{
    name = "Options";
}

TOptionsScreen::~TOptionsScreen() = default;

int TOptionsScreen::Load()
{
    SetBackground("optionsscreen");
    HeaderLoad("optionsheader", kHeaderX, kHeaderY);

    Menu = CreateMenu();
    AddButton(*Menu, "oksmall", "oksmallMO", "ok")->OKButton = 1;
    Menu->Centre();
    Menu->SetY(Menu->y + kOptionsOkDrop);

    OptionsMenu = CreateMenu();
    // Each toggle pairs a button name with the flag it starts from; a non-zero flag gives a ticked
    // box.
    const std::pair<const char*, int> toggles[] = {{"fullscreen", Game->FullScreen},
                                                   {"showtimer", ShowTimer},
                                                   {"showgrid", ShowGrid},
                                                   {"showhint", ShowHint},
                                                   {"darkenlockedtiles", DarkenLocked}};
    for (const auto& [toggle, on] : toggles) MenuAddToggle(*OptionsMenu, on != 0, toggle)->ScaleOnMOMax = 1.15f;
    OptionsMenu->CentreHoriz();
    OptionsMenu->SetY(kTogglesTop);

    LanguageMenu = CreateMenu();
    LanguageMenu->AddQuick("arrowLeft", "languageBack")->ScaleOnMOMax = 1.15f;
    LanguageMenu->AddQuick("arrowRight", "languageOn")->ScaleOnMOMax = 1.15f;
    LanguageMenu->MakeRow(kLanguageArrowGap);
    LanguageMenu->SetY(kLanguageTop);
    // The own settings are read here so that StepLanguage can write the chosen language into them
    // and keep the rest.
    ownSettings_.Load(Game->SubPath);

    MusicSlider = TSlider::CreateSpecial("slider", "marker", kSliderX, kMusicSliderY, kSliderBorder, "musicslider", 0);
    SoundSlider = TSlider::CreateSpecial("slider", "marker", kSliderX, kSoundSliderY, kSliderBorder, "soundslider", 0);
    MusicSlider->SetValue(Game->MusicVolume);
    SoundSlider->SetValue(Game->SoundVolume);
    // The sliders come between the check boxes and OK in the Tab order.
    KeyFocus.Sliders = {MusicSlider.get(), SoundSlider.get()};
    KeyFocus.SlidersAt = 1;

    FinishLoad();
    Game->FadeMusic = 0;
    return 0;
}

std::vector<TMenu*> TOptionsScreen::FocusMenus() { return {OptionsMenu.get(), LanguageMenu.get(), Menu.get()}; }

int TOptionsScreen::RedrawDueIn(int sinceFrameMs) const
{
    const int due = TMenuScreen::RedrawDueIn(sinceFrameMs);
    if (!OptionsMenu) return due;
    return redraw::Sooner(redraw::Sooner(due, OptionsMenu->RedrawDueIn(sinceFrameMs)),
                          LanguageMenu->RedrawDueIn(sinceFrameMs));
}

int TOptionsScreen::Logic()
{
    TScreen::Logic();
    ManageHeader();
    OptionsMenu->Manage();
    LanguageMenu->Manage();
    if (LanguageMenu->Clicked("languageBack")) StepLanguage(-1);
    if (LanguageMenu->Clicked("languageOn")) StepLanguage(1);

    if (Menu->Clicked("ok")) {
        // The options are saved and IniUpdate runs before the fade starts. The screen's logic
        // keeps running until the fade ends.
        SaveOptions();
        Game->IniUpdate(1);
        LeaveTo(TitleScreen);
    }
    // A key on a focused slider acts as a drag to the new value.
    if (MusicSlider->Manage() || KeyFocus.Changed() == MusicSlider.get()) Game->MusicSetVolume(MusicSlider->Value, 0);
    if (SoundSlider->Manage() || KeyFocus.Changed() == SoundSlider.get()) {
        Game->SoundSetVolume(SoundSlider->Value, 0);
        const int now = ClockNow();
        // LastClickTime starts at 0. During a drag seen at clock 1000, 1100, 1250 and 1400,
        // samples play at 1000 and 1250 only: 1400 - 1250 is 150, under 250.
        if (now - LastClickTime >= kSampleIntervalMs) {
            LastClickTime = now;
            ClickSound();
        }
    }
    Toggle("showtimer", ShowTimer);
    if (OptionsMenu->Clicked("fullscreen")) {
        Game->ToggleFullScreen();
        // The display may refuse full screen: the box shows what was reached.
        ButtonSetToggle(*OptionsMenu, *OptionsMenu->FindButton("fullscreen"), Game->FullScreen);
    }
    Toggle("showgrid", ShowGrid);
    Toggle("showhint", ShowHint);
    Toggle("darkenlockedtiles", DarkenLocked);
    return 0;
}

void TOptionsScreen::Toggle(const std::string& toggle, int& flag)
{
    if (!OptionsMenu->Clicked(toggle)) return;
    // Any non-zero value becomes 0 and 0 becomes 1, so the flag stays 0 or 1 after a click.
    flag = flag ? 0 : 1;
    ButtonSetToggle(*OptionsMenu, *OptionsMenu->FindButton(toggle), flag);
}

void TOptionsScreen::StepLanguage(int step)
{
    const auto& languages = GameLanguages();
    const int count = static_cast<int>(languages.size());
    int at = 0;
    // If the current language is not in the list, at stays 0 and the step counts from the first
    // entry. With duplicate codes, the last match wins.
    for (int i = 0; i < count; ++i)
        if (languages[static_cast<size_t>(i)].code == GameText->Language()) at = i;
    // The double modulo wraps both ways. With 12 languages, at 0 and step -1 give (-1 % 12 + 12) %
    // 12 = 11, the last entry; at 11 and step 1 give 0.
    const std::string& code = languages[static_cast<size_t>(((at + step) % count + count) % count)].code;
    std::string error;
    // A language that cannot be shown is only reported on stderr; the steps below still run.
    if (!ShowLanguage(*GameText, PakManager, code, &error)) std::fprintf(stderr, "orielwyn: %s\n", error.c_str());
    // Kept even when it could not be shown: a later version may have it.
    ownSettings_.SetValue(TOwnSettings::kLanguage, code);
    // The header's and the buttons' words change at once too.
    HeaderLoad("optionsheader", kHeaderX, kHeaderY);
    for (TMenu* menu : {Menu.get(), OptionsMenu.get(), LanguageMenu.get()})
        for (const auto& button : menu->Items) button->RefreshWords();
}

void TOptionsScreen::DrawVolumeLabel(const std::string& name, float y) const
{
    platform::Graphics* graphics = platform::Get().graphics;
    // place is set only when button words are drawn and the label has a words place. Otherwise the
    // plain picture is drawn.
    const auto place = ButtonWordsDrawn() ? FindButtonWordsPlace(Game->ImagePath, name) : std::nullopt;
    std::shared_ptr<TGameImage> blank;
    if (place) {
        // Loaded once a language: the wordless label of its icon alone.
        auto& kept = wordlessLabels_[name];
        // The wordless copy is loaded only while its entry is empty. If it comes back without an
        // image, the check below falls back to the plain picture.
        if (!kept) kept = TGameImage::Create(Game->ImagePath + "blank/" + name + ".png", -1, 1);
        blank = kept;
    }
    if (!blank || !blank->image) {
        graphics->DrawImage(*ImageBank1->Find(name)->image, kLabelX, y);
        return;
    }
    graphics->DrawImage(*blank->image, kLabelX, y);
    // place is measured from the blank's top-left corner, left = 242 - width / 2 + place.x. The
    // text is centred on middle by lifting it half the font's height.
    const float left = kLabelX - static_cast<float>(blank->image->Width()) / 2 + place->x;
    const float middle = y - static_cast<float>(blank->image->Height()) / 2 + place->y;
    const std::shared_ptr<ImageFont> font = ButtonWordsFont(*place);
    graphics->SetColor(255, 240, 204);
    SetTextShadow(1, 2, 0.6f);
    // The words come from the key "Picture " plus the label's name, fitted within place->widest.
    DrawTextBlockFitted(GameString("Picture " + name), left, middle - static_cast<float>(font->Height()) / 2, font, 0, 0,
                        place->widest);
    // White is restored for what Draw paints next; the shadow stays until Draw sets it again.
    graphics->SetColor(255, 255, 255);
}

int TOptionsScreen::ClickSound()
{
    // Without an OK button, no sample plays.
    if (std::shared_ptr<TButton> ok = Menu->FindButton("ok")) ok->PlayClick();
    return 0;
}

int TOptionsScreen::Draw()
{
    DrawBackground();
    platform::Graphics* graphics = platform::Get().graphics;
    DrawVolumeLabel("music", kMusicLabelY);
    DrawVolumeLabel("sound", kSoundLabelY);
    MusicSlider->Draw();
    SoundSlider->Draw();
    DrawHeader();
    Menu->Draw(0, 0);
    OptionsMenu->Draw(0, 0);
    LanguageMenu->Draw(0, 0);
    SetTextShadow(2, 2, 0.6f);
    const GameLanguage* shown = FindGameLanguage(GameText->Language());
    SetImageFont(Font25);
    // A code missing from the language list is shown as the bare code.
    const std::string name = shown != nullptr ? shown->nativeName : GameText->Language();
    // The name is centred on x = 400 with its middle on row 483, between the two arrows.
    DrawTextCentred(name, 400, kLanguageNameY - static_cast<float>(Font25->Height()) / 2, 1, 1);
    return 0;
}

int TOptionsScreen::Kill()
{
    if (OptionsMenu) {
        OptionsMenu->Kill();
        OptionsMenu.reset();
    }
    if (LanguageMenu) {
        LanguageMenu->Kill();
        LanguageMenu.reset();
    }
    // The focus is hidden and its slider pointers cleared before the sliders they point to are
    // freed.
    KeyFocus.Hide();
    KeyFocus.Sliders.clear();
    MusicSlider.reset();
    SoundSlider.reset();
    return TMenuScreen::Kill();
}

int TOptionsScreen::SetEscDestination()
{
    Game->DestinationTScreen = TitleScreen;
    return 0;
}
