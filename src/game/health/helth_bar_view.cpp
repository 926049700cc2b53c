/*
 * Shows an object's health as two coloured quads, a backing and a fill, on a root entity of their
 * own. Create decides whether a bar is needed, and the constructor subscribes to the model, the
 * death controller and the scene. Health changes rescale and recolour the fill through Show, and
 * Follow moves the bar after its target. Once the target dies or is being destroyed, _target is
 * cleared and the bar removes itself.
 */
#include "game/health/helth_bar_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace Health {

namespace {

constexpr int kSortingOrder = 900;

// A rectangle from (0, -h/2) to (w, h/2): scaling the object in x shortens it from the right.
engine::MeshRenderer& Quad(engine::Entity& e, float w, float h, engine::Color color, int order) {
    auto& mesh = e.AddComponent<engine::MeshRenderer>();
    mesh.SetMesh({{{0, -h / 2}, {0, 1}}, {{w, -h / 2}, {1, 1}}, {{w, h / 2}, {1, 0}}, {{0, h / 2}, {0, 0}}},
                 {0, 1, 2, 0, 2, 3});
    mesh.SetColor(color);
    mesh.SetSortingOrder(order);
    return mesh;
}

}  // namespace

HelthBarView* HelthBarView::Create(engine::Entity& target, HelthableModel& model, Core::IDeathController& death,
                                   float below) {
    // The caller gets null for an object without health and also for one already dead, whose OnDie
    // would come too late to remove the bar.
    if (!model.IsHelthable() || death.IsDead()) return nullptr;
    engine::Entity& e = target.GetScene().CreateEntity(target.Name() + " health bar");
    return &e.AddComponent<HelthBarView>(target, model, death, below);
}

HelthBarView::HelthBarView(engine::Entity& target, HelthableModel& model, Core::IDeathController& death, float below)
    : _target(&target), _model(model), _below(std::isfinite(below) ? std::max(below, kBelow) : kBelow) {
    // The signal carries hit points, so the share is read from the model instead.
    _onHp = model.OnHpChanged.Subscribe([this](float) { Show(_model.HpPerc()); });
    _onDie = death.OnDie.Subscribe([this](Core::DeathReason) {
        // Cleared before Destroy, so neither Follow nor the scene callback below uses the target
        // or destroys the bar a second time.
        _target = nullptr;
        Owner().Destroy();
    });
    _onTargetGone = target.GetScene().OnEntityDestroying.Subscribe([this](engine::Entity& e) {
        // Destroying a parent takes the target with it, so ancestors count as well.
        if (_target && (&e == _target || _target->IsChildOf(e))) {
            _target = nullptr;
            Owner().Destroy();
        }
    });
}

void HelthBarView::OnAwake() {
    engine::Entity& back = Owner().CreateChild("Back");
    // The backing sticks out 0.02 on each side, from -0.52 to 0.52, and forms a thin frame around
    // the fill.
    back.GetTransform().SetLocalPosition({-kWidth / 2 - 0.02f, 0, 0});
    Quad(back, kWidth + 0.04f, kHeight + 0.04f, engine::Color::FromRgb8(45, 52, 64), kSortingOrder);
    engine::Entity& fill = Owner().CreateChild("Fill");
    fill.GetTransform().SetLocalPosition({-kWidth / 2, 0, 0});
    _fill = &Quad(fill, kWidth, kHeight, engine::Color::FromRgb8(98, 196, 84), kSortingOrder + 1);
    Show(_model.HpPerc());
    Follow();
}

void HelthBarView::LateTick(float) { Follow(); }

void HelthBarView::OnDestroy() {
    _onHp.Reset();
    _onDie.Reset();
    _onTargetGone.Reset();
}

void HelthBarView::Show(float perc) {
    _shown = std::clamp(perc, 0.f, 1.f);
    // Before OnAwake there is no fill yet; the value is kept, and OnAwake calls Show again once
    // the quad exists.
    if (!_fill) return;
    // The quad starts at x = 0, so the left end stays put: a share of 0.25 leaves the left
    // quarter. The small minimum keeps the scale from becoming zero.
    _fill->Owner().GetTransform().SetLocalScale({std::max(_shown, 0.0001f), 1, 1});
    // Green while healthy, amber when worn, red when nearly gone.
    _fill->SetColor(_shown > 0.6f   ? engine::Color::FromRgb8(98, 196, 84)
                    : _shown > 0.3f ? engine::Color::FromRgb8(245, 158, 31)
                                    : engine::Color::FromRgb8(220, 64, 52));
}

void HelthBarView::Follow() {
    if (!_target) return;
    const engine::Vec3 at = _target->GetTransform().Position();
    Owner().GetTransform().SetPosition({at.x, at.y - _below, at.z});
}

}  // namespace Health
