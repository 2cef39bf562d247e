/*
 * Tests the text-entry dialogs and their one-line editor through the game's real tick: events are
 * pushed on the headless system, the script screen calls Manage each tick, and the answers are
 * collected. Manage gives 1 on confirmation, −1 on cancel and 0 while editing, and LastAnswer
 * picks the first nonzero answer. The cases cover which characters each dialog takes and how many,
 * one character per tick, Enter, OK, Escape and Cancel, and upper-casing of the first letter. They
 * also cover keyboard blocking, cursor blinking, the error and OK callbacks, preset text and
 * drawing.
 */
#include <gtest/gtest.h>

#include "resources/font_image.h"
#include "resources/font_label.h"
#include "ui/dialog_functions.h"
#include "ui/text_input.h"
#include "widget_fixture.h"

namespace {

using widgettest::Rgb;

// These key codes equal the ASCII control characters, so each Press passes the same value as both
// code and character.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;

class TextInputTest : public widgettest::WidgetFixture {
protected:
    // Opens a file-name dialog (with or without Cancel) and runs it.
    TDialogTextInput& Open(int withCancel)
    {
        // Results are cleared after Start, so LastAnswer sees only this dialog's answers; each
        // call replaces the screen logic.
        dialog_ = FileNameInputDialog(withCancel, "Name");
        dialog_->Start();
        results_.clear();
        screen_.logic = [this] { results_.push_back(dialog_->Manage()); };
        return *dialog_;
    }
    void TearDown() override
    {
        // The dialog is killed before the fixture tears the game down, so it gives back the keys
        // it holds.
        if (dialog_) dialog_->Kill();
        dialog_.reset();
        WidgetFixture::TearDown();
    }
    // A key typed: its press and its character.
    void Press(int code, int character) { Key(code, character); }
    // Types `text` and runs a tick per character, plus a few.
    void TypeAll(const std::string& text)
    {
        Type(text);
        // One character is taken per tick, and the byte count is never less than the character
        // count, so these ticks drain the text with three ticks to spare.
        Tick(static_cast<int>(text.size()) + 3);
    }
    int LastAnswer() const
    {
        // Returns the first nonzero answer in results_, or 0 if there is none.
        for (int r : results_)
            if (r != 0) return r;
        return 0;
    }

