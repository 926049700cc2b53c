/*
 * Holds an arrow sprite at the main camera and turns it toward a target entity in every late tick.
 * The factory builds a whole new entity for each call, and the view listens to the scene's
 * destruction signal so that a destroyed target is forgotten before the next tick could read it.
 */
#include "game/ui/pointer_view.hpp"

#include <cmath>

#include "engine/render/camera_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"

namespace Ui {

PointerView& PointerView::Factory::Create(const Settings& settings) {
    engine::Entity& e = _scene.CreateEntity("Pointer");
    engine::Sprite sprite;
    sprite.Texture = kSprite;
    sprite.PixelsPerUnit = 80;  // a little over a unit long: readable at any zoom the stages use
    auto& renderer = e.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingLayerName(Config::TagHelper::UiForeground);
    renderer.SetSortingOrder(100);
    auto& view = e.AddComponent<PointerView>();
    view.SetPointTo(settings.PointTo);
    return view;
}

void PointerView::OnAwake() {
    _onDestroying = Owner().GetScene().OnEntityDestroying.Subscribe([this](engine::Entity& e) {
        if (_pointTo && (&e == _pointTo)) _pointTo = nullptr;
    });
}

void PointerView::OnDestroy() { _onDestroying.Reset(); }

void PointerView::SetPointTo(engine::Entity* target) { _pointTo = target; }

void PointerView::Die() { Owner().Destroy(); }

void PointerView::LateTick(float) {
    engine::Camera2D* cam = engine::Camera2D::Main(Owner().GetScene());
    const engine::Vec3 at = cam ? cam->Position() : engine::Vec3{};
    // Only x and y follow the camera; the pointer keeps its own z. Without a camera, a default
    // Vec3 stands in for the position.
    GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
    if (!_pointTo) return;
    const engine::Vec3 to = _pointTo->GetTransform().Position();
    const float dx = to.x - at.x, dy = to.y - at.y;
    // The limit applies to the squared distance, so 1e-8 means 0.0001 units.
    if (dx * dx + dy * dy < 1e-8f) return;  // on the target: keep the last heading
    // The radians of atan2 become degrees: a target at dx 0, dy 3 gives 90, and one straight along
    // +x gives 0.
    GetTransform().SetAngle(std::atan2(dy, dx) * 180.f / 3.14159265f);
}

}  // namespace Ui
