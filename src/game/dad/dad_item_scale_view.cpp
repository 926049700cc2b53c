/*
 * Lays a stretchable part out for a size in cells, with the box growing from the root's origin
 * along the work axis. Construct ties Apply to the size model's signal, and Apply moves the pieces
 * DadItemView holds. The caps are children of the work body, so their positions count from its
 * centre.
 */
#include "game/dad/dad_item_scale_view.hpp"

#include <algorithm>

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "game/dad/dad_item_size_model.hpp"
#include "game/dad/dad_item_view.hpp"

namespace Dad {

void ADadItemScaleView::Construct(DadItemSizeModel& size) {
    // The callback captures this, so the subscription is held in a field and reset in OnDestroy.
    _onSizeChanged = size.OnSizeChanged.Subscribe([this](engine::Vec2Int s) { Apply(_view, _axis, s); });
}

void ADadItemScaleView::Apply(DadItemView& view, WorkAxis axis, engine::Vec2Int size) {
    if (axis != WorkAxis::X && axis != WorkAxis::Y) return;
    const bool x = axis == WorkAxis::X;
    const float w = float(size.x), h = float(size.y);
    const float len = x ? w : h;
    const int caps = view.CapCount();

    engine::BoxCollider& collider = view.Collider();
    const engine::Vec2 offset = collider.Offset();
    collider.SetSize({std::max(w, 0.f), std::max(h, 0.f)});
    collider.SetOffset(x ? engine::Vec2{w * 0.5f, offset.y} : engine::Vec2{offset.x, h * 0.5f});

    // A 5x1 X part with two caps gets them at -2 and 2, a middle 3 cells long and its body at x
    // 2.5.
    const float capAt = (len - 1) * 0.5f;
    auto place = [x](engine::Transform* cap, float at) {
        if (!cap) return;
        const engine::Vec3 p = cap->LocalPosition();
        cap->SetLocalPosition(x ? engine::Vec3{at, p.y, 0} : engine::Vec3{p.x, at, 0});
    };
    place(view.StartView(), -capAt);
    place(view.EndView(), capAt);

    const float middle = std::max(0.f, len - float(caps));
    view.MainSr().SetSize(x ? engine::Vec2{middle, h} : engine::Vec2{w, middle});

    engine::Transform& body = view.WorkBody();
    const engine::Vec3 p = body.LocalPosition();
    body.SetLocalPosition(x ? engine::Vec3{w * 0.5f, p.y, 0} : engine::Vec3{p.x, h * 0.5f, 0});
}

}  // namespace Dad
