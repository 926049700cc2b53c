/*
 * Gives placed parts a body for ropes to hang from and reports taps on those parts. For a template
 * with a rope catch, Install builds a child entity, registers its view under the part's address
 * and returns a tap controller. That controller passes taps to the registry's OnPartTapped signal,
 * while the entry's interaction object switches the part's highlight.
 */
#include "game/rope/rope_catch_registry.hpp"

#include "engine/di/container.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/dad/dad_item_composition.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/ui/highlight_model.hpp"

namespace Rope {

namespace {
// Hands a part's completed taps to the registry.
class RopePartTapController : public Core::IMouseUpController {
public:
    RopePartTapController(RopeCatchRegistry& registry, Dad::DadItemController& part)
        : _registry(registry), _part(part) {}
    void OnMouseUp(engine::Vec2, Core::MouseUpView*) override {
        if (!_part.IsDead()) _registry.OnPartTapped(_part);
    }

private:
    RopeCatchRegistry& _registry;
    Dad::DadItemController& _part;
};
}  // namespace

void RopeInteractionItemController::SetActive(bool active) {
    _isActive = active;
    // The active flag is kept even for a part without a highlight.
    if (_highlight) _highlight->SetHighlighted(active);
}

void RopeCatchRegistry::Add(Dad::DadItemController& part, RopeCatchRigidbodyView& view, Ui::HighlightModel* highlight) {
    const Dad::DadItemController* key = &part;
    // The key is the part's address, so the entry must go when the part dies; otherwise a later
    // part at the same address could be taken for it.
    _catches[key] = Entry{&view, std::make_unique<RopeInteractionItemController>(highlight),
                          part.OnDie.Subscribe([this, key](Core::DeathReason) { _catches.erase(key); })};
}

std::vector<Core::IMouseUpController*> RopeCatchInstallerHook::Install(engine::Entity& root, engine::Container& part,
                                                                       Dad::DadItemController& controller) {
    const auto& rc = controller.Template().RopeCatch;
    if (!rc) return {};
    // A displacement of (1, 0) puts this child at (1.5, 0.5) from the root.
    engine::Entity& e = root.CreateChild("RopeCatch");
    // The root sits on the part's first cell's lower-left corner; the catch is centred on the rope's cell.
    e.GetTransform().SetLocalPosition(
        {float(rc->ConnectionDisplace.x) + 0.5f, float(rc->ConnectionDisplace.y) + 0.5f, 0});
    auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
    e.AddComponent<engine::CircleCollider>(rc->Radius);
    Ui::HighlightModel* highlight = nullptr;
    if (auto* composition = part.TryResolve<Dad::DadItemComposition>()) highlight = &composition->Highlight();
    _registry.Add(controller, e.AddComponent<RopeCatchRigidbodyView>(body, rc->ConnectionDisplace), highlight);
    auto tap = std::make_shared<RopePartTapController>(_registry, controller);
    // The caller gets a raw pointer and the local shared pointer ends with this call, so the
    // binding in the part's container is what keeps the tap controller alive.
    part.BindInstance<RopePartTapController>(tap);
    return {tap.get()};
}

}  // namespace Rope
