/*
 * Keeps the drawing state every backend shares and gives images their finer versions. Colour is
 * clamped to 0–255 and the viewport size to at least zero, with ViewportChanged telling the
 * backend; scale and origin are kept as given. A finer version is attached at once by
 * AttachDetail, or recorded by SetDetailSource as a loader that Sampled runs the first time the
 * image is drawn while OutputScale is at least kDetailScale; both build the frames through
 * MakeDetail and the backend's CreateAnimImage.
 */
#include "platform/graphics.h"

#include <algorithm>

namespace platform {

void Graphics::SetColor(int r, int g, int b)
{
    red_ = std::clamp(r, 0, 255);
    green_ = std::clamp(g, 0, 255);
    blue_ = std::clamp(b, 0, 255);
}

void Graphics::GetColor(int& r, int& g, int& b) const
{
    r = red_;
    g = green_;
    b = blue_;
}

void Graphics::SetScale(float x, float y)
{
    scaleX_ = x;
    scaleY_ = y;
}

void Graphics::GetScale(float& x, float& y) const
{
    x = scaleX_;
    y = scaleY_;
}

void Graphics::SetOrigin(float x, float y)
{
    originX_ = x;
    originY_ = y;
}

void Graphics::SetViewport(int x, int y, int width, int height)
{
    viewX_ = x;
    viewY_ = y;
    viewW_ = std::max(0, width);
    viewH_ = std::max(0, height);
    ViewportChanged();
}

bool Graphics::AttachDetail(Image& image, const Pixmap& pixmap, int density, int firstCell, int flags)
{
    // The loader goes first, so it can never replace this version later; when MakeDetail fails,
    // any version already made stays.
    image.detailSource_.reset();
    return MakeDetail(image, pixmap, density, firstCell, flags);
}

void Graphics::SetDetailSource(Image& image, std::function<std::optional<Pixmap>()> load, int density, int firstCell,
                               int flags)
{
    // Any version already made is dropped, so the next enlarged draw loads from the new source.
    image.detail_.reset();
    image.detailSource_ = std::make_unique<Image::DetailSource>(Image::DetailSource{std::move(load), density, firstCell, flags});
}

bool Graphics::MakeDetail(const Image& image, const Pixmap& pixmap, int density, int firstCell, int flags)
{
    // A 32 x 16 image at density 2 needs 64 x 32 cells; a single picture starting at cell 0 must
    // be exactly 64 x 32.
    if (density < 2) return false;
    const int cellWidth = image.Width() * density;
    const int cellHeight = image.Height() * density;
    // A single picture must be exactly the enlarged one; a strip may hold
    // cells the image did not take.
    if (image.Frames() == 1 && firstCell == 0 && (pixmap.width != cellWidth || pixmap.height != cellHeight))
        return false;
    // Automatic centring is off while the finer frames are made and then restored, so they keep
    // handle (0, 0); handles are read from the image itself.
    const bool autoMid = autoMidHandle_;
    autoMidHandle_ = false;
    std::shared_ptr<Image> detail = CreateAnimImage(pixmap, cellWidth, cellHeight, firstCell, image.Frames(), flags);
    autoMidHandle_ = autoMid;
    // A picture that yields a different number of frames is refused, leaving the image as it was.
    if (!detail || detail->Frames() != image.Frames()) return false;
    image.detail_ = std::move(detail);
    return true;
}

const Image& Graphics::Sampled(const Image& image, float& densityX, float& densityY)
{
    densityX = densityY = 1;
    // Below kDetailScale the image itself is drawn at density 1 and no loader runs.
    if (OutputScale() < kDetailScale) return image;
    if (!image.detail_ && image.detailSource_) {
        // Asked once: a picture missing or refused stays missing.
        const std::unique_ptr<Image::DetailSource> source = std::move(image.detailSource_);
        if (const auto pixmap = source->load()) MakeDetail(image, *pixmap, source->density, source->firstCell, source->flags);
    }
    const Image* detail = image.detail_.get();
    if (detail == nullptr) return image;
    // A 64-pixel-wide version of a 32-pixel image gives densityX 2.
    densityX = static_cast<float>(detail->Width()) / static_cast<float>(image.Width());
    densityY = static_cast<float>(detail->Height()) / static_cast<float>(image.Height());
    return *detail;
}

}  // namespace platform
