/*
 * Tests the game's message, yes/no and text-input dialogs through a widget fixture whose screen
 * logic calls the dialog's Manage once per tick. The draw callback is used to sample pixels on an
 * 800 x 600 screen. Run binds both callbacks and records every Manage result. Answers turns those
 * results into the non-zero answers, each paired with the tick that produced it. Each round of a
 * loop ends by killing the dialog, then clearing or replacing the callbacks, or flushing input, so
 * that nothing carries into the next round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "platform/random.h"
#include "resources/font_style.h"
#include "resources/font_label.h"
#include "ui/dialog_functions.h"
#include "support/restore.h"
#include "widget_fixture.h"

namespace {

using widgettest::Rgb;

// The "input" panel is 300 x 150, so a centred dialog lies at (250, 225).
class DialogTest : public widgettest::WidgetFixture {
protected:
    // Runs the dialog from the screen's logic and records every result.
    void Run(TDialog& dialog)
    {
        // Cleared here so that every Run counts ticks from 1, and Answers can report the tick of
        // an answer.
        results_.clear();
        // Both lambdas hold a reference to the dialog, so they must be replaced or set to nullptr
        // before the dialog is destroyed.
        screen_.logic = [this, &dialog] { results_.push_back(dialog.Manage()); };
        screen_.draw = [&dialog] { dialog.Draw(); };
    }
    // Clicks the middle of a button of the dialog's menu.
    void ClickButton(TDialog& dialog, const std::string& name)
    {
        // FindButton gives nullptr for an unknown name; the ASSERT then ends only this helper,
        // with the name in the message.
        auto button = dialog.Menu->FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        // The middle of the button: for the OK button at x 370, 60 wide, the click lands at x 370
        // + 30 = 400.
        ClickAt(static_cast<int>(button->x) + button->w / 2, static_cast<int>(button->y) + button->h / 2);
    }
    // The results that were not 0, with the tick (1-based) of each.
    std::vector<std::pair<int, int>> Answers() const
    {
        std::vector<std::pair<int, int>> out;
        for (size_t i = 0; i < results_.size(); ++i)
            if (results_[i] != 0) out.emplace_back(static_cast<int>(i) + 1, results_[i]);
        return out;
    }
    // The screen behind in white, the dialog over it.
    Rgb Drawn(TDialog& dialog, int x, int y)
    {
        // On a white screen, any pixel the dialog does not cover reads back as 255, 255, 255.
        DrawOn({255, 255, 255}, [&] { dialog.Draw(); });
        return Pixel(x, y);
    }

    // One entry per tick of the screen's logic, zeros included.
    std::vector<int> results_;
};

struct Input {
    const char* what;
    int key;              // 0: a click on `button`
    const char* button;
    // The expected answer; 0 means the input must give no answer at all.
    int answer;
};

TEST_F(DialogTest, YesNoAnswersOnceForKeysAndClicks)
{
    // ASCII codes: 89 'Y', 13 Enter, 78 'N', 27 Escape; Yes answers 1 and No answers -1.
    const Input inputs[] = {
        {"Y key", 89, nullptr, 1},      {"Enter", 13, nullptr, 1},     {"click on Yes", 0, "Yes", 1},
        {"N key", 78, nullptr, -1},     {"Escape", 27, nullptr, -1},   {"click on No", 0, "No", -1},
    };
    for (const Input& in : inputs) {
        auto dialog = YesNoDialog("Sure?");
        Run(*dialog);
        // An empty first tick, since keys read in a dialog's first tick are dropped.
        Tick();
        if (in.key)
            Key(in.key);
        else
            ClickButton(*dialog, in.button);
        Tick(3);
        // The only answer must come from tick 2, where the input was read, even though Manage runs
        // for three more ticks.
        EXPECT_EQ(Answers(), (std::vector<std::pair<int, int>>{{2, in.answer}})) << in.what;
        EXPECT_EQ(dialog->Active, 0) << in.what;
        // The dialog sets IgnoreEscapeKey while it is open; once it closes the flag must be back
        // to 0.
        EXPECT_EQ(Game->IgnoreEscapeKey, 0) << in.what << ": Escape goes back to the game";
        dialog->Kill();
        // The dialog dies at the end of this round, so the callbacks that refer to it are cleared.
        screen_.logic = nullptr;
        screen_.draw = nullptr;
    }
}

// A Y pressed and left unread before the dialog exists must not answer it.
TEST_F(DialogTest, YesNoDialogDropsKeysPressedBeforeIt)
{
    Key(89);
    Tick();  // the press waits, unread
    auto dialog = YesNoDialog("Sure?");
    Run(*dialog);
    Tick(3);
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(dialog->Active, 1);
}

// The dialogs the game opens most, made as the game makes them.
struct DialogKind {
    const char* what;
    // The factory hands over ownership, so each round gets a fresh dialog.
    std::function<std::unique_ptr<TDialog>()> make;
};
const DialogKind kMessage{"message", [] { return std::unique_ptr<TDialog>(MessageDialog("Done")); }};
const DialogKind kYesNo{"yes or no", [] { return std::unique_ptr<TDialog>(YesNoDialog("Sure?")); }};

// Keys that reach a dialog in its first tick were pressed before it could be
// seen: with the click that opened it, or together with the key that did.
TEST_F(DialogTest, KeysOfItsFirstTickAnswerNothing)
{
    // Every kind is tried with Enter, Space, Escape and Y, each pressed before the dialog's first
    // tick.
    for (const DialogKind& kind : {kMessage, kYesNo})
        for (const int key : {13, 32, 27, 89}) {
            SCOPED_TRACE(::testing::Message() << kind.what << ", key " << key);
            auto dialog = kind.make();
            Run(*dialog);
            // Queued before any tick, so the key reaches the dialog in its very first Manage call.
            Key(key);
            Tick(3);
            EXPECT_TRUE(Answers().empty());
            EXPECT_EQ(dialog->Active, 1);
            // A key pressed once it is there answers as ever.
            Key(13);
            Tick(2);
            // Three ticks passed silently, and Enter is read in the first tick of Tick(2): tick 4,
            // answering 1 for both kinds.
            EXPECT_EQ(Answers(), (std::vector<std::pair<int, int>>{{4, 1}}));
            dialog->Kill();
            // Drops input left over from this round before the next one starts.
            FlushInput();
        }
}

TEST_F(DialogTest, MessageClosesWithOKForEnterSpaceEscapeAndClick)
{
    const Input inputs[] = {
        {"Enter", 13, nullptr, 1}, {"Space", 32, nullptr, 1}, {"Escape", 27, nullptr, 1}, {"click", 0, "OK", 1},
        {"another key", 65, nullptr, 0},
    };
    for (const Input& in : inputs) {
        auto dialog = MessageDialog("Done");
        Run(*dialog);
        Tick();  // its first tick, before which nobody could have seen it
        if (in.key)
            Key(in.key);
        else
            ClickButton(*dialog, in.button);
        Tick(3);
        // Only 'A' (65) has answer 0; the message ignores it.
        if (in.answer)
            EXPECT_EQ(Answers(), (std::vector<std::pair<int, int>>{{2, 1}})) << in.what;
        else
            EXPECT_TRUE(Answers().empty()) << in.what;
        dialog->Kill();
        FlushInput();
    }
}

TEST_F(DialogTest, KilledOpenDialogAnswersNothing)
{
    const DialogKind text{"text", [] {
                              auto dialog = FileNameInputDialog(1, "Name?");
                              // The factory calls Start on the text dialog before handing it over.
                              dialog->Start();
                              return std::unique_ptr<TDialog>(std::move(dialog));
                          }};
    for (const DialogKind& kind : {kMessage, kYesNo, text}) {
        auto dialog = kind.make();
        Run(*dialog);
        Tick();
        // Killed after one tick, before any of the inputs below arrive.
        dialog->Kill();
        Key(27);
        Key(13);
        ClickAt(400, 300);
        Tick(3);
        EXPECT_TRUE(Answers().empty()) << kind.what;
        screen_.logic = nullptr;
        screen_.draw = nullptr;
        FlushInput();
        // Put back to 0 each round, so every kind starts from the same setting.
        Game->BlockKeys = 0;
    }
}

TEST_F(DialogTest, TheGameEscapeSettingIsPutBackOnClose)
{
    for (int before : {0, 1}) {
        // Tried from both starting values; creating a message dialog forces the flag to 1 either
        // way.
        Game->IgnoreEscapeKey = before;
        auto dialog = MessageDialog("Done");
        EXPECT_EQ(Game->IgnoreEscapeKey, 1);
        Run(*dialog);
        Tick();
        Key(27);
        Tick();
        // The dialog must consume Escape: the current screen stays the same and no screen fade
        // starts.
        EXPECT_EQ(Game->CurrentTScreen, &screen_) << "Escape did not leave the screen";
        EXPECT_EQ(Game->GameFade.Active, 0);
        EXPECT_EQ(Game->IgnoreEscapeKey, before);
        dialog->Kill();
    }
}

TEST_F(DialogTest, StandardDialogIsCentredWithCaptionAndButtonsInside)
{
    auto dialog = MessageDialog("Hi");
    EXPECT_EQ(dialog->x, 250);
    EXPECT_EQ(dialog->y, 225);
    EXPECT_EQ(dialog->w, 300);
    auto ok = dialog->Menu->FindButton("OK");
    // The panel is centred on 800 x 600: x (800 - 300) / 2 = 250, y (600 - 150) / 2 = 225; OK is
    // 60 wide: 250 + 120 = 370.
    EXPECT_EQ(ok->x, 250 + (300 - 60) / 2);
    // 225 + 150 - 30 - 20 = 325.
    EXPECT_EQ(ok->y, 225 + 150 - 30 - 20);
    // "Hi" in the block font is 14 pixels wide, centred, 20 pixels below the top.
    EXPECT_EQ(Drawn(*dialog, 395, 247), (Rgb{255, 255, 255}));
    EXPECT_EQ(Drawn(*dialog, 260, 235), (Rgb{40, 40, 160})) << "the panel";
    // Black at 0.4 alpha over white: 255 x 0.6 = 153.
    EXPECT_EQ(Drawn(*dialog, 552, 300), (Rgb{153, 153, 153})) << "the panel's shadow: black at 0.4";
    EXPECT_EQ(Drawn(*dialog, 10, 10), (Rgb{255, 255, 255})) << "no veil unless asked";
}

TEST_F(DialogTest, AWrappedCaptionOfManyLinesStaysAboveItsButton)
{
    // A message wrapped to the panel's width, as the file and import
    // messages are: centred on the panel, its lines would run into OK.
    std::string words;
    for (int i = 0; i < 36; ++i) words += "word ";
    auto panel = ImageBank1->Find("input")->image;
    auto dialog = TDialogOK::Create(words, panel, panel->Width(), 0, 0);
    dialog->SetupCaption(Font20, TColor::Create(255, 255, 255, 1.0f), nullptr);
    dialog->Start();
    const auto ok = dialog->Menu->FindButton("OK");
    // Several lines of Font20 give a height above 40, which proves the caption wrapped.
    const float height = dialog->Caption->CalcHeight();
    ASSERT_GT(height, 40.0f) << "the caption wraps to several lines";
    // The caption's bottom must not reach below the top of OK, and its top must not rise above the
    // inner border.
    EXPECT_LE(dialog->Caption->Y + height, ok->y);
    EXPECT_GE(dialog->Caption->Y, static_cast<float>(dialog->y + dialog->Border));
    dialog->Kill();
}

TEST_F(DialogTest, LongDialogsUseTheLongPanel)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TDialog>()> make;
        int width;
    };
    const Case cases[] = {
        {"message", [] { return std::unique_ptr<TDialog>(MessageDialog("a")); }, 300},
        {"long message", [] { return std::unique_ptr<TDialog>(MessageDialogLong("a")); }, 500},
        {"question", [] { return std::unique_ptr<TDialog>(YesNoDialog("a")); }, 300},
        {"file name", [] { return std::unique_ptr<TDialog>(FileNameInputDialog(1, "a")); }, 300},
        {"player name", [] { return std::unique_ptr<TDialog>(NumberInputDialog(0, 1, "a")); }, 500},
    };
    for (const Case& c : cases) {
        auto dialog = c.make();
        dialog->Start();
        EXPECT_EQ(dialog->w, c.width) << c.what;
        // For example, the 500-wide panel gives x = (800 - 500) / 2 = 150.
        EXPECT_EQ(dialog->x, (800 - c.width) / 2) << c.what;
        EXPECT_EQ(dialog->DrawHighlight, 0) << c.what;
        dialog->Kill();
    }
}

TEST_F(DialogTest, WithoutAPanelTheBoxFitsCaptionAndButton)
{
    auto dialog = TDialogOK::Create("Hello", nullptr, 0, 0, 0);
    dialog->SetupCaption(Font20, TColor::Create(255, 255, 255, 1.0f), nullptr);
    dialog->Start();
    // Caption 50 wide, border 20: 90 wide; button 30 + caption 10 + gap 50 + borders 40.
    EXPECT_EQ(dialog->w, 90);
    EXPECT_EQ(dialog->h, 130);
    // Centred: x (800 - 90) / 2 = 355, y (600 - 130) / 2 = 235.
    EXPECT_EQ(dialog->x, 355);
    EXPECT_EQ(dialog->y, 235);
    EXPECT_EQ(Drawn(*dialog, 358, 238), (Rgb{150, 150, 150}));
    // x 353 is two pixels left of the box, so the white background shows.
    EXPECT_EQ(Drawn(*dialog, 353, 238), (Rgb{255, 255, 255}));
    // The light edge: white at half alpha along the top and the left.
    EXPECT_NEAR(Drawn(*dialog, 380, 235).r, 202, 1);
    EXPECT_NEAR(Drawn(*dialog, 355, 300).r, 202, 1);
    // One row under the top edge, the fill is plain grey.
    EXPECT_EQ(Drawn(*dialog, 380, 236), (Rgb{150, 150, 150}));
    dialog->Kill();
}

TEST_F(DialogTest, TheVeilDarkensTheScreenBehindAndFadesWithTheTransitions)
{
    auto dialog = MessageDialog("Done");
    // The veil is fully shown after 100 ticks and half shown after 50, as the checks below show.
    dialog->SetTransitions(500, 500, 0.5f, 1);
    Run(*dialog);
    EXPECT_EQ(Drawn(*dialog, 10, 10), (Rgb{255, 255, 255}));
    Tick(50);
    // A half-way veil of 0.25 over white: 255 x 0.75 = 191.25, which reads as 191.
    EXPECT_EQ(Drawn(*dialog, 10, 10), (Rgb{191, 191, 191})) << "half-way in: a quarter dark";
    Tick(50);
    EXPECT_EQ(dialog->Transitioning, 0);
    // The full veil of 0.5: 255 x 0.5 = 127.5, which reads as 128.
    EXPECT_EQ(Drawn(*dialog, 10, 10), (Rgb{128, 128, 128}));
    EXPECT_EQ(Drawn(*dialog, 260, 235), (Rgb{40, 40, 160})) << "the panel is fully shown";
    Key(13);
    Tick(1);
    EXPECT_EQ(dialog->Transitioning, 2);
    Tick(50);
    EXPECT_EQ(Drawn(*dialog, 10, 10), (Rgb{191, 191, 191})) << "half-way out";
    Tick(50);
    // 100 ticks coming in, then Enter read in tick 101 starts the way out, and that ends 100 ticks
    // later, at tick 201.
    EXPECT_EQ(Answers(), (std::vector<std::pair<int, int>>{{201, 1}})) << "the answer comes when the dialog is gone";
    EXPECT_EQ(dialog->Active, 0);
    // Once inactive, Draw returns 0 and draws nothing, not even the veil.
    DrawOn({255, 255, 255}, [&] { EXPECT_EQ(dialog->Draw(), 0); });
    EXPECT_EQ(Pixel(10, 10), (Rgb{255, 255, 255}));
}

TEST_F(DialogTest, ButtonsDoNotReactWhileTheDialogComesIn)
{
    auto dialog = MessageDialog("Done");
    dialog->SetTransitions(500, 0, 0, 0);
    Run(*dialog);
    Tick(10);
    // Key and click arrive in tick 11, while the dialog is still coming in; both are lost.
    Key(13);
    ClickButton(*dialog, "OK");
    Tick(5);
    EXPECT_TRUE(Answers().empty());
    Tick(90);
    Key(13);
    Tick();
    // After tick 105 the dialog is fully in, so the Enter of tick 106 gives exactly one answer.
    EXPECT_EQ(Answers().size(), 1u);
}

TEST_F(DialogTest, SlidingDialogsStartOffTheScreenOnTheirSide)
{
    struct Case {
        int slide;
        float offsetX, offsetY;  // half-way in
    };
    // x 250, y 225, 300 x 150, extra 10.
    const Case cases[] = {
        {TDialog::kFromTop, 0, 0.5f * (-225 - 150 - 10)},
        {TDialog::kFromRight, 0.5f * (800 + 10 - 250), 0},
        {TDialog::kFromBottom, 0, 0.5f * (600 + 10 - 225)},
        {TDialog::kFromLeft, 0.5f * (-250 - 300 - 10), 0},
    };
    for (const Case& c : cases) {
        auto dialog = MessageDialog("Done");
        dialog->Slide = c.slide;
        dialog->SlideExtra = 10;
        dialog->SetTransitions(500, 0, 0, 0);
        Run(*dialog);
        Tick(50);
        EXPECT_FLOAT_EQ(dialog->OffsetX, c.offsetX) << "side " << c.slide;
        EXPECT_FLOAT_EQ(dialog->OffsetY, c.offsetY) << "side " << c.slide;
        Tick(50);
        EXPECT_FLOAT_EQ(dialog->OffsetX, 0);
        EXPECT_FLOAT_EQ(dialog->OffsetY, 0);
        dialog->Kill();
    }
}

TEST_F(DialogTest, RandomSlidePicksOneOfTheFourSides)
{
    std::set<int> seen;
    // Over 40 seeds, every slide must be one of the four sides, and every side must turn up at
    // least once.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        platform::Rng().Seed(seed);
        auto dialog = MessageDialog("Done");
        dialog->Slide = TDialog::kRandomSide;
        dialog->Start();
        EXPECT_GE(dialog->Slide, TDialog::kFromTop);
        EXPECT_LE(dialog->Slide, TDialog::kFromLeft);
        seen.insert(dialog->Slide);
        dialog->Kill();
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(DialogTest, AMissingPanelIsFatal)
{
    TImageBank empty;
    // The global bank is swapped for an empty one until the end of the test, so the "input" panel
    // cannot be found.
    testsupport::Restore<TImageBank*> noPanels(ImageBank1, &empty);
    EXPECT_THROW(MessageDialog("Done"), std::exception);
}

}  // namespace
