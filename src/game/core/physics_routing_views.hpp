// Views that pass the physics world's trigger and collision events of their object on to its models and
// controllers, and the base of views that take damage from collisions after a grace time.
#pragma once
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"
#include "game/config/config_model.hpp"
#include "game/core/hurt_grace.hpp"
#include "game/core/i_collision_enter_controller.hpp"
#include "game/core/i_collision_exit_controller.hpp"
#include "game/core/i_trigger_controller.hpp"
#include "game/core/i_trigger_model.hpp"
#include "game/core/i_trigger_stay_controller.hpp"

namespace Core {

class TriggerView : public engine::Component, public engine::IPhysicsReceiver {
public:
    void InheritConstruct(std::vector<ITriggerModel*> models, std::vector<ITriggerController*> controllers,
                          std::vector<ITriggerStayController*> stayControllers) {
        _models = std::move(models);
        _controllers = std::move(controllers);
        _stayControllers = std::move(stayControllers);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        for (auto* m : _models) m->OnTriggerEnter(other);
        for (auto* c : _controllers) c->OnTriggerEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        for (auto* m : _models) m->OnTriggerExit(other);
        for (auto* c : _controllers) c->OnTriggerExit(other);
    }
    void OnTriggerStay(engine::Collider& other) override {
        for (auto* c : _stayControllers) c->OnTriggerStay(other);
    }

private:
    std::vector<ITriggerModel*> _models;
    std::vector<ITriggerController*> _controllers;
    std::vector<ITriggerStayController*> _stayControllers;
};

class CollisionView : public engine::Component, public engine::IPhysicsReceiver {
public:
    CollisionView(std::vector<ICollisionEnterController*> enter, std::vector<ICollisionExitController*> exit)
        : _enter(std::move(enter)), _exit(std::move(exit)) {}
    void OnCollisionEnter(const engine::Collision& c) override {
        for (auto* e : _enter) e->OnCollisionEnter(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        for (auto* e : _exit) e->OnCollisionExit(c);
    }

private:
    std::vector<ICollisionEnterController*> _enter;
    std::vector<ICollisionExitController*> _exit;
};

// No damage from collisions until the grace time since creation has passed; from then on always.
class ACollisionHurtable : public engine::Component, public engine::IPhysicsReceiver {
public:
    // The grace runs on `clock` (the application's by default; tests drive their own).
    explicit ACollisionHurtable(const engine::Clock& clock = engine::Time())
        : _clock(clock), _grace(clock.Time, Config::ConfigModel::Helthable::DontHurtTime) {}
    void SetDontHurtTime(float seconds) { _grace.SetGraceTime(seconds); }
    void OnCollisionEnter(const engine::Collision& c) override {
        if (!_grace.CanHurt(_clock.Time)) return;
        OnCollisionHurt(c);
    }

protected:
    virtual void OnCollisionHurt(const engine::Collision& collision) = 0;
    const engine::Clock& GetClock() const { return _clock; }

private:
    const engine::Clock& _clock;
    HurtGrace _grace;
};

}  // namespace Core
