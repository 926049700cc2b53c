// Draws a sprite at its object's world transform (rotation and signed scale included): tint with alpha, flip,
// and simple, sliced (9-slice) or tiled drawing at a draw size in world units.
#pragma once
#include <memory>

#include "engine/render/renderer_2d.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

struct Texture;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer2D {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : _sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);
    // Shorthand: the whole image at the current pixels per unit, pivot and borders.
    void SetTexture(std::string path);
    bool HasSprite() const { return !_sprite.Texture.empty(); }

    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool f) { _flipY = f; }

    SpriteDrawMode DrawMode() const { return _mode; }
    void SetDrawMode(SpriteDrawMode m) { _mode = m; }
    // World units before the object's scale. Simple drawing always uses the sprite's own size; sliced and tiled
    // drawing use the size set here (the sprite's own size until one is set).
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // Tiled drawing starts this fraction of a tile into the image (wraps; 0.25 = a quarter tile), for
    // scrolling and parallax backgrounds.
    Vec2 TileOffset() const { return _tileOffset; }
    void SetTileOffset(Vec2 fraction) { _tileOffset = fraction; }
    // The sprite's own size in world units: source pixels / pixels per unit.
    Vec2 SpriteSize() const;
    // Source pixels of the sprite (its rectangle, or the whole image).
    Vec2Int SpritePixelSize() const;

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(WorldRect& out) const override;

private:
    Sprite _sprite;
    Color _color{1, 1, 1, 1};
    bool _flipX = false, _flipY = false;
    SpriteDrawMode _mode = SpriteDrawMode::Simple;
    Vec2 _size{};
    bool _sizeSet = false;
    Vec2 _tileOffset{};
};

}  // namespace engine
