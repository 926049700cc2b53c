#include "game/rope/rope_catch_registry.hpp"

#include "engine/physics/circle_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/dad/dad_item_controller.hpp"

namespace Rope {

void RopeCatchRegistry::Add(Dad::DadItemController& part, RopeCatchRigidbodyView& view) {
    const Dad::DadItemController* key = &part;
    _catches[key] = Entry{&view, part.OnDie.Subscribe([this, key](Core::DeathReason) { _catches.erase(key); })};
}

std::vector<Core::IMouseUpController*> RopeCatchInstallerHook::Install(engine::Entity& root, engine::Container&,
                                                                       Dad::DadItemController& controller) {
    const auto& rc = controller.Template().RopeCatch;
    if (!rc) return {};
    engine::Entity& e = root.CreateChild("RopeCatch");
    // The root sits on the part's first cell's lower-left corner; the catch is centred on the rope's cell.
    e.GetTransform().SetLocalPosition(
        {float(rc->ConnectionDisplace.x) + 0.5f, float(rc->ConnectionDisplace.y) + 0.5f, 0});
    auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
    e.AddComponent<engine::CircleCollider>(rc->Radius);
    _registry.Add(controller, e.AddComponent<RopeCatchRigidbodyView>(body, rc->ConnectionDisplace));
    return {};
}

}  // namespace Rope
