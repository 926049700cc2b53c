/*
 * Builds a coin sprite with its price label on awake, then waits for a trigger contact from the
 * crane's layer. The first such contact pays the player inside a store transaction, raises
 * OnCollect and destroys the object.
 */
#include "game/platform/money_collectable.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/config/tag_helper.hpp"
#include "game/player/player_model.hpp"

namespace Platform {

MoneyCollectController::MoneyCollectController(Player::PlayerModel& player, float money)
    : _player(player), _money(std::isfinite(money) && money > 0 ? money : 0) {}

void MoneyCollectController::OnAwake() {
    engine::Sprite sprite;
    sprite.Texture = "sprites/platform/coin.svg";
    sprite.PixelsPerUnit = 40;
    Owner().AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(14);
    engine::Entity& label = Owner().CreateChild("Price");
    label.GetTransform().SetLocalPosition({0, -0.65f, 0});
    auto& text = label.AddComponent<engine::WorldText>(Config::ConfigModel::Money::FormatMoney2(_money));
    text.SetHeight(0.4f);
    text.SetFont(engine::TextFont::Bold);
    text.SetColor(engine::Color::FromRgb8(255, 236, 150));
}

void MoneyCollectController::OnTriggerEnter(engine::Collider& other) {
    if (_collected) return;
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    if (!world || world->Layers().NameOf(other.Layer()) != Config::TagHelper::Crane) return;
    // Set before paying, so another crane collider entering, or a re-entrant call from a
    // subscriber, returns at the first check.
    _collected = true;
    {
        engine::Prefs::Transaction action(engine::Prefs::Current());
        _player.AddMoney(_money);
        action.Commit();
    }
    // Raised after the commit and before Destroy, so subscribers run with the sum already paid.
    OnCollect(_money);
    Owner().Destroy();
}

}  // namespace Platform
