/*
 * Tracks the cargo pieces inside a trigger zone and pays for those that come to rest there.
 * Trigger and cargo signals keep one entry per piece up to date, and the fixed tick delivers
 * entries that are neither carried nor moving. Entries that are finished are only flagged at first
 * and erased at the end of the tick, because signal handlers hold references to them.
 */
#include "game/platform/platform_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/config/config_model.hpp"
#include "game/config/tag_helper.hpp"
#include "game/platform/flying_prompt.hpp"
#include "game/player/player_model.hpp"

namespace Platform {

PlatformController::PlatformController(Player::PlayerModel& player, Stage::StageType stage, Settings settings)
    : _player(player), _stage(stage), _settings(settings) {
    // The negated comparison also catches NaN, which fails every comparison. Such thresholds
    // become 0, meaning no fill, so Deliver divides only by a positive finite number.
    if (!(_settings.FillMoneyThreshold > 0) || !std::isfinite(_settings.FillMoneyThreshold))
        _settings.FillMoneyThreshold = 0;
}

PlatformController::Entry* PlatformController::Find(Cargo::CargoObject* cargo) {
    for (auto& e : _zone)
        if (e->Cargo == cargo && !e->Gone) return e.get();
    return nullptr;
}

void PlatformController::OnTriggerEnter(engine::Collider& other) {
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    // Only "Cargo" is delivered: what lies on "CargoGround" belongs to the stage's scenery.
    if (!world || world->Layers().NameOf(other.Layer()) != Config::TagHelper::Cargo) return;
    Cargo::CargoObject* cargo = Cargo::CargoObject::Of(other.Owner());
    if (!cargo || cargo->Controller().IsDead()) return;
    // A piece may have several colliders; they share one entry and are only counted here.
    if (Entry* known = Find(cargo)) {
        ++known->Colliders;
        return;
    }
    // Held by pointer because the handlers below capture the entry's address, which must survive
    // growth of the vector.
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.Cargo = cargo;
    e.Colliders = 1;
    e.OnPickUp = cargo->Model().OnPickUp.Subscribe([this, &e] { SetCarried(e, true); });
    e.OnDrop = cargo->Model().OnDrop.Subscribe([this, &e] { SetCarried(e, false); });
    e.OnDie = cargo->Controller().OnDie.Subscribe([this, &e](Core::DeathReason) { Forget(e); });
    _zone.push_back(std::move(entry));
    // Covers a piece that enters already hanging from the crane, whose OnPickUp fired earlier.
    SetCarried(e, cargo->Controller().IsPickedUp());
}

void PlatformController::OnTriggerExit(engine::Collider& other) {
    Cargo::CargoObject* cargo = Cargo::CargoObject::Of(other.Owner());
    Entry* e = cargo ? Find(cargo) : nullptr;
    // With two colliders inside, the first exit leaves 1 and the piece stays; the second leaves 0
    // and it is forgotten.
    if (!e || --e->Colliders > 0) return;
    Forget(*e);
}

void PlatformController::SetCarried(Entry& e, bool carried) {
    if (e.Gone || e.Carried == carried) return;
    e.Carried = carried;
    if (carried) {
        // The count changes before the signal, so subscribers asking HaveCargoInZone get the new
        // state.
        ++_carriedInZone;
        OnCargoInZone(e.Cargo->Controller());
    } else {
        --_carriedInZone;
        OnCargoOutZone(e.Cargo->Controller());
    }
}

void PlatformController::Forget(Entry& e) {
    if (e.Gone) return;
    // Balances the carried count and sends OnCargoOutZone when a piece leaves or dies on the hook.
    if (e.Carried) SetCarried(e, false);
    e.Gone = true;
}

void PlatformController::FixedTick(float) {
    // Pieces are set down once they lie still: a crate dropped over the zone lands before it is taken, and one
    // merely sliding across the platform is not.
    for (size_t i = 0; i < _zone.size(); ++i) {
        // Indexed access stays valid if a handler run by Deliver adds an entry to the vector.
        Entry& e = *_zone[i];
        if (e.Gone || e.Carried) continue;
        engine::RigidBody* body = e.Cargo->Body();
        // Either movement or spin keeps the piece waiting for a later tick; a piece without a body
        // counts as resting.
        if (body && (body->Velocity().Magnitude() > kRestSpeed || std::abs(body->AngularVelocity()) > kRestSpin))
            continue;
        Deliver(e);
    }
    std::erase_if(_zone, [](const std::unique_ptr<Entry>& e) { return e->Gone; });
}

void PlatformController::Deliver(Entry& e) {
    Cargo::CargoObject& cargo = *e.Cargo;
    Cargo::CargoController& controller = cargo.Controller();
    // An OnDie raised during the delivery then finds the entry finished, and Forget returns at
    // once.
    e.Gone = true;  // before anything below can re-enter
    const float price = controller.Price();
    {
        // The payment and the stage's results are one change of the store.
        engine::Prefs::Transaction action(engine::Prefs::Current());
        _player.AddCargoFromStage({controller.Type(), price}, _stage);
        action.Commit();
    }
    ++_delivered;
    _fillMoney += price;
    if (HasFill()) {
        // With a threshold of 200, deliveries of 50 and 180 give 0.25 and then 1, capped from
        // 1.15. _fillMoney itself keeps the full 230.
        _fillPerc = std::min(_fillMoney / _settings.FillMoneyThreshold, 1.f);
        if (_fillPerc >= 1 && !_isFull) {
            _isFull = true;
            OnFilled(*this);
        }
    }
    // One line per delivery: what recording a stage's completion script is checked against.
    engine::Log::Info("Platform '{}' took {} for {}: fill {}/{}", Owner().Name(), Cargo::ToString(controller.Type()),
                      Config::ConfigModel::Money::FormatMoney2(price),
                      Config::ConfigModel::Money::FormatMoney2(_fillMoney),
                      Config::ConfigModel::Money::FormatMoney2(_settings.FillMoneyThreshold));
    // Placed before HandleToPlatform, while the piece still supplies the position.
    FlyingPrompt::Show(Owner().GetScene(), cargo.Owner().GetTransform().Position(),
                       "+" + Config::ConfigModel::Money::FormatMoney2(price), engine::Color::FromRgb8(98, 196, 84));
    OnHandleCargo(controller);
    controller.HandleToPlatform(Owner());
}

void PlatformController::OnDestroy() { _zone.clear(); }

}  // namespace Platform
