#pragma once
#include <array>
#include <list>
#include <memory>
#include <string>

#include "effects/animation.h"

class TColor;

// A point that moves in straight segments, one per phase of its timer; the
// high-score entries slide in on them.
class TSlideLine : public TAnimation {
public:
    TSlideLine();

    void InitLine(const std::string& newText, int startX, int startY, int endX, int endY, int lengthMs);
    // The segment of the next phase, then the phase itself.
    void AddPhaseSpecial(int startX, int startY, int endX, int endY, int lengthMs);
    void CalcDistance();
    // Where the point is now; once stopped, the end of the last segment.
    float GetX() const;
    float GetY() const;
    // One tick; a new phase brings its own segment.
    int Manage() override;
    void Draw() const;
    void AttachObject(std::shared_ptr<void> object) { AttachedObject = std::move(object); }

    std::array<float, MAX_PHASES> StartX{}, StartY{}, EndX{}, EndY{};
    float DX = 0, DY = 0;
    std::string text;
    std::shared_ptr<TColor> Color;
    std::shared_ptr<void> AttachedObject;
};

// Sliding lines sharing one colour.
class TSlideLineList {
public:
    TSlideLineList();

    TSlideLine& Add(const std::string& text, int startX, int startY, int endX, int endY, int lengthMs);
    void Start();
    void Manage();
    void Draw() const;
    // Some line is still on its way.
    bool Moving() const;
    std::list<TSlideLine>& Lines() { return lines_; }

    std::shared_ptr<TColor> Color;

private:
    std::list<TSlideLine> lines_;
};
