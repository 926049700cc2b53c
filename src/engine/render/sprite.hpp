// A sprite: an image file (or a rectangle of it), its pixels per world unit, pivot and 9-slice borders.
#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace engine {

// Insets in source pixels that keep their size when a sprite is sliced or tiled.
struct SpriteBorder {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool Any() const { return Left > 0 || Bottom > 0 || Right > 0 || Top > 0; }
};

// Part of the image in source pixels, origin top-left; zero size means the whole image.
struct SpriteRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Whole() const { return Width <= 0 || Height <= 0; }
};

struct Sprite {
    std::string Texture{};  // asset path, PNG or SVG
    float PixelsPerUnit = 100;
    Vec2 Pivot{0.5f, 0.5f};  // normalised within the sprite, (0, 0) bottom-left
    SpriteBorder Border{};
    SpriteRect Rect{};
};

}  // namespace engine