    std::unique_ptr<TDialogTextInput> dialog_;
    std::vector<int> results_;
};

TEST_F(TextInputTest, FileNamesKeepWithinTheirLimits)
{
    // Letters beyond ASCII are taken only from a face that draws them.
    Font20 = ImageFont::Load(fonttest::GameFontBytes(), 20, 0);
    ASSERT_NE(Font20, nullptr);
    struct Case {
        const char* what;
        std::string typed;
        std::string text;
    };
    // Backspace removes a whole multi-byte character, and the 14-character limit counts each such
    // character as one.
    const Case cases[] = {
        {"banned characters are ignored", "a\"|*\\/:;~?<>b", "ab"},
        {"fourteen characters at most", "abcdefghijklmnop", "abcdefghijklmn"},
        {"backspace deletes the last", "abc\b", "ab"},
        {"backspace on an empty line", "\b\b", ""},
        {"typing on after backspace", "ab\bc", "ac"},
        {"characters beyond ASCII count as one", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"backspace takes a whole character", "a\xC3\xA9\b", "a"},
        {"spaces are characters", "a b", "a b"},
        {"control characters are not", "a\x01\x7f" "b", "ab"},
    };
    for (const Case& c : cases) {
        auto& dialog = Open(1);
        TypeAll(c.typed);
        EXPECT_EQ(dialog.Typed(), c.text) << c.what;
        // CurrentChar is 1-based and sits just past the last character.
        EXPECT_EQ(dialog.TextInput->CurrentChar, dialog.TextInput->Length() + 1) << c.what;
        // Typing alone never confirms.
        EXPECT_EQ(LastAnswer(), 0) << c.what;
        dialog.Kill();
    }
}

TEST_F(TextInputTest, NamesOfTheHighScoreTableTakeThirteenCharactersOfAnyKind)
{
    // With 0 and 3 the caption reads "Place 3!". This dialog keeps 13 characters and accepts ':'
    // and '?', which the file-name dialog drops.
    dialog_ = NumberInputDialog(0, 3, "Place ");
    dialog_->Start();
    screen_.logic = [this] { results_.push_back(dialog_->Manage()); };
    EXPECT_EQ(dialog_->Caption->Text, "Place 3!");
    TypeAll("a:b?cdefghijklmnop");
    EXPECT_EQ(dialog_->Typed(), "a:b?cdefghijk");
}

TEST_F(TextInputTest, NamesTakeEveryLetterTheFontDrawsAndNothingElse)
{
    // The game's Latin face: accents, Polish, Cyrillic and the euro sign,
    // but no Chinese and no Mahjong tile, which would show as empty boxes.
    Font20 = ImageFont::Load(fonttest::GameFontBytes(), 20, 0);
    ASSERT_NE(Font20, nullptr);
    const std::string typed =
        "Zo\xC3\xAB \xC3\xBF\xE6\x9D\x8E\xE2\x82\xAC\xD0\x98\xC5\x82\xF0\x9F\x80\x84!";
    const std::string drawable = "Zo\xC3\xAB \xC3\xBF\xE2\x82\xAC\xD0\x98\xC5\x82!";
    dialog_ = NumberInputDialog(0, 3, "Place ");
    dialog_->Start();
    screen_.logic = [this] { results_.push_back(dialog_->Manage()); };
    TypeAll(typed);
    // Letters the face cannot draw are dropped, and the rest keep their order.
    EXPECT_EQ(dialog_->Typed(), drawable);
    dialog_->Kill();

    // The file-name dialog filters by the same rule.
    auto& files = Open(1);
    TypeAll(typed);
    EXPECT_EQ(files.Typed(), drawable);
}

TEST_F(TextInputTest, OneCharacterIsTakenPerTick)
{
    auto& dialog = Open(1);
    Type("abc");
    // All three characters are queued before the first tick, yet each tick takes only one.
    Tick();
    EXPECT_EQ(dialog.Typed(), "a");
    Tick();
    EXPECT_EQ(dialog.Typed(), "ab");
    Tick();
    EXPECT_EQ(dialog.Typed(), "abc");
}

TEST_F(TextInputTest, EnterPressedRightAfterQuickTypingWaitsForTheTypedCharacters)
{
    auto& dialog = Open(1);
    // A burst of events read in one go, as after a slow frame.
    Type("evening");
    // Enter is queued behind all seven characters and confirms only once they are in; on
    // confirmation the first letter is upper-cased.
    Press(kEnter, kEnter);
    Tick(12);
    EXPECT_EQ(LastAnswer(), 1);
    EXPECT_EQ(dialog.Typed(), "Evening");
    EXPECT_EQ(Plays(*dialog.Menu->FindButton("OK")->SoundClick), 1) << "one confirmation";
    // The press is used up, so nothing else sees it afterwards.
    EXPECT_EQ(KeyHit(kEnter), 0) << "the Enter press is used up";
}

TEST_F(TextInputTest, AnEmptyLineIsNotConfirmedByEnterOrOK)
{
    auto& dialog = Open(1);
    Press(kEnter, kEnter);
    Tick(3);
    auto ok = dialog.Menu->FindButton("OK");
    // The click lands 5 pixels inside the OK button's top-left corner.
    ClickAt(static_cast<int>(ok->x) + 5, static_cast<int>(ok->y) + 5);
    Tick(3);
    // Neither Enter nor OK confirms while the line is empty, and the dialog stays active and
    // editable.
    EXPECT_EQ(LastAnswer(), 0);
    EXPECT_EQ(dialog.Active, 1);
    TypeAll("x");
    EXPECT_EQ(dialog.Typed(), "x") << "still editing";
}

// The line's own rule, with no dialog and no OK button to take the Enter.
TEST_F(TextInputTest, TheLineAloneConfirmsOnEnterUnlessItIsEmptyAndMustNotBe)
{
    const struct {
        bool allowEmpty;
        const char* text;
        int answer;
    } cases[] = {
        {true, "", 1},
        {false, "Ann", 1},
        {false, "", 0},
        {true, "Ann", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.allowEmpty ? "empty allowed, \"" : "empty refused, \"") << c.text
                                          << "\"");
        // Init gives the text and position, and AllowNull decides whether an empty line may be
        // confirmed.
        TTextInput line;
        line.Init(Font20, c.text, 10, 10);
        line.AllowNull = c.allowEmpty ? 1 : 0;
        line.Reset();
        int answer = 0;
        screen_.logic = [&] {
            // answer holds the first nonzero result, so later ticks cannot overwrite it.
            if (answer == 0) answer = line.Manage();
        };
        Press(kEnter, kEnter);
        Tick(3);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(line.Done, c.answer);
        // Active is 0 once the line is confirmed and stays 1 while it is refused.
        EXPECT_EQ(line.Active, 1 - c.answer) << "still editing until confirmed";
        // The text comes back exactly as given.
        EXPECT_EQ(line.Text, c.text);
        line.Finish();
        // The lambda captures line and answer by reference; clearing it stops later ticks from
        // calling into them once this loop pass ends.
        screen_.logic = nullptr;
    }
}

