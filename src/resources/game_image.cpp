/*
 * Loads pictures or frame strips into records and sets where each record's drawing handle sits.
 * Load and LoadAnim take the bank key from the path and load fatally. Each then calls GetSize
 * before MidHandle. The factories run these on a fresh record. CalcRAM and CalcVRAM estimate four
 * bytes per pixel over every frame.
 */
#include "resources/game_image.h"

#include "base/load_or_fail.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/resource_names.h"

namespace {

// Gives the smallest power of two that is not below value: 100 gives 128, 64 gives 64, and 0 or a
// negative value gives 1.
int NextPowerOfTwo(int value)
{
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

}  // namespace

int TGameImage::Load(const std::string& path, int flags, int mid)
{
    name = ResourceKey(path);
    image = LoadImageOrFail(path, flags);
    GetSize();
    MidHandle(mid);
    return 0;
}

int TGameImage::LoadAnim(const std::string& path, int cellWidth, int cellHeight, int firstCell, int cellCount,
                         int flags, int mid)
{
    name = ResourceKey(path);
    image = LoadAnimImageOrFail(path, cellWidth, cellHeight, firstCell, cellCount, flags);
    GetSize();
    MidHandle(mid);
    return 0;
}

int TGameImage::GetSize()
{
    if (!image) return 0;
    w = image->Width();
    h = image->Height();
    w2 = static_cast<float>(w / 2);
    h2 = static_cast<float>(h / 2);
    return 0;
}

int TGameImage::MidHandle(int mid)
{
    if (mid) {
        // The handle comes from the image's own size in floating point, so a 25-pixel width puts
        // it at 12.5 while w2 holds 12.0.
        if (image) image->SetHandle(image->Width() * 0.5f, image->Height() * 0.5f);
        midhandled = 1;
    } else {
        if (image) image->SetHandle(0, 0);
        midhandled = 0;
    }
    return 0;
}

int TGameImage::Precache()
{
    platform::Graphics* graphics = platform::Get().graphics;
    if (graphics && image) graphics->PrecacheImage(*image);
    return 0;
}

int TGameImage::CalcRAM() const
{
    // A record without an image counts as one frame of w by h, which is 0 bytes for a fresh
    // record.
    const int frames = image ? image->Frames() : 1;
    return w * h * 4 * frames;
}

int TGameImage::CalcVRAM() const
{
    const int frames = image ? image->Frames() : 1;
    // Example: a single 100 by 60 frame gives 128 * 64 * 4 = 32768 bytes.
    return NextPowerOfTwo(w) * NextPowerOfTwo(h) * 4 * frames;
}

std::unique_ptr<TGameImage> TGameImage::Create(const std::string& path, int flags, int mid)
{
    auto record = std::make_unique<TGameImage>();
    record->Load(path, flags, mid);
    return record;
}

std::unique_ptr<TGameImage> TGameImage::CreateAuto(const std::string& path, int cellWidth, int cellHeight,
                                                   int firstCell, int cellCount, int flags, int mid)
{
    auto record = std::make_unique<TGameImage>();
    if (cellCount < 2)
        record->Load(path, flags, mid);
    else
        record->LoadAnim(path, cellWidth, cellHeight, firstCell, cellCount, flags, mid);
    return record;
}

std::unique_ptr<TGameImage> TGameImage::CreateFromImage(std::shared_ptr<platform::Image> image, const std::string& name,
                                                        int mid)
{
    auto record = std::make_unique<TGameImage>();
    record->image = std::move(image);
    record->name = name;
    record->GetSize();
    record->MidHandle(mid);
    return record;
}
