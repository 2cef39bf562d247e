#pragma once
#include <memory>

#include "effects/animation.h"

class TGameImage;

// One picture rising over another: the new picture goes from alpha 0 to 1
// over the length, drawn over the old one. Runs once from its creation; the
// owner drops it when its timer has ended.
class TCrossFade {
public:
    static std::unique_ptr<TCrossFade> Create(std::shared_ptr<TGameImage> oldPicture,
                                              std::shared_ptr<TGameImage> newPicture, int lengthMs);
    void Init(std::shared_ptr<TGameImage> oldPicture, std::shared_ptr<TGameImage> newPicture, int lengthMs);
    void SetImage1Coords(float x, float y);
    void SetImage2Coords(float x, float y);
    void Manage();
    void Draw();

    std::shared_ptr<TGameImage> Image1;
    std::shared_ptr<TGameImage> Image2;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TAnimation Anim;
};