TEST_F(TextInputTest, EnterOrOKConfirmWithTheFirstLetterUpperCased)
{
    for (bool byClick : {false, true}) {
        auto& dialog = Open(1);
        // Both ways turn "xy z" into "Xy z": only the first letter is upper-cased.
        TypeAll("xy z");
        if (byClick) {
            auto ok = dialog.Menu->FindButton("OK");
            ClickAt(static_cast<int>(ok->x) + 5, static_cast<int>(ok->y) + 5);
        } else {
            Press(kEnter, kEnter);
        }
        Tick(2);
        EXPECT_EQ(LastAnswer(), 1) << (byClick ? "click" : "Enter");
        EXPECT_EQ(dialog.Typed(), "Xy z");
        EXPECT_EQ(dialog.Active, 0);
        // Confirmation releases the keyboard to the game.
        EXPECT_EQ(Game->BlockKeys, 0) << "the game has its keys back";
        // Enter also plays the OK click sound once, just as a click does.
        EXPECT_EQ(Plays(*dialog.Menu->FindButton("OK")->SoundClick), 1);
        dialog.Kill();
    }
}

TEST_F(TextInputTest, EscapeAbortsOnlyWithACancelButton)
{
    struct Case {
        int withCancel;
        int answer;
    };
    // With a Cancel button, Escape answers −1 and empties the line; without one, Escape is ignored
    // and the dialog stays active.
    for (const Case c : {Case{1, -1}, Case{0, 0}}) {
        auto& dialog = Open(c.withCancel);
        TypeAll("ab");
        Press(kEscape, kEscape);
        Tick(3);
        EXPECT_EQ(LastAnswer(), c.answer) << "cancel " << c.withCancel;
        EXPECT_EQ(dialog.Active, c.answer == 0 ? 1 : 0);
        if (c.answer == -1) {
            EXPECT_EQ(dialog.Typed(), "");
        }
        EXPECT_EQ(Game->GameFade.Active, 0) << "Escape does not leave the screen";
        dialog.Kill();
    }
}

TEST_F(TextInputTest, ACancelClickAbortsToo)
{
    auto& dialog = Open(1);
    TypeAll("ab");
    auto cancel = dialog.Menu->FindButton("Cancel");
    // Clicking Cancel gives −1 and gives the keys back, as Escape does.
    ClickAt(static_cast<int>(cancel->x) + 5, static_cast<int>(cancel->y) + 5);
    Tick(2);
    EXPECT_EQ(LastAnswer(), -1);
    EXPECT_EQ(Game->BlockKeys, 0);
}

TEST_F(TextInputTest, TypedLettersDoNotReachTheGameWhileTheLineHasTheKeyboard)
{
    auto& dialog = Open(1);
    // Opening the dialog blocks the game's keys.
    EXPECT_EQ(Game->BlockKeys, 1);
    Press(80, 'p');  // the pause key
    Press(32, ' ');  // Space would press OK elsewhere
    Tick(4);
    // The game sees neither key, so there is no pause and no OK press; both keys become text.
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(dialog.Typed(), "p ");
    EXPECT_EQ(LastAnswer(), 0);
}

TEST_F(TextInputTest, TheCursorBlinksEveryFiftyTicks)
{
    auto& dialog = Open(1);
    std::vector<int> changes;
    int last = dialog.TextInput->CursorOn;
    for (int tick = 1; tick <= 160; ++tick) {
        Tick();
        if (dialog.TextInput->CursorOn != last) {
            changes.push_back(tick);
            last = dialog.TextInput->CursorOn;
        }
    }
    // CursorOn toggles every 50 ticks, the first time at tick 50.
    EXPECT_EQ(changes, (std::vector<int>{50, 100, 150}));
}

