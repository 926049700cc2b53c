// A picture (or, without a texture, a plain rounded colour block): tint and alpha, size, texture part.
#pragma once
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiImage : public UiWidget {
public:
    explicit UiImage(UiTexture texture = {}, Vec2 size = {0.f, 0.f}) : Texture(texture), Size(size) {}

    UiTexture Texture;
    // Reference pixels; 0 takes the texture's own size (scaled with the screen).
    Vec2 Size{0.f, 0.f};
    Color Tint{1, 1, 1, 1};
    // The part of the texture shown, 0..1.
    Vec2 Uv0{0.f, 0.f}, Uv1{1.f, 1.f};
    // Fits the picture inside its box without stretching it.
    bool PreserveAspect = false;
    float Rounding = 0.f;  // reference pixels

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;
};

}  // namespace engine
