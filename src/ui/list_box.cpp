/*
 * Runs a scrolling list of text lines. Create gives it a white font, a black box, a dark blue
 * highlight, a double-click window converted to ticks, and a sound channel of its own. Manage
 * turns a click inside the box into a row number using LineHeight, selects that row through
 * SetIndex, and counts down the double-click window by Delta. Draw paints the box, the lines
 * StartList to EndList, and the selection bar either under or over the text. LineHeight, set by
 * CalcLineHeight, is shared by hit testing and the highlight bar.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "core/game.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font.h"
#include "resources/font_style.h"
#include "resources/font_text.h"
#include "resources/game_sound.h"
#include "ui/toolkit_sound.h"

std::unique_ptr<PTListBox> PTListBox::Create(int textBorder, int gap, int centred, int drawBox, int doubleClickMs)
{
    auto list = std::make_unique<PTListBox>();
    list->Init(textBorder, gap, centred, drawBox);
    list->Font = TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr, "");
    list->Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    list->HighlightCol = TColor::Create(0, 0, 150, 1.0f);
    // The window is kept in logic ticks because Manage counts it down by Delta once per tick.
    list->DoubleClickTime = MsToTicks(static_cast<float>(doubleClickMs));
    list->ClickChannel = ToolkitNewChannel();
    return list;
}

int PTListBox::Init(int /*textBorder*/, int gap, int centred, int drawBox)
{
    // The text border keeps its default of 10 whatever is asked.
    Gap = gap;
    Centred = centred;
    DrawBox = drawBox;
    return 0;
}

int PTListBox::SetupFont(std::shared_ptr<ImageFont> font, std::shared_ptr<TColor> colour,
                         std::shared_ptr<TShadow> shadow)
{
    // A font is made if none exists yet. Its height is then measured again, so LineHeight follows
    // the new font.
    if (!Font) Font = std::make_shared<TFont>();
    Font->Init(std::move(font), std::move(colour), std::move(shadow), 0, nullptr, "");
    CalcLineHeight();
    return 0;
}

int PTListBox::SetCoords(float x, float y, float w, float h)
{
    // A box is created if missing, so SetCoords also works on a list built without Create.
    if (!Box) Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    Box->X = x;
    Box->Y = y;
    Box->W = w;
    Box->H = h;
    return 0;
}

int PTListBox::SetupBox(std::shared_ptr<TColor> colour)
{
    if (Box) Box->Color = std::move(colour);
    return 0;
}

int PTListBox::CalcLineHeight()
{
    const float fontHeight = Font ? Font->CalcHeight() : 0.0f;
    // For example, a font 20 high with Gap 5 gives a LineHeight of 30. A fractional height is
    // truncated.
    LineHeight = static_cast<int>(fontHeight + 2.0f * static_cast<float>(Gap));
    if (RoundHeight == 1 && Box && LineHeight > 0)
        Box->H = std::floor(Box->H / static_cast<float>(LineHeight)) * static_cast<float>(LineHeight);
    return 0;
}

void PTListBox::StepSelection(int step)
{
    if (Count() == 0) return;
    // At most LastItemInList + 1 (8) lines are shown, fewer when the list is shorter.
    const int visible = std::min(LastItemInList + 1, Count());
    const int wanted = Index < 0 ? std::clamp(StartList, 0, Count() - 1) : std::clamp(Index + step, 0, Count() - 1);
    SetIndex(wanted);
    // This scrolls up when the selection sits above the window, or when the window is narrower
    // than it should be. The min keeps the window full at the list's end.
    if (Index < StartList || EndList - StartList + 1 < visible) StartList = std::min(Index, Count() - visible);
    // With 10 lines, 8 visible, StartList 0 and Index stepping from 7 to 8, StartList becomes 1
    // and EndList becomes 8.
    if (Index > StartList + visible - 1) StartList = Index - visible + 1;
    EndList = StartList + visible - 1;
}

int PTListBox::ClearIndex()
{
    Index = -1;
    Value.clear();
    return 0;
}