TEST_F(TextInputTest, ARejectedNameShowsAMessageAndEditingGoesOn)
{
    auto& dialog = Open(1);
    // The check rejects only "Bad", so it sees the line after "bad" has had its first letter
    // upper-cased.
    dialog.ErrorCheckFunc = [](const std::string& text, std::string& message) {
        if (text != "Bad") return 0;
        message = "Taken";
        return -1;
    };
    dialog.ErrorDialogFunc = [](const std::string& message) { return MessageDialog(message); };
    TypeAll("bad");
    Press(kEnter, kEnter);
    // The rejection opens the message dialog made by ErrorDialogFunc, showing the text the check
    // set, and the answer stays 0.
    Tick(2);
    ASSERT_NE(dialog.DialogOK, nullptr);
    EXPECT_EQ(dialog.DialogOK->Caption->Text, "Taken");
    EXPECT_EQ(LastAnswer(), 0);
    Press(kEnter, kEnter);  // closes the message
    Tick(2);
    EXPECT_EQ(dialog.DialogOK, nullptr);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1) << "the text dialog still holds Escape";
    // The line still holds "Bad": two backspaces leave "B", and "ok" makes it "Bok".
    TypeAll("\b\bok");
    EXPECT_EQ(dialog.Typed(), "Bok");
    Press(kEnter, kEnter);
    Tick(2);
    EXPECT_EQ(LastAnswer(), 1);
    EXPECT_EQ(dialog.Typed(), "Bok");
}

TEST_F(TextInputTest, AnOKFunctionCanKeepTheDialogOpen)
{
    auto& dialog = Open(1);
    int calls = 0;
    // Returns 0 on the first confirmation, which keeps the dialog open, and 1 from the second on.
    dialog.OKClickedFunc = [&](TDialogTextInput&) { return ++calls >= 2 ? 1 : 0; };
    TypeAll("one");
    Press(kEnter, kEnter);
    Tick(2);
    EXPECT_EQ(LastAnswer(), 0);
    EXPECT_EQ(dialog.Active, 1);
    TypeAll("two");
    // The first attempt already upper-cased "one" to "One", and the new letters follow it.
    EXPECT_EQ(dialog.Typed(), "Onetwo") << "editing goes on";
    Press(kEnter, kEnter);
    Tick(2);
    EXPECT_EQ(LastAnswer(), 1);
}

TEST_F(TextInputTest, ALineGivenBeforehandIsEditedFurther)
{
    auto& dialog = Open(1);
    // After "s" is typed, the six characters put CurrentChar at 7.
    dialog.PresetText("board");
    TypeAll("s");
    EXPECT_EQ(dialog.Typed(), "boards");
    EXPECT_EQ(dialog.TextInput->CurrentChar, 7);
}

TEST_F(TextInputTest, TheLineIsDrawnWithItsCursorInABox)
{
    // The game's font: it has an underscore.
    Font20 = ImageFont::Load(fonttest::GameFontBytes(), 20, 0);
    ASSERT_NE(Font20, nullptr);
    auto& dialog = Open(1);
    TypeAll("HH");
    const int tx = dialog.TextInput->X, ty = dialog.TextInput->Y;
    // The cursor is looked for in a strip 20 pixels wide just right of the text, as tall as the
    // font.
    const int textWidth = Font20->TextWidth("HH");
    auto cyanPixels = [&] {
        DrawOn({255, 255, 255}, [&] { dialog.Draw(); });
        const platform::Pixmap p = headless_.graphics.ReadPixels(tx + textWidth, ty, 20, Font20->Height());
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y)[0] < 60 && p.At(x, y)[1] > 180 && p.At(x, y)[2] > 180) ++n;
        return n;
    };
    EXPECT_GT(cyanPixels(), 5) << "the cursor follows the text";
    // While the cursor is off in its blink, no cyan is drawn.
    dialog.TextInput->CursorOn = 0;
    EXPECT_EQ(cyanPixels(), 0);
    EXPECT_EQ(Pixel(tx + textWidth + 10, ty - 2), (Rgb{0, 0, 0})) << "the box behind the line";
    EXPECT_EQ(Pixel(dialog.x + 20, ty), (Rgb{40, 40, 160})) << "the panel left of the box";
}

TEST_F(TextInputTest, KillingAnOpenLineGivesTheKeysBack)
{
    auto& dialog = Open(1);
    EXPECT_EQ(Game->BlockKeys, 1);
    // Killing a dialog that is still editing gives the keys back.
    dialog.Kill();
    EXPECT_EQ(Game->BlockKeys, 0);
}

}  // namespace
