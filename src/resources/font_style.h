#pragma once
#include <memory>

// A drawing colour with its opacity.
class TColor {
public:
    int R = 0, G = 0, B = 0;
    float Alpha = 1.0f;

    static std::shared_ptr<TColor> Create(int r, int g, int b, float alpha);
    void Set(int r, int g, int b, float alpha);
    // Sets the drawing colour and alpha.
    void Apply() const;
    // Sets the drawing colour only.
    void ApplyNoAlpha() const;
    // Back to white at alpha 1.
    static void Restore();
    void Copy(const TColor& other);
    void Get(int& r, int& g, int& b) const;
    void GetFull(int& r, int& g, int& b, float& alpha) const;
};

// A text shadow: offset in pixels and opacity.
class TShadow {
public:
    float X = 1.0f, Y = 1.0f;
    float Alpha = 0.5f;

    static std::shared_ptr<TShadow> Create(float x, float y, float alpha);
    void Init(float x, float y, float alpha);
    void Copy(const TShadow& other);
    // Sets black at the shadow's alpha.
    void Apply() const;
    // Back to white at alpha 1.
    static void Restore();
    // Makes this the program-wide text shadow.
    void ApplyToText() const;
};

// A filled rectangle in a colour; without a colour it draws nothing.
class TBox {
public:
    int Active = 1;
    std::shared_ptr<TColor> Color;
    float X = 0, Y = 0, W = 0, H = 0;

    static std::shared_ptr<TBox> Create(float x, float y, float w, float h, std::shared_ptr<TColor> colour);
    void Init(float x, float y, float w, float h, std::shared_ptr<TColor> colour);
    // Fills the rectangle in the colour, then restores white at alpha 1.
    void Draw() const;
    void Kill();
};
