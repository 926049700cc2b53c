#include "game/hook/hook_view.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"
#include "game/rope/rope_view.hpp"

namespace Hook {

HookView::HookView(Rope::RopeHookView& hook, HookSettings settings, std::string icon)
    : _hook(hook), _settings(settings), _icon(std::move(icon)), _hookEnd{0, -kHookEndBelow} {}

engine::RigidBody& HookView::Body() const { return _hook.Body(); }

void HookView::OnAwake() {
    // Developer switch: the crane and everything on it built frozen, to look at its lay-out.
    if constexpr (Config::ConfigModel::Crane::TestStaticGeneration) _hook.Body().SetType(engine::BodyType::Static);
    _trigger = &Owner().AddComponent<engine::BoxCollider>(engine::Vec2{kTriggerWidth, kTriggerHeight},
                                                          engine::Vec2{0, -0.05f});
    _trigger->SetTrigger(true);
    if (_icon.empty()) return;
    // The stub of rope between the last bone and the hook, in the rope kind's own picture.
    engine::Entity& stub = Owner().CreateChild("RopeContinuation");
    stub.GetTransform().SetLocalPosition({0, Rope::RopeHookView::kHangBelow * 0.6f, 0});
    engine::Sprite sprite;
    sprite.Texture = std::string(Rope::RopeView::kSpritesDir) + _icon;
    sprite.PixelsPerUnit = 48 / 0.16f;
    auto& sr = stub.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetSortingOrder(Rope::RopeView::kSortingOrder + 2);
}

}  // namespace Hook