int PTListBox::SetIndex(int index)
{
    // An out-of-range index clears the selection instead of failing.
    if (index < 0 || index >= Count()) return ClearIndex();
    Index = index;
    Value = Strings[static_cast<size_t>(index)];
    return 0;
}

int PTListBox::Manage()
{
    if (Box && Game->Mouse.GetMh(1) != 0) {
        const int mx = Game->Mouse.x;
        const float my = static_cast<float>(Game->Mouse.y);
        const bool inColumn = static_cast<float>(mx) >= Box->X && static_cast<float>(mx) < Box->X + Box->W;
        // When the pointer is outside the box's column, no row is tested.
        for (int row = 0; inColumn && row <= EndList - StartList; ++row) {
            // A pixel exactly on the boundary of two rows belongs to neither.
            const float top = Box->Y + static_cast<float>(row * LineHeight);
            const float bottom = Box->Y + static_cast<float>((row + 1) * LineHeight);
            if (!(my > top && my < bottom)) continue;
            const int line = StartList + row;
            // Only a second click on the selected line while the window runs counts as a double
            // click. That click plays no sound, and nothing here resets DoubleClicked.
            if (DoubleClickCounter > 0 && Index == line)
                DoubleClicked = line;
            else if (ClickSound)
                ClickSound->PlayInChannel(ClickChannel, 0.0f);
            SetIndex(line);
            // Every click restarts the window, so each further quick click on the same line is
            // reported again.
            DoubleClickCounter = DoubleClickTime;
            break;
        }
    }
    // The counter may go below zero; any value of 0 or less means the window is closed.
    if (DoubleClickCounter > 0) DoubleClickCounter -= 1.0f * Delta;
    return 0;
}

int PTListBox::Draw()
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (!graphics || !Box) return 0;
    if (DrawBox == 1) Box->Draw();

    // When centred, x is the middle of the box and Centred is passed on to the text calls.
    const int textX = Centred == 1 ? static_cast<int>(Box->X + Box->W / 2.0f) : static_cast<int>(Box->X + static_cast<float>(TextBorder));
    int textY = static_cast<int>(Box->Y + static_cast<float>(Gap));

    if (HighlightUnder == 1) DrawHighlight();

    if (Font) Font->Apply();
    const bool shadowed = Font && Font->Shadow;
    for (int i = StartList; i <= EndList; ++i) {
        if (EndList >= Count()) break;
        const std::string& line = Strings[static_cast<size_t>(i)];
        if (shadowed)
            DrawTextShadowed(static_cast<float>(textX), static_cast<float>(textY), line, Centred);
        else
            DrawTextAligned(line, static_cast<float>(textX), static_cast<float>(textY), 0, Centred, 1);
        // Each line advances by its own measured height plus a gap above and below.
        textY += TextHeight(line) + 2 * Gap;
    }
    // The colour and full text alpha are put back so that later drawing is not tinted by the list.
    TColor::Restore();
    TextAlpha = 1.0f;

    if (HighlightUnder == 0) DrawHighlight();
    return 0;
}

int PTListBox::DrawHighlight()
{
    if (!Box || !HighlightCol) return 0;
    // The bar is drawn only when the selected line lies inside the visible window; Index -1 never
    // passes.
    if (Index - StartList > -1 && Index <= EndList) {
        HighlightCol->Apply();
        if (platform::Graphics* graphics = platform::Get().graphics)
            graphics->DrawRect(Box->X, Box->Y + static_cast<float>((Index - StartList) * LineHeight), Box->W,
                               static_cast<float>(LineHeight));
        TColor::Restore();
    }
    return 0;
}

int PTListBox::Kill()
{
    // After Kill, Box is null, so Draw returns at once and Manage skips the click test.
    if (Box) Box->Kill();
    Box.reset();
    if (Font) Font->Kill();
    Font.reset();
    Strings.clear();
    HighlightCol.reset();
    ClickChannel.reset();
    return 0;
}
