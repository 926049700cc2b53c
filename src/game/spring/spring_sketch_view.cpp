/*
 * Builds a garage spring's line, end loops and tap area once, on awake, from the grid positions of
 * its two corners. Those positions are not read again, so later colour changes only pass through
 * Tint, which redoes the coil and then copies its start colour to the loops.
 */
#include "game/spring/spring_sketch_view.hpp"

#include <cmath>
#include <numbers>

#include "engine/physics/box_collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/spring/spring_look.hpp"
#include "game/spring/spring_sketch_controller.hpp"

namespace Spring {

void SpringSketchView::OnAwake() {
    const SpringLook& look = _spring.Origin().Look;
    _from = _grid.GetWorldPos(_spring.Settings().From.Corner).xy();
    _to = _grid.GetWorldPos(_spring.Settings().To.Corner).xy();
    _line = &Owner().AddComponent<engine::LineRenderer>();
    _line->SetUseWorldSpace(true);
    _line->SetSortingOrder(kSpringSortingOrder);
    _line->SetPositions({{_from.x, _from.y, 0}, {_to.x, _to.y, 0}});
    _loop0 = &SpringLoopView::Create(Owner(), look.Width);
    _loop1 = &SpringLoopView::Create(Owner(), look.Width);
    const engine::Vec2 d = _from - _to;
    const float length = d.Magnitude();
    // Points from the second corner towards the first, so each loop faces away from the other.
    // Corners at (0, 0) and (3, 4) give (-0.6, -0.8) for the first loop and the opposite for the
    // second. Coinciding corners give a zero direction, which leaves the loops unturned.
    const engine::Vec2 up = length < 1e-5f ? engine::Vec2{} : d * (1.f / length);
    _loop0->Place(_from, up);
    _loop1->Place(_to, up * -1.f);
    Tint({1, 1, 1, 1});

    // The tap area: a box as wide as the line and as long as the spring, turned to lie along it. A little wider
    // than the drawn line, so a finger finds it.
    _area = &Owner().CreateChild(kInteractionAreaName);
    const engine::Vec2 mid = Middle();
    _area->GetTransform().SetPosition({mid.x, mid.y, 0});
    // The box's length lies on its local y axis, so a spring along x needs -90 degrees.
    _area->GetTransform().SetAngle(std::atan2(_to.y - _from.y, _to.x - _from.x) * 180.f / std::numbers::pi_v<float> -
                                   90.f);
    auto& box = _area->AddComponent<engine::BoxCollider>(
        engine::Vec2{std::max(look.Width * 2.5f, 0.3f), std::max(length, 0.1f)});
    box.SetTrigger(true);
}

void SpringSketchView::Tint(engine::Color tint) {
    ApplyCoilLook(*_line, _spring.Origin().Look, (_to - _from).Magnitude(), tint);
    // Read only after the coil is applied, otherwise the loops would take the previous tint.
    const engine::Color start = _line->StartColor();
    _loop0->SetColor(start);
    _loop1->SetColor(start);
}

void SpringSketchView::SetHighlighted(bool highlighted) {
    if (highlighted == _highlighted || !_line) return;
    _highlighted = highlighted;
    const engine::Color h = Config::ConfigModel::Highlight::HighlightColor;
    // Each channel is mixed half and half with white, so a highlight channel of 0 still leaves 0.5
    // and the wire and gap colours stay distinct.
    Tint(highlighted ? engine::Color{0.5f + 0.5f * h.r, 0.5f + 0.5f * h.g, 0.5f + 0.5f * h.b, 1}
                     : engine::Color{1, 1, 1, 1});
}

}  // namespace Spring
