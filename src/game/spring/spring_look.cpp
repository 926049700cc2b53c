/*
 * Turns a spring's look into renderer settings. The coil is one line carrying a stepped colour
 * gradient and width curve, and each end is a sprite whose ring sits on the end point. The coil
 * function keeps no state, so a new tint means building the gradient and curve again.
 */
#include "game/spring/spring_look.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"

namespace Spring {

namespace {
engine::Color Times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ApplyCoilLook(engine::LineRenderer& line, const SpringLook& look, float length, engine::Color tint) {
    line.SetWidthMultiplier(look.Width);
    // A length of 1.2 with a CoilLength of 0.12 gives 10 turns. A zero length still gives one,
    // which keeps the divisions by 2 * turns valid.
    const int turns = std::clamp(int(std::lround(length / look.CoilLength)), 1, 400);
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::CurveKey> widths;
    // Each turn: the wire seen full width, then the gap between turns, narrower and darker.
    for (int i = 0; i < 2 * turns; ++i) {
        const float t = float(i) / float(2 * turns);
        const bool gap = i % 2 == 1;
        colors.push_back({Times(gap ? look.Accent : look.Color, tint), t});
        const float w = gap ? 0.6f : 1.f;
        widths.push_back({t, w});
        // This key stops just short of the next half turn, so the width holds flat and then steps
        // instead of sloping. With 10 turns the first wire runs from 0 to 0.04995 and its gap
        // starts at 0.05.
        widths.push_back({t + 0.999f / float(2 * turns), w});
    }
    engine::Gradient g(std::move(colors), {});
    g.Mode = engine::GradientMode::Fixed;
    line.SetColorGradient(std::move(g));
    line.SetWidthCurve(engine::Curve(std::move(widths)));
}

void SpringLoopView::SetColor(engine::Color color) { _sprite.SetColor(color); }
engine::Color SpringLoopView::Color() const { return _sprite.GetColor(); }

void SpringLoopView::Place(engine::Vec2 at, engine::Vec2 up) {
    auto& t = Owner().GetTransform();
    const engine::Vec3 was = t.Position();
    t.SetPosition({at.x, at.y, was.z});
    // The art points up at angle 0, hence the 90: an up of (0, 1) gives 0 and (1, 0) gives -90.
    if (up.SqrMagnitude() > 0) t.SetAngle(std::atan2(up.y, up.x) * 180.f / std::numbers::pi_v<float> - 90.f);
}

SpringLoopView& SpringLoopView::Create(engine::Entity& parent, float size) {
    engine::Entity& e = parent.CreateChild("SpringLoop");
    e.GetTransform().SetLocalScale({size, size, 1});
    engine::Sprite sprite;
    sprite.Texture = std::string(kSpritesDir) + "loop.svg";
    // The art is 32 pixels with a 17-pixel ring centred 12 pixels below its top.
    sprite.PixelsPerUnit = 17.f / kUnitSize;
    // The pivot is the ring's centre, 0.625 of the height from the bottom, so Place moves and
    // turns the loop about its ring.
    sprite.Pivot = {0.5f, 1.f - 12.f / 32.f};
    auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetSortingOrder(kSpringSortingOrder + 1);
    return e.AddComponent<SpringLoopView>(sr);
}

}  // namespace Spring
