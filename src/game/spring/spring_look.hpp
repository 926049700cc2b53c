// How a spring is drawn, in the garage and in a stage: a coil of alternating wire and gap colours along a line
// between two loop sprites, the whole tinted by the spring's strain.
#pragma once
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/spring/spring_template.hpp"

namespace engine {
class Entity;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Spring {

inline constexpr const char* kSpritesDir = "sprites/springs/";
// Over the parts a spring joins, under ropes.
inline constexpr int kSpringSortingOrder = 55;

// Colours and widths of the coil for a line of `length` world units, every colour multiplied by `tint`.
void ApplyCoilLook(engine::LineRenderer& line, const SpringLook& look, float length, engine::Color tint = {1, 1, 1, 1});

// One end loop of a spring. Its art is light grey and white, so it takes the line's colour as a tint.
class SpringLoopView : public engine::Component {
public:
    // At size 1 the loop's ring is this many world units across.
    static constexpr float kUnitSize = 2.4f;
    explicit SpringLoopView(engine::SpriteRenderer& sprite) : _sprite(sprite) {}
    void SetColor(engine::Color color);
    engine::Color Color() const;
    // Stands at `at` with its up direction along `up` (no turn for a zero direction).
    void Place(engine::Vec2 at, engine::Vec2 up);

    // A loop child of `parent` with uniform scale `size` (the line's width multiplier).
    static SpringLoopView& Create(engine::Entity& parent, float size);

private:
    engine::SpriteRenderer& _sprite;
};

}  // namespace Spring
