/*
 * Holds colours, text shadows and filled boxes and pushes them into the drawing layer's state.
 * Each method that touches the layer first asks platform::GraphicsOrNull and does nothing when it
 * gives null, so these objects can be built and changed before graphics exist. TColor::Restore and
 * TShadow::Restore both return the layer to white at alpha 1, the state TBox::Draw and
 * TLabel::Draw leave behind.
 */
#include "resources/font_style.h"

#include "platform/graphics.h"
#include "platform/services.h"
#include "resources/font_text.h"

namespace {

void SetWhite()
{
    if (auto* graphics = platform::GraphicsOrNull()) {
        graphics->SetColor(255, 255, 255);
        graphics->SetAlpha(1.0f);
    }
}

}  // namespace

std::shared_ptr<TColor> TColor::Create(int r, int g, int b, float alpha)
{
    auto colour = std::make_shared<TColor>();
    colour->Set(r, g, b, alpha);
    return colour;
}

void TColor::Set(int r, int g, int b, float alpha)
{
    R = r;
    G = g;
    B = b;
    Alpha = alpha;
}

void TColor::Apply() const
{
    if (auto* graphics = platform::GraphicsOrNull()) {
        graphics->SetColor(R, G, B);
        graphics->SetAlpha(Alpha);
    }
}

void TColor::ApplyNoAlpha() const
{
    if (auto* graphics = platform::GraphicsOrNull()) graphics->SetColor(R, G, B);
}

void TColor::Restore()
{
    SetWhite();
}

void TColor::Copy(const TColor& other)
{
    Set(other.R, other.G, other.B, other.Alpha);
}

void TColor::Get(int& r, int& g, int& b) const
{
    r = R;
    g = G;
    b = B;
}

void TColor::GetFull(int& r, int& g, int& b, float& alpha) const
{
    Get(r, g, b);
    alpha = Alpha;
}

std::shared_ptr<TShadow> TShadow::Create(float x, float y, float alpha)
{
    auto shadow = std::make_shared<TShadow>();
    shadow->Init(x, y, alpha);
    return shadow;
}

void TShadow::Init(float x, float y, float alpha)
{
    X = x;
    Y = y;
    Alpha = alpha;
}

void TShadow::Copy(const TShadow& other)
{
    Init(other.X, other.Y, other.Alpha);
}

void TShadow::Apply() const
{
    if (auto* graphics = platform::GraphicsOrNull()) {
        graphics->SetColor(0, 0, 0);
        graphics->SetAlpha(Alpha);
    }
}

void TShadow::Restore()
{
    SetWhite();
}

void TShadow::ApplyToText() const
{
    // Copies the offset and alpha into the program-wide setting that DrawTextShadowed reads; later
    // changes to this TShadow take effect only when it is applied again.
    SetTextShadow(X, Y, Alpha);
}

std::shared_ptr<TBox> TBox::Create(float x, float y, float w, float h, std::shared_ptr<TColor> colour)
{
    auto box = std::make_shared<TBox>();
    box->Init(x, y, w, h, std::move(colour));
    return box;
}

void TBox::Init(float x, float y, float w, float h, std::shared_ptr<TColor> colour)
{
    X = x;
    Y = y;
    W = w;
    H = h;
    Color = std::move(colour);
}

void TBox::Draw() const
{
    // A box without a colour, including one after Kill, draws nothing and leaves the layer's
    // colour as it was.
    if (!Color) return;
    Color->Apply();
    if (auto* graphics = platform::GraphicsOrNull()) graphics->DrawRect(X, Y, W, H);
    // The layer ends white at alpha 1 whatever colour it had before the call.
    TColor::Restore();
}

void TBox::Kill()
{
    Color.reset();
}
