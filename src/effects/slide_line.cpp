/*
 * Moves text along straight segments, one per timer phase. TAnimation keeps the phase and its
 * ratio, and CalcDistance caches the current segment's delta, which Manage refreshes when a new
 * phase begins. A list gives its lines one shared colour object and starts, updates and draws them
 * together.
 */
#include "effects/slide_line.h"

#include "resources/font_style.h"
#include "resources/font_text.h"

TSlideLine::TSlideLine() : Color(TColor::Create(0, 0, 0, 1.0f)) {}

void TSlideLine::InitLine(const std::string& newText, int startX, int startY, int endX, int endY, int lengthMs)
{
    Init(lengthMs, 0, 0, 0);
    text = newText;
    StartX[0] = static_cast<float>(startX);
    StartY[0] = static_cast<float>(startY);
    EndX[0] = static_cast<float>(endX);
    EndY[0] = static_cast<float>(endY);
    CalcDistance();
}

void TSlideLine::AddPhaseSpecial(int startX, int startY, int endX, int endY, int lengthMs)
{
    // When the arrays are full the call does nothing, so writing at index TotalPhases never runs
    // past MAX_PHASES.
    if (TotalPhases >= MAX_PHASES) return;
    const size_t next = static_cast<size_t>(TotalPhases);
    StartX[next] = static_cast<float>(startX);
    StartY[next] = static_cast<float>(startY);
    EndX[next] = static_cast<float>(endX);
    EndY[next] = static_cast<float>(endY);
    AddPhase(lengthMs);
}

void TSlideLine::CalcDistance()
{
    const size_t phase = static_cast<size_t>(CurrentPhase);
    DX = EndX[phase] - StartX[phase];
    DY = EndY[phase] - StartY[phase];
}

float TSlideLine::GetX() const
{
    if (Active == 0) return EndX[static_cast<size_t>(TotalPhases - 1)];
    // The point is at the segment's start while the ratio is 1 and at its end at 0: start 100, end
    // 300 and ratio 0.25 give 100 + 0.75 × 200 = 250.
    return StartX[static_cast<size_t>(CurrentPhase)] + (1.0f - GetRatio()) * DX;
}

float TSlideLine::GetY() const
{
    if (Active == 0) return EndY[static_cast<size_t>(TotalPhases - 1)];
    return StartY[static_cast<size_t>(CurrentPhase)] + (1.0f - GetRatio()) * DY;
}

int TSlideLine::Manage()
{
    const int ended = TAnimation::Manage();
    // DX and DY belong to a single phase, so a new phase needs them worked out again from its own
    // segment.
    if (ended == 1) CalcDistance();
    return ended;
}

void TSlideLine::Draw() const
{
    if (Color) Color->Apply();
    DrawText(text, GetX(), GetY());
    // Restores the colour so that later drawing is not tinted.
    TColor::Restore();
}

TSlideLineList::TSlideLineList() : Color(TColor::Create(0, 0, 0, 1.0f)) {}

TSlideLine& TSlideLineList::Add(const std::string& text, int startX, int startY, int endX, int endY, int lengthMs)
{
    // A std::list keeps the returned reference valid while more lines are added.
    lines_.emplace_back();
    TSlideLine& line = lines_.back();
    line.InitLine(text, startX, startY, endX, endY, lengthMs);
    // The colour object is shared, not copied, so changing that object tints every line of the
    // list.
    line.Color = Color;
    return line;
}

void TSlideLineList::Start()
{
    for (TSlideLine& line : lines_) line.Start();
}

void TSlideLineList::Manage()
{
    for (TSlideLine& line : lines_) line.Manage();
}

bool TSlideLineList::Moving() const
{
    for (const TSlideLine& line : lines_)
        if (line.Active != 0 && line.Finished == 0) return true;
    return false;
}

void TSlideLineList::Draw() const
{
    for (const TSlideLine& line : lines_) line.Draw();
    TColor::Restore();
}
